/*
 * Exercises the TCP server link over real loopback sockets: peers dial in, take numbered slots or
 * are turned away, and one chosen peer receives the commands that sendLine passes through the
 * router. Connections are accepted while the event loop runs, so a test waits with waitFor before
 * it relies on the list of peers. Results show up in several places that must agree: the peer
 * list, the destination, work.tcpConnected, the boxes recorded by the notifier and the traffic
 * events. Port, interface kind and router mode have to be set before the server starts or a
 * command is sent.
 */
#include "links/tcp_server_link.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <cerrno>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "core/send_path.h"
#include "link_fixture.h"
#include "tests/support/local_names.h"
#include "tests/support/scripted_peer.h"

namespace xrv {
namespace {

using testing::LinkWorld;
using testing::ScriptedPeer;
using testing::waitFor;

struct ServerFixture : ::testing::Test {
    // Declared before the server, which is built on its session. Members are destroyed in reverse
    // order, so the server goes while the session still exists.
    LinkWorld world{kXrvnetEdition};
    TcpServerLink server{world.session};
    void SetUp() override {
        // Commands reach the server only with all three settings in place: the server attached,
        // the router in server mode and TCP as the interface kind.
        world.router.attachServer(&server);
        world.router.setTcpMode(ActiveLink::TcpMode::Server);
        world.work.interfaceKind = kInterfaceTcp;
    }
    // A free port: taken by a probe, released, then given to the server.
    void choosePort() {
        // Port 0 lets the system pick a free port. The probe lets go of it when this function
        // returns, which is before the server binds it.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        world.work.tcpPort = std::to_string(probe.serverPort());
    }
    // The ASSERT macros return from the function they stand in, which is why this helper returns
    // void. A failure here ends the helper and not the calling test.
    void listen() {
        choosePort();
        ASSERT_TRUE(server.startServer());
    }
    std::size_t peerCount() const { return server.peers().size(); }
};

TEST_F(ServerFixture, PeersAreListedAndOnlyTheChosenOneReceivesCommands) {
    listen();
    std::vector<std::unique_ptr<ScriptedPeer>> peers;
    // Peer 2 (row 1) is the one chosen; the others must receive nothing.
    peers.push_back(std::make_unique<ScriptedPeer>(
        ScriptedPeer::dialling(server.serverPort(), {ScriptedPeer::pause(1500)})));
    // Waiting after each dial fixes the order of arrival, and with it which peer gets slot 1, 2
    // and 3.
    ASSERT_TRUE(waitFor([&] { return peerCount() == 1; }));
    peers.push_back(std::make_unique<ScriptedPeer>(ScriptedPeer::dialling(
        server.serverPort(), {ScriptedPeer::expect("RAD\r\n"), ScriptedPeer::send("AD01\r\n")})));
    ASSERT_TRUE(waitFor([&] { return peerCount() == 2; }));
    peers.push_back(std::make_unique<ScriptedPeer>(
        ScriptedPeer::dialling(server.serverPort(), {ScriptedPeer::pause(1500)})));
    ASSERT_TRUE(waitFor([&] { return peerCount() == 3; }));

    const std::vector<PeerEntry> list = server.peers();
    EXPECT_EQ(list[0].slot, 1);
    EXPECT_EQ(list[2].slot, 3);
    EXPECT_EQ(list[1].address, "127.0.0.1");
    EXPECT_TRUE(server.peerConnected());

    // Three peers are connected, but a connection alone makes no destination: the command is
    // refused with the same box as when nobody is there.
    sendLine(world.session, "RAD\r\n");  // none chosen yet
    EXPECT_EQ(world.notifier.texts(), std::vector<std::string>{"Socket が接続されていません"});

    // Rows count from 0 and slots from 1, so row 1 is slot 2 as long as all three slots are in
    // use.
    ASSERT_TRUE(server.choosePeerAtRow(1));
    EXPECT_EQ(server.destinationPeer(), 2);
    EXPECT_EQ(world.work.tcpConnected, 1);
    sendLine(world.session, "RAD\r\n");
    // Checked without a waitFor, because sendLine returns only after the answer has been handled.
    EXPECT_EQ(world.replies, std::vector<std::string>{"AD01\r\n"});
    EXPECT_TRUE(peers[1]->finish());
    EXPECT_TRUE(peers[0]->finish());
    EXPECT_EQ(peers[0]->received(), "");
    EXPECT_EQ(peers[2]->received(), "");
}

TEST_F(ServerFixture, WhenTheDestinationClosesItIsClearedAndTheListFollowsTheSlotsInUse) {
    listen();
    // The first peer leaves by itself after 300 ms. The second has to be admitted and slot 1
    // chosen before that, hence the longer pause in the other script.
    auto first = ScriptedPeer::dialling(server.serverPort(),
                                        {ScriptedPeer::pause(300), ScriptedPeer::close()});
    ASSERT_TRUE(waitFor([&] { return peerCount() == 1; }));
    auto second = ScriptedPeer::dialling(server.serverPort(), {ScriptedPeer::pause(3000)});
    ASSERT_TRUE(waitFor([&] { return peerCount() == 2; }));
    // Takes a slot number, unlike choosePeerAtRow below, which takes a position in the current
    // list.
    ASSERT_TRUE(server.chooseDestination(1));

    ASSERT_TRUE(waitFor([&] { return peerCount() == 1; }));
    // -1 stands for no destination. The remaining peer is not promoted in its place; it has to be
    // chosen.
    EXPECT_EQ(server.destinationPeer(), -1);
    EXPECT_EQ(world.work.tcpConnected, 0);
    // Row 0 is now slot 2, the peer still there, not the freed slot.
    ASSERT_EQ(server.peers()[0].slot, 2);
    ASSERT_TRUE(server.choosePeerAtRow(0));
    EXPECT_EQ(server.destinationPeer(), 2);
}

TEST_F(ServerFixture, TheNinetySeventhPeerIsClosedAtOnce) {
    listen();
    std::vector<std::unique_ptr<ScriptedPeer>> peers;
    for (int i = 1; i <= 96; ++i) {
        // The long pause keeps all 96 connections open until the test lets one go.
        peers.push_back(std::make_unique<ScriptedPeer>(
            ScriptedPeer::dialling(server.serverPort(), {ScriptedPeer::pause(30000)})));
    }
    ASSERT_TRUE(waitFor([&] { return peerCount() == 96; }));
    EXPECT_TRUE(server.full());
    EXPECT_EQ(server.occupancyText(), QStringLiteral("接続 96台（満杯）"));
    testing::RecordingLinkEvents traffic;
    // Installed after the 96 admissions, so that only the refusals are recorded. The session keeps
    // a bare pointer to this local, and the fixture outlives the test body, so the pointer has to
    // be taken back.
    world.session.traffic = &traffic;
    for (int k = 0; k < 2; ++k) {
        QTcpSocket extra;
        extra.connectToHost(QHostAddress::LocalHost, server.serverPort());
        // connectToHost leaves the unconnected state at once, so finding it again means the
        // connection has ended. The refusal count below shows that the server did it.
        ASSERT_TRUE(waitFor([&] { return extra.state() == QAbstractSocket::UnconnectedState; }))
            << extra.state() << " " << peerCount();
    }
    world.session.traffic = nullptr;
    EXPECT_EQ(peerCount(), 96u);
    EXPECT_EQ(server.peers().back().slot, 96);
    // Counted and logged, never boxed.
    EXPECT_TRUE(world.notifier.boxes.empty());
    EXPECT_EQ(server.refusedCount(), 2);
    EXPECT_EQ(server.occupancyText(), QStringLiteral("接続 96台（満杯）　拒否 2件"));
    ASSERT_EQ(traffic.events.size(), 2u);
    // The dialler's port differs from run to run, so only the beginning and the end of the event
    // are compared.
    EXPECT_TRUE(traffic.events[0].starts_with("127.0.0.1:")) << traffic.events[0];
    EXPECT_TRUE(traffic.events[0].ends_with(" 拒否（満杯）")) << traffic.events[0];

    // Destroying the peer closes its socket. The server notices in its event loop, hence the wait
    // for 95.
    peers.front().reset();  // a slot comes free
    ASSERT_TRUE(waitFor([&] { return peerCount() == 95; }));
    EXPECT_FALSE(server.full());
    // A stop and a start on the same port begin a new count of refusals.
    server.stopServer();
    ASSERT_TRUE(server.startServer());
    EXPECT_EQ(server.refusedCount(), 0);
}

TEST_F(ServerFixture, APeerNotOnTheAllowedListIsClosedAtOnce) {
    server.setPeerFilter(PeerFilter::fromText("10.0.0.9, 192.168.1.20"));
    listen();
    QTcpSocket stranger;
    stranger.connectToHost(QHostAddress::LocalHost, server.serverPort());
    // Installing the recorder after the dial is early enough: the server deals with the connection
    // only when waitFor runs the event loop.
    testing::RecordingLinkEvents traffic;
    world.session.traffic = &traffic;
    ASSERT_TRUE(waitFor([&] { return stranger.state() == QAbstractSocket::UnconnectedState; }));
    world.session.traffic = nullptr;
    EXPECT_EQ(peerCount(), 0u);
    EXPECT_EQ(server.refusedCount(), 1);
    ASSERT_EQ(traffic.events.size(), 1u);
    EXPECT_TRUE(traffic.events[0].ends_with(" 拒否（allowed_peers にない）")) << traffic.events[0];

    EXPECT_TRUE(PeerFilter::fromText("").admits(QHostAddress("1.2.3.4")));
    // An IPv4 peer may be reported in its IPv6-mapped form, and it still has to match the plain
    // entry. The next check shows that a text without a usable address does not open the list to
    // everyone.
    EXPECT_TRUE(PeerFilter::fromText("127.0.0.1").admits(QHostAddress("::ffff:127.0.0.1")));
    EXPECT_FALSE(PeerFilter::fromText("nonsense").admits(QHostAddress("1.2.3.4")));
}

TEST_F(ServerFixture, APortInUseCannotBeBoundAndAStartLaterTriesAgain) {
    QTcpServer holder;
    // Held on every address, so it collides with the server's own bind on the same port.
    ASSERT_TRUE(holder.listen(QHostAddress::Any, 0));
    world.work.tcpPort = std::to_string(holder.serverPort());
    EXPECT_FALSE(server.startServer());
    // The quoted text, then the address and port tried and the system's reason.
    ASSERT_EQ(world.notifier.boxes.size(), 1u);
    const std::string told = world.notifier.boxes[0].text;
    const std::string tried = "Bindできません\n0.0.0.0:" + world.work.tcpPort + ": ";
    // The system's reason varies with the platform, so only the text before it is compared. The
    // next check makes sure that some reason follows.
    EXPECT_EQ(told.substr(0, tried.size()), tried);
    EXPECT_GT(told.size(), tried.size());
    EXPECT_EQ(world.notifier.boxes[0].style, boxes::kNetSocket);
    EXPECT_FALSE(server.listening());
    // Releases the port. The same server object must then start without being set up again.
    holder.close();
    EXPECT_TRUE(server.startServer());
}

struct BindCase {
    const char* text;
    bool listens;
    bool onEveryAddress;  // also reached on 127.0.0.2, not only on 127.0.0.1
    bool needsLocalhost = false;  // the name must resolve for the server to listen
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the parameter in its
// messages; otherwise it would print the raw bytes of the struct.
void PrintTo(const BindCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

struct BindAddressTest : ServerFixture, ::testing::WithParamInterface<BindCase> {
    bool reached(const char* address) const {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress(QString::fromLatin1(address)), server.serverPort());
        // Works without the event loop: the system completes the handshake for a listening socket
        // before the server accepts, so blocking this thread does no harm.
        return probe.waitForConnected(3000);
    }
};

// A text the server cannot bind to is refused; it never stands for every address.
TEST_P(BindAddressTest, ListensWhereTheTextSaysOrNowhere) {
    const BindCase& c = GetParam();
    if (c.needsLocalhost) {
        // A machine that cannot resolve the name says nothing about the server, so the case is
        // skipped and not failed. GTEST_SKIP returns from the test at once.
        if (const QString why = testing::whyLocalhostDoesNotResolve(); !why.isEmpty()) {
            GTEST_SKIP() << why.toStdString();
        }
    }
    server.setBindAddress(QString::fromLatin1(c.text));
    choosePort();
    ASSERT_EQ(server.startServer(), c.listens);
    EXPECT_EQ(server.listening(), c.listens);
    if (!c.listens) {
        ASSERT_EQ(world.notifier.boxes.size(), 1u);
        const std::string tried =
            "Bindできません\n" + std::string(c.text) + ":" + world.work.tcpPort + ": ";
        // The box quotes the text just as it was given, so the user can see which setting was
        // refused.
        EXPECT_EQ(world.notifier.boxes[0].text.substr(0, tried.size()), tried);
        return;
    }
    EXPECT_TRUE(world.notifier.boxes.empty());
    EXPECT_TRUE(reached("127.0.0.1"));
    // Linux answers for the whole 127 block on loopback. A listener bound to one address refuses
    // this second one, while a listener on every address takes it.
    EXPECT_EQ(reached("127.0.0.2"), c.onEveryAddress);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BindAddressTest,
    ::testing::Values(BindCase{"", true, true}, BindCase{"localhost", true, false, true},
                      BindCase{"127.0.0.1", true, false},
                      BindCase{"192.0.2.1", false, false},  // not this machine's
                      BindCase{"localhost:99", false, false}, BindCase{"local host", false, false},
                      BindCase{"300.1.2.3", false, false}, BindCase{"-local", false, false},
                      BindCase{"local..host", false, false}, BindCase{"::1", false, false}));

// Holds the process at its limit of descriptors, so that the next one it asks for is refused
// (EMFILE), until it goes.
class DescriptorsUsedUp {
  public:
    DescriptorsUsedUp() {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        // open returns the lowest free number, which is exactly where the limit has to go. If 0 to
        // 24 are in use it returns 25, and a limit of 25 permits 0 to 24 only, so the next request
        // fails. Descriptors already open keep working.
        const int lowestFree = ::open("/dev/null", O_RDONLY);
        ::close(lowestFree);
        rlimit lowered = saved_;
        // Only the soft limit changes. The hard limit stays as it was, so the destructor may raise
        // the soft one again without privileges.
        lowered.rlim_cur = static_cast<rlim_t>(lowestFree);
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~DescriptorsUsedUp() { ::setrlimit(RLIMIT_NOFILE, &saved_); }
    // A copy would restore the limit when it is destroyed, while the original still counts on it
    // being low.
    DescriptorsUsedUp(const DescriptorsUsedUp&) = delete;
    DescriptorsUsedUp& operator=(const DescriptorsUsedUp&) = delete;

  private:
    rlimit saved_{};
};

// A unit dialled in with the system's own calls, outside Qt's event loop.
class RawDialler {
  public:
    // Declaring the copy constructor, even as deleted, removes the implicit default constructor,
    // which the vector needs to build its elements in place.
    RawDialler() = default;
    RawDialler(const RawDialler&) = delete;
    RawDialler& operator=(const RawDialler&) = delete;
    ~RawDialler() {
        if (fd_ >= 0) ::close(fd_);
    }
    // connect returns once the system has queued the connection, whether or not the server has
    // accepted it. Meant for one call per object, since it overwrites the descriptor; on failure
    // the destructor still closes a socket that was opened.
    bool dial(quint16 port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
    }

  private:
    int fd_ = -1;
};

// User and system time of the whole process, all threads included. Only the difference between two
// calls is of use.
double processCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

TEST_F(ServerFixture, OutOfDescriptorsItNeitherSpinsNorStopsAndAdmitsUnitsOnceThereAreSome) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' own checks open pipes, which a process out of descriptors cannot.
    GTEST_SKIP() << "needs a process without sanitizers";
#endif
    listen();
    // Units that dial in while the process has no descriptor left for them: plain sockets,
    // which nothing closes when the server sheds their connection.
    std::vector<RawDialler> waiting(12);
    // No event loop runs between these dials, so all twelve are still waiting to be accepted when
    // the descriptors run out.
    for (RawDialler& unit : waiting) ASSERT_TRUE(unit.dial(server.serverPort()));
    // Held in an optional so that the shortage can be ended in the middle of the test. It is built
    // in place because the type cannot be copied.
    std::optional<DescriptorsUsedUp> usedUp(std::in_place);
    ASSERT_TRUE(waitFor([&] { return world.notifier.boxes.size() == 1; }));
    const double cpuBefore = processCpuSeconds();
    QElapsedTimer outOfDescriptors;
    outOfDescriptors.start();
    // The condition is never met, so this simply runs the event loop for 1200 ms.
    waitFor([] { return false; }, 1200);
    // CPU milliseconds per elapsed millisecond. A loop retrying without a break would use about
    // 1200 of 1200, close to 1, while a waiting server stays near 0; the bound of 0.5 lies between
    // them.
    const double busy = (processCpuSeconds() - cpuBefore) * 1000.0 / outOfDescriptors.elapsed();
    EXPECT_LT(busy, 0.5) << "the server spins while out of descriptors";
    EXPECT_EQ(peerCount(), 0u);
    EXPECT_TRUE(server.listening());
    // One box however many connections it cost.
    ASSERT_EQ(world.notifier.boxes.size(), 1u);
    EXPECT_EQ(world.notifier.boxes[0].text,
              "WINSOCK.DLLの accept() からのエラー。[" + std::to_string(EMFILE) + "]");
    EXPECT_EQ(world.notifier.boxes[0].style, boxes::kNetSocket);

    usedUp.reset();
    // Those still waiting in the system's queue are taken, and later units too.
    ASSERT_TRUE(waitFor([&] { return peerCount() >= 1; }));
    const std::size_t admitted = peerCount();
    std::vector<std::unique_ptr<QTcpSocket>> later;
    for (int i = 0; i < 3; ++i) {
        // QTcpSocket can be neither copied nor moved, so the vector holds pointers. They also keep
        // the sockets connected until the count has been checked.
        later.push_back(std::make_unique<QTcpSocket>());
        later.back()->connectToHost(QHostAddress::LocalHost, server.serverPort());
    }
    EXPECT_TRUE(waitFor([&] { return peerCount() == admitted + 3; })) << peerCount();
    EXPECT_EQ(world.notifier.boxes.size(), 1u);
}

TEST_F(ServerFixture, StopClosesEveryPeerAndClearsTheDestination) {
    listen();
    auto peer = ScriptedPeer::dialling(server.serverPort(), {ScriptedPeer::pause(3000)});
    ASSERT_TRUE(waitFor([&] { return peerCount() == 1; }));
    ASSERT_TRUE(server.chooseDestination(1));
    // The checks below follow without a waitFor: stopping has to take full effect before the call
    // returns.
    server.stopServer();
    EXPECT_FALSE(server.listening());
    EXPECT_FALSE(server.peerConnected());
    EXPECT_EQ(server.destinationPeer(), -1);
    EXPECT_EQ(world.work.tcpConnected, 0);
}

TEST_F(ServerFixture, TheDestinationGoneDuringTheWaitFreesItsSlot) {
    listen();
    auto peer = ScriptedPeer::dialling(server.serverPort(),
                                       {ScriptedPeer::expect("RAD\r\n"), ScriptedPeer::close()});
    ASSERT_TRUE(waitFor([&] { return peerCount() == 1; }));
    ASSERT_TRUE(server.chooseDestination(1));
    // The peer closes as soon as it has read the command. The wait must end with the disconnection
    // box and not with the one for a missing answer, and the slot must be free when sendLine
    // returns.
    sendLine(world.session, "RAD\r\n");
    EXPECT_EQ(world.notifier.texts(), std::vector<std::string>{"Socket 切断"});
    EXPECT_EQ(peerCount(), 0u);
    EXPECT_EQ(world.work.tcpConnected, 0);
}

// The destination's answer after its wait ended is never the answer to the next command.
TEST(ServerLateAnswer, IsNeverTakenAsTheAnswerOfTheNextCommand) {
    // Static, so that it outlives the world, which is handed a reference to it. The fixture is not
    // used here because it is tied to the normal edition; a wait of 300 ms lets the answer come
    // too late without a long test.
    static const Edition quickNet = [] {
        Edition e = kXrvnetEdition;
        e.answerWaitMs = 300;
        return e;
    }();
    LinkWorld world{quickNet};
    TcpServerLink server{world.session};
    world.router.attachServer(&server);
    world.router.setTcpMode(ActiveLink::TcpMode::Server);
    world.work.interfaceKind = kInterfaceTcp;
    QTcpServer probe;  // a free port, released for the server
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    world.work.tcpPort = std::to_string(probe.serverPort());
    // This probe lives in the test body, so it has to be closed by hand before the server can bind
    // its port.
    probe.close();
    ASSERT_TRUE(server.startServer());
    // The first command's wait is over at 300 ms, but its answer leaves only at about 500 ms. By
    // the time the second command goes out, at about 800 ms, that late line is already there.
    auto peer = ScriptedPeer::dialling(
        server.serverPort(),
        {ScriptedPeer::expect("RAD\r\n"), ScriptedPeer::pause(500), ScriptedPeer::send("E3\r\n"),
         ScriptedPeer::expect("RPM\r\n"), ScriptedPeer::send("PMOF\r\n")});
    ASSERT_TRUE(waitFor([&] { return server.peers().size() == 1; }));
    ASSERT_TRUE(server.chooseDestination(1));
    sendLine(world.session, "RAD\r\n");
    EXPECT_EQ(world.notifier.texts(), std::vector<std::string>{"Answer が､きません"});
    // Sleeping runs no event loop, so nothing in this thread has read the late line when the next
    // command is sent. That send has to discard it.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    sendLine(world.session, "RPM\r\n");
    // Only the second command's own answer is handed on. The late error line appears neither among
    // the replies nor in the error flag.
    EXPECT_EQ(world.replies, std::vector<std::string>{"PMOF\r\n"});
    EXPECT_EQ(world.work.replyErrorFlag, 0);
    EXPECT_TRUE(peer.finish());
}

}  // namespace
}  // namespace xrv
