/*
 * Drives the TCP client link over loopback, with a QTcpServer or a ScriptedPeer as the host. In
 * the kXrvsetEdition tests sendLine returns before the host answers, and replies arrive through
 * the event loop, so checks follow a waitFor. In the kXrvnetEdition tests sendLine itself waits
 * for the answer, so replies, boxes and tcpConnected are checked directly after it. Both paths end
 * in the lists and working values of LinkWorld. The port must stand in tcpPort before connectHost
 * is called.
 */
#include "links/tcp_client_link.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <chrono>
#include <thread>

#include "catalogue/host_list.h"
#include "core/send_path.h"
#include "link_fixture.h"
#include "links/tcp_common.h"
#include "tests/support/scripted_peer.h"

namespace xrv {
namespace {

using testing::hasBox;
using testing::LinkWorld;
using testing::ScriptedPeer;
using testing::waitFor;

struct ClientWorld {
    explicit ClientWorld(const Edition& e) : world(e), link(world.session) {
        world.router.attachClient(&link);
        world.work.interfaceKind = kInterfaceTcp;
    }
    // The host goes in as an argument, but the link takes the port from the working values as
    // text, so tcpPort must be set first. The connection is not yet up on return; callers wait for
    // tcpConnected or for a box.
    void connectTo(quint16 port) {
        world.work.tcpPort = std::to_string(port);
        link.connectHost("127.0.0.1");
    }
    LinkWorld world;
    TcpClientLink link;
};

// Binding to port 0 lets the system pick a free port; with the probe destroyed nothing listens
// there, so a connection to it is refused.
quint16 closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();  // free again once the probe is gone
}

TEST(TcpCommon, PortTextAndDialledAddress) {
    EXPECT_EQ(leadingPort("10001"), 10001);
    EXPECT_EQ(leadingPort("80ab"), 80);
    EXPECT_EQ(leadingPort("a10"), 0);
    EXPECT_EQ(leadingPort(""), 0);
    // Cut to 16 bits, 70000 would become 4464 and pass as a port, so the range check must still
    // fail it. The eleven digits below do not fit 32 bits and must fail too.
    EXPECT_FALSE(validPort(leadingPort("70000")));
    EXPECT_FALSE(validPort(leadingPort("99999999999")));
    EXPECT_TRUE(validPort(leadingPort("65535")));
    EXPECT_EQ(dialledAddress({{192, 168, 1, 10}}), "192.168.1.10");
    EXPECT_EQ(dialledAddress({{10, 0, 0, 5}}), "10.0.0.5");
}

TEST(TcpClientXrvset, ConnectsHandlesSplitAndCoalescedRepliesAndNoticesTheHostClosing) {
    QTcpServer host;
    ASSERT_TRUE(host.listen(QHostAddress::LocalHost, 0));
    ClientWorld c(kXrvsetEdition);
    c.connectTo(host.serverPort());
    ASSERT_TRUE(waitFor([&] { return c.world.work.tcpConnected == 1; }));
    EXPECT_EQ(c.world.notifier.boxes.at(0).text, "Socket 接続 OK");
    EXPECT_EQ(c.world.notifier.boxes.at(0).style, boxes::kSuccess);
    ASSERT_TRUE(waitFor([&] { return host.hasPendingConnections(); }));
    QTcpSocket* peer = host.nextPendingConnection();

    sendLine(c.world.session, "RAD\r\n");
    ASSERT_TRUE(waitFor([&] { return peer->bytesAvailable() >= 5; }));
    EXPECT_EQ(peer->readAll(), "RAD\r\n");

    // The first line comes in two pieces and the other two in one write: "AD" and "01\r\n" join to
    // "AD01\r\n", and three replies result. E3 is the last, so the error flag stays at 1.
    peer->write("AD");
    peer->flush();
    QTest::qWait(30);
    peer->write("01\r\nGN\r\nE3\r\n");
    peer->flush();
    ASSERT_TRUE(waitFor([&] { return c.world.replies.size() == 3; }));
    EXPECT_EQ(c.world.replies, (std::vector<std::string>{"AD01\r\n", "GN\r\n", "E3\r\n"}));
    EXPECT_EQ(c.world.work.replyErrorFlag, 1);

    peer->close();
    ASSERT_TRUE(waitFor([&] { return c.world.work.tcpConnected == 0; }));
    EXPECT_EQ(c.world.notifier.boxes.back().text, "Socket 切断 OK");
    EXPECT_FALSE(c.link.connected());
    sendLine(c.world.session, "RAD\r\n");
    EXPECT_EQ(c.world.notifier.boxes.back().text, "Socket が接続されていません");
}

TEST(TcpClientXrvset, AFragmentOfAnOldConnectionNeverPrefixesANewReply) {
    QTcpServer host;
    ASSERT_TRUE(host.listen(QHostAddress::LocalHost, 0));
    ClientWorld c(kXrvsetEdition);
    c.connectTo(host.serverPort());
    ASSERT_TRUE(waitFor([&] { return host.hasPendingConnections(); }));
    QTcpSocket* first = host.nextPendingConnection();
    ASSERT_TRUE(waitFor([&] { return c.world.work.tcpConnected == 1; }));
    first->write("E3");
    first->flush();
    // Gives the link time to read "E3" while the first connection is still up; a leftover would
    // turn the later reply into "E3GO\r\n".
    QTest::qWait(50);
    c.link.disconnectHost();
    EXPECT_EQ(c.world.notifier.boxes.back().text, "Socket 切断 OK");
    c.link.connectHost("127.0.0.1");
    ASSERT_TRUE(waitFor([&] { return host.hasPendingConnections(); }));
    QTcpSocket* second = host.nextPendingConnection();
    ASSERT_TRUE(waitFor([&] { return c.world.work.tcpConnected == 1; }));
    second->write("GO\r\n");
    second->flush();
    ASSERT_TRUE(waitFor([&] { return c.world.replies.size() == 1; }));
    EXPECT_EQ(c.world.replies[0], "GO\r\n");
}

TEST(TcpClient, NoHostIsRefusedAtOnceWithTheConnectBox) {
    ClientWorld set(kXrvsetEdition);
    set.link.connectHost(QString());
    // Checked without a wait: the refusal happens inside connectHost, and its box has no second
    // line with a reason.
    ASSERT_EQ(set.world.notifier.texts(), std::vector<std::string>{"Socket 接続"});
    EXPECT_EQ(set.world.notifier.boxes[0].style, boxes::kError);
    EXPECT_FALSE(set.link.connecting());
}

TEST(TcpClient, ARefusedConnectionShowsTheConnectBoxOfEachEdition) {
    const quint16 port = closedPort();
    ClientWorld set(kXrvsetEdition);
    set.connectTo(port);
    ASSERT_TRUE(waitFor([&] { return !set.world.notifier.boxes.empty(); }));
    // The host and the system's reason stand on the second line.
    const std::string where = "\n127.0.0.1:" + std::to_string(port) + ": Connection refused";
    EXPECT_EQ(set.world.notifier.boxes[0].text, "Socket 接続" + where);
    EXPECT_EQ(set.world.notifier.boxes[0].style, boxes::kError);
    EXPECT_FALSE(set.link.connecting());

    ClientWorld net(kXrvnetEdition);
    net.connectTo(port);
    ASSERT_TRUE(waitFor([&] { return !net.world.notifier.boxes.empty(); }));
    EXPECT_EQ(net.world.notifier.boxes[0].text, "接続できません" + where);
    EXPECT_EQ(net.world.notifier.boxes[0].style, boxes::kNetSocket);
    EXPECT_EQ(net.world.work.tcpConnected, 0);
}

TEST(TcpClient, APortOutsideTheRangeIsRefusedNotWrapped) {
    // 70000 would wrap to 4464, while "0" and "abc" both come to 0. All three are refused inside
    // connectHost, before a connection attempt starts.
    for (const char* text : {"70000", "0", "abc"}) {
        ClientWorld c(kXrvsetEdition);
        c.world.work.tcpPort = text;
        c.link.connectHost("127.0.0.1");
        EXPECT_EQ(c.world.notifier.texts(), std::vector<std::string>{"Socket 接続"}) << text;
        EXPECT_FALSE(c.link.connecting()) << text;
    }
}

struct NetClient : ::testing::Test {
    ClientWorld c{kXrvnetEdition};
    void connectTo(ScriptedPeer& peer) {
        c.connectTo(peer.port());
        ASSERT_TRUE(waitFor([&] { return c.world.work.tcpConnected == 1; }));
        EXPECT_EQ(c.world.notifier.boxes.back().text, "Socket 接続 OK");
        // Drops the connect box so that a test compares just the boxes its own steps cause.
        c.world.notifier.boxes.clear();
    }
};

TEST_F(NetClient, TheAnswerWaitReadsUntilAWholeLineArrived) {
    auto peer =
        ScriptedPeer::listening({ScriptedPeer::expect("RAD\r\n"), ScriptedPeer::send("AD"),
                                 ScriptedPeer::pause(200), ScriptedPeer::send("ON\r\n"),
                                 ScriptedPeer::expect("RPM\r\n"), ScriptedPeer::send("E3\r\n")});
    connectTo(peer);
    sendLine(c.world.session, "RAD\r\n");
    EXPECT_EQ(c.world.replies, std::vector<std::string>{"ADON\r\n"});  // handled inside the send
    sendLine(c.world.session, "RPM\r\n");
    EXPECT_EQ(c.world.replies.back(), "E3\r\n");
    EXPECT_EQ(c.world.work.replyErrorFlag, 1);
    EXPECT_TRUE(peer.finish());
}

TEST_F(NetClient, ASilentHostEndsTheWaitWithTheNoAnswerBox) {
    // The peer stays silent but connected for 4000 ms, longer than the wait, so the time limit
    // ends it and not a closed socket. The bounds of 2900 and 3600 leave room around three
    // seconds, and the connection remains up.
    auto peer =
        ScriptedPeer::listening({ScriptedPeer::expect("RAD\r\n"), ScriptedPeer::pause(4000)});
    connectTo(peer);
    QElapsedTimer clock;
    clock.start();
    sendLine(c.world.session, "RAD\r\n");
    EXPECT_GE(clock.elapsed(), 2900);
    EXPECT_LT(clock.elapsed(), 3600);
    EXPECT_EQ(c.world.notifier.texts(), std::vector<std::string>{"Answer が､きません"});
    EXPECT_EQ(c.world.work.tcpConnected, 1);
}

TEST_F(NetClient, AHostThatClosesDuringTheWaitIsGoneAndTheLinkCloses) {
    auto peer = ScriptedPeer::listening({ScriptedPeer::expect("RAD\r\n"), ScriptedPeer::close()});
    connectTo(peer);
    QElapsedTimer clock;
    clock.start();
    sendLine(c.world.session, "RAD\r\n");
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(c.world.notifier.texts(), std::vector<std::string>{"Socket 切断"});
    EXPECT_EQ(c.world.work.tcpConnected, 0);
    EXPECT_FALSE(c.link.connected());
}

TEST_F(NetClient, UnaskedDataIsShownWhileTheDialogIsOpenAndNeverTakenAsALaterAnswer) {
    auto peer =
        ScriptedPeer::listening({ScriptedPeer::pause(200), ScriptedPeer::send("GO\r\n"),
                                 ScriptedPeer::pause(300), ScriptedPeer::send("XX\r\n"),
                                 ScriptedPeer::expect("RAD\r\n"), ScriptedPeer::send("AD01\r\n")});
    // With showing on, the unasked "GO\r\n" brings up a box. "XX\r\n" comes 300 ms later, after
    // showing was turned off, and the 400 ms wait lets it arrive: no second box, and the next
    // command gets "AD01\r\n", not "XX\r\n".
    c.link.setUnrequestedDataShown(true);
    connectTo(peer);
    ASSERT_TRUE(waitFor([&] { return !c.world.notifier.boxes.empty(); }));
    EXPECT_EQ(c.world.notifier.boxes[0].text, "Socket ＯＫ");
    c.link.setUnrequestedDataShown(false);
    QTest::qWait(400);
    EXPECT_EQ(c.world.notifier.boxes.size(), 1u);
    sendLine(c.world.session, "RAD\r\n");
    EXPECT_EQ(c.world.replies, std::vector<std::string>{"AD01\r\n"});
    EXPECT_TRUE(peer.finish());
}

// An answer wait bound short enough for a test.
const Edition kQuickNet = [] {
    Edition e = kXrvnetEdition;
    e.answerWaitMs = 300;
    return e;
}();

// An answer that comes after its wait ended is never the answer to the next command: neither
// when the event loop ran meanwhile nor when it still sits unread as the next command goes out.
TEST(NetClientLateAnswer, IsNeverTakenAsTheAnswerOfTheNextCommand) {
    for (const bool eventLoopRan : {true, false}) {
        SCOPED_TRACE(eventLoopRan ? "event loop ran" : "still unread");
        ClientWorld c(kQuickNet);
        // The wait ends at 300 ms and the late E3 leaves at about 500 ms; the further 500 ms spent
        // below bring the test to about 800 ms, so the E3 has arrived before RPM goes out.
        auto peer =
            ScriptedPeer::listening({ScriptedPeer::expect("RAD\r\n"), ScriptedPeer::pause(500),
                                     ScriptedPeer::send("E3\r\n"), ScriptedPeer::expect("RPM\r\n"),
                                     ScriptedPeer::send("PMOF\r\n")});
        c.connectTo(peer.port());
        ASSERT_TRUE(waitFor([&] { return c.world.work.tcpConnected == 1; }));
        c.world.notifier.boxes.clear();
        sendLine(c.world.session, "RAD\r\n");
        EXPECT_EQ(c.world.notifier.texts(), std::vector<std::string>{"Answer が､きません"});
        if (eventLoopRan) {
            QTest::qWait(500);
        } else {
            // Sleeping blocks the event loop, so the late line stays unread in the socket until
            // the next send has to deal with it.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        sendLine(c.world.session, "RPM\r\n");
        EXPECT_EQ(c.world.replies, std::vector<std::string>{"PMOF\r\n"});
        // Handled as a reply, E3 would have set this to 1.
        EXPECT_EQ(c.world.work.replyErrorFlag, 0);
        EXPECT_EQ(c.world.notifier.boxes.size(), 1u);  // nothing shown for the late line
        EXPECT_TRUE(peer.finish());
    }
}

}  // namespace
}  // namespace xrv
