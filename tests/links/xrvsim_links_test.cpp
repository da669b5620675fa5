// The links against the real virtual switcher: real bytes both ways, over loopback TCP and a
// pseudo-terminal.
#include <gtest/gtest.h>

#include "catalogue/password.h"
#include "core/send_path.h"
#include "link_fixture.h"
#include "links/serial_link.h"
#include "links/tcp_client_link.h"
#include "links/tcp_server_link.h"
#include "tests/support/sim_process.h"

namespace xrv {
namespace {

using testing::LinkWorld;
using testing::SimProcess;
using testing::waitFor;

// Starts a simulator on a pseudo-terminal and opens a SerialLink on its device. The constructor
// attaches the link to the router and then opens it, so a test can begin with ready() and isOpen()
// and go straight to exchange().
struct SerialOnSim {
    explicit SerialOnSim(const QStringList& simArgs, const Edition& edition = kXrvsetEdition)
        : sim(QStringList{"--pty"} + simArgs),
          world(edition),
          link(world.session, defaultComDevices()) {
        world.router.attachSerial(&link);
        link.openDevice(sim.endpoint("pty"));
    }
    // Sends one line and waits for the next handled reply.
    std::string exchange(std::string_view line) {
        // The count is taken before sending, so replies[seen] is the first reply handled after
        // this line went out, however many came before. If none is handled before waitFor gives
        // up, the text "(none)" makes the caller's comparison fail.
        const std::size_t seen = world.replies.size();
        sendLine(world.session, line);
        if (!waitFor([&] { return world.replies.size() > seen; })) return "(none)";
        return world.replies[seen];
    }
    // Declaration order matters: the link is built from world.session, so the world must exist
    // before it and outlive it.
    SimProcess sim;
    LinkWorld world;
    SerialLink link;
};

TEST(SerialOnXrvsim, CommandsAndRepliesOverAPseudoTerminal) {
    SerialOnSim s({"--model", "B"});
    ASSERT_TRUE(s.sim.ready());
    ASSERT_TRUE(s.link.isOpen());
    EXPECT_EQ(s.exchange("PMON\r\n"), "GO\r\n");
    // RPM reads back the state PMON has just set.
    EXPECT_EQ(s.exchange("RPM\r\n"), "PMON\r\n");
    EXPECT_EQ(s.world.image.menuLock, 1);
    EXPECT_EQ(s.exchange("NONSENSE\r\n"), "E3\r\n");
    EXPECT_EQ(s.world.work.replyErrorFlag, 1);
    EXPECT_TRUE(s.world.notifier.boxes.size() >= 2);  // the completion box and the error box
}

TEST(SerialOnXrvsim, RepliesInPiecesAndTwoInOneWriteAreEachHandled) {
    SerialOnSim s({"--split", "1", "--split-gap", "5", "--coalesce-at", "2"});
    ASSERT_TRUE(s.link.isOpen());
    EXPECT_EQ(s.exchange("RPM\r\n"), "PMOF\r\n");  // arrives one byte at a time
    // The reply to line 2 is held back and leaves with the reply to line 3, in one write.
    sendLine(s.world.session, "PMON\r\n");
    // exchange() would not do for the line before this one: its reply is held until this line is
    // answered, so waiting in between would end in "(none)".
    sendLine(s.world.session, "RPM\r\n");
    // Three in all: the RPM reply above, then GO and PMON, which arrive joined and must be counted
    // as two.
    ASSERT_TRUE(waitFor([&] { return s.world.replies.size() == 3; }));
    EXPECT_EQ(s.world.replies[1], "GO\r\n");
    EXPECT_EQ(s.world.replies[2], "PMON\r\n");
}

TEST(SerialOnXrvsim, Rs485UnitsAnswerOnlyTheirAddressAndAStrayReplyIsIgnored) {
    SerialOnSim s({"--rs485", "01,02"});
    ASSERT_TRUE(s.link.isOpen());
    // With rsControl set, the unit is picked by slaveAddress, and the lines and replies in
    // exchange() carry no address.
    s.world.work.rsControl = 1;
    s.world.work.slaveAddress = 1;
    EXPECT_EQ(s.exchange("PMON\r\n"), "GO\r\n");
    s.world.work.slaveAddress = 2;
    EXPECT_EQ(s.exchange("RPM\r\n"), "PMOF\r\n");  // unit 02 never saw unit 01's command
    s.world.work.slaveAddress = 1;
    EXPECT_EQ(s.exchange("RPM\r\n"), "PMON\r\n");

    // Unit 02 answers a line addressed to it while unit 01 is the one in force.
    const std::size_t seen = s.world.replies.size();
    // Set by hand because link.write() bypasses sendLine(). For the same reason the address 02 is
    // spelled out in the bytes.
    s.world.work.replyPending = 1;
    s.link.write("02RPM\r\n");
    // No reply is expected, so there is no condition to wait for. qWait keeps events running,
    // which gives a wrongly accepted reply time to show up.
    QTest::qWait(300);
    EXPECT_EQ(s.world.replies.size(), seen);
    EXPECT_EQ(s.world.work.replyPending, 1);  // not ours, so the watchdog keeps waiting
}

// Starts a simulator that listens on loopback and connects a TcpClientLink to it. Port 0 lets the
// system pick a free port, and that number must be in work.tcpPort before connectHost(), which is
// given the host alone.
struct ClientOnSim {
    explicit ClientOnSim(const Edition& edition, const QStringList& simArgs = {})
        : sim(QStringList{"--listen", "127.0.0.1:0"} + simArgs),
          world(edition),
          link(world.session) {
        world.router.attachClient(&link);
        world.work.interfaceKind = kInterfaceTcp;
        world.work.tcpPort = std::to_string(sim.tcpPort());
        link.connectHost("127.0.0.1");
    }
    SimProcess sim;
    LinkWorld world;
    TcpClientLink link;
};

TEST(TcpClientOnXrvsim, XrvsetHandlesEachReplyAsItArrives) {
    ClientOnSim c(kXrvsetEdition, {"--split", "2"});
    ASSERT_TRUE(waitFor([&] { return c.world.work.tcpConnected == 1; }));
    sendLine(c.world.session, "PMON\r\n");
    sendLine(c.world.session, "RPM\r\n");
    // In this edition the replies are awaited after both sends have returned, unlike the next
    // test.
    ASSERT_TRUE(waitFor([&] { return c.world.replies.size() == 2; }));
    EXPECT_EQ(c.world.replies, (std::vector<std::string>{"GO\r\n", "PMON\r\n"}));
    EXPECT_EQ(c.world.image.menuLock, 1);
}

TEST(TcpClientOnXrvsim, XrvnetWaitsInsideTheSendAndNoticesAHangUp) {
    ClientOnSim c(kXrvnetEdition, {"--split", "1", "--hangup-at", "2"});
    ASSERT_TRUE(waitFor([&] { return c.world.work.tcpConnected == 1; }));
    // There is no waitFor after this send: the reply must already be handled when sendLine()
    // returns, even though it comes one byte at a time.
    sendLine(c.world.session, "RPM\r\n");
    EXPECT_EQ(c.world.replies, std::vector<std::string>{"PMOF\r\n"});
    // Emptied so that the check below sees just the box raised by the second send, the one at
    // which the simulator hangs up.
    c.world.notifier.boxes.clear();
    sendLine(c.world.session, "RPM\r\n");
    EXPECT_EQ(c.world.notifier.texts(), std::vector<std::string>{"Socket 切断"});
    EXPECT_EQ(c.world.work.tcpConnected, 0);
}

// Runs the server link in the xrvnet edition, with simulators dialling in as separate processes.
// The sims are declared last, so they are destroyed before the server and the world.
struct ServerWithUnits : ::testing::Test {
    LinkWorld world{kXrvnetEdition};
    TcpServerLink server{world.session};
    std::vector<std::unique_ptr<SimProcess>> sims;
    void SetUp() override {
        world.router.attachServer(&server);
        world.router.setTcpMode(ActiveLink::TcpMode::Server);
        world.work.interfaceKind = kInterfaceTcp;
        // The probe binds port 0 to learn a free port number, since work.tcpPort has to hold a
        // number before startServer(). It is closed first so that the server can take that port.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        world.work.tcpPort = std::to_string(probe.serverPort());
        probe.close();
        ASSERT_TRUE(server.startServer());
    }
    void dialIn(int units) {
        sims.push_back(std::make_unique<SimProcess>(
            QStringList{"--dial", QString("127.0.0.1:%1").arg(server.serverPort()), "--units",
                        QString::number(units)}));
    }
    // Looks at the replies as soon as sendLine() returns, because this edition waits for the
    // answer inside the send.
    std::string ask(std::string_view line) {
        const std::size_t seen = world.replies.size();
        sendLine(world.session, line);
        return world.replies.size() > seen ? world.replies[seen] : "(none)";
    }
};

TEST_F(ServerWithUnits, SeveralUnitsDialInAndOnlyTheChosenOneIsSentTo) {
    dialIn(3);
    ASSERT_TRUE(waitFor([&] { return server.peers().size() == 3; }, 5000));
    ASSERT_TRUE(server.choosePeerAtRow(1));
    EXPECT_EQ(ask("PMON\r\n"), "GO\r\n");
    for (int row = 0; row < 3; ++row) {
        ASSERT_TRUE(server.choosePeerAtRow(row));
        // PMON went to row 1 alone, so rows 0 and 2 must still report PMOF.
        EXPECT_EQ(ask("RPM\r\n"), row == 1 ? "PMON\r\n" : "PMOF\r\n") << "row " << row;
    }
}

TEST_F(ServerWithUnits, TheNinetySeventhUnitIsRefused) {
    dialIn(96);
    ASSERT_TRUE(waitFor([&] { return server.peers().size() == 96; }, 10000))
        << server.peers().size();
    dialIn(1);
    // At that rate 600 ms leaves room for more than one further attempt.
    QTest::qWait(600);  // the refused unit dials again every 250 ms
    EXPECT_EQ(server.peers().size(), 96u);
    EXPECT_EQ(server.peers().back().slot, 96);
    // Slot 96 is the last one filled, and it must still be usable after the refusals.
    ASSERT_TRUE(server.chooseDestination(96));
    EXPECT_EQ(ask("RPM\r\n"), "PMOF\r\n");
}

}  // namespace
}  // namespace xrv
