#include "links/tcp_server_link.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "core/send_path.h"
#include "link_fixture.h"
#include "scripted_peer.h"

namespace xrv {
namespace {

using testing::LinkWorld;
using testing::ScriptedPeer;
using testing::waitFor;

struct ServerFixture : ::testing::Test {
    LinkWorld world{kXrvnetEdition};
    TcpServerLink server{world.session};
    void SetUp() override {
        world.router.attachServer(&server);
        world.router.setTcpMode(ActiveLink::TcpMode::Server);
        world.work.interfaceKind = kInterfaceTcp;
    }
    void listen() {
        world.work.tcpPort = "0";
        // A free port: taken by a probe, released, then given to the server.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        world.work.tcpPort = std::to_string(probe.serverPort());
        probe.close();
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

    sendLine(world.session, "RAD\r\n");  // none chosen yet
    EXPECT_EQ(world.notifier.texts(), std::vector<std::string>{"Socket が接続されていません"});

    ASSERT_TRUE(server.choosePeerAtRow(1));
    EXPECT_EQ(server.destinationPeer(), 2);
    EXPECT_EQ(world.work.tcpConnected, 1);
    sendLine(world.session, "RAD\r\n");
    EXPECT_EQ(world.replies, std::vector<std::string>{"AD01\r\n"});
    EXPECT_TRUE(peers[1]->finish());
    EXPECT_TRUE(peers[0]->finish());
    EXPECT_EQ(peers[0]->received(), "");
    EXPECT_EQ(peers[2]->received(), "");
}

TEST_F(ServerFixture, WhenTheDestinationClosesItIsClearedAndTheListFollowsTheSlotsInUse) {
    listen();
    auto first = ScriptedPeer::dialling(server.serverPort(),
                                        {ScriptedPeer::pause(300), ScriptedPeer::close()});
    ASSERT_TRUE(waitFor([&] { return peerCount() == 1; }));
    auto second = ScriptedPeer::dialling(server.serverPort(), {ScriptedPeer::pause(3000)});
    ASSERT_TRUE(waitFor([&] { return peerCount() == 2; }));
    ASSERT_TRUE(server.chooseDestination(1));

    ASSERT_TRUE(waitFor([&] { return peerCount() == 1; }));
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
        peers.push_back(std::make_unique<ScriptedPeer>(
            ScriptedPeer::dialling(server.serverPort(), {ScriptedPeer::pause(30000)})));
    }
    ASSERT_TRUE(waitFor([&] { return peerCount() == 96; }));
    QTcpSocket extra;
    extra.connectToHost(QHostAddress::LocalHost, server.serverPort());
    ASSERT_TRUE(waitFor([&] { return extra.state() == QAbstractSocket::UnconnectedState; }))
        << extra.state() << " " << peerCount();
    EXPECT_EQ(peerCount(), 96u);
    EXPECT_EQ(server.peers().back().slot, 96);
    EXPECT_TRUE(world.notifier.boxes.empty());
}

TEST_F(ServerFixture, APeerNotOnTheAllowedListIsClosedAtOnce) {
    server.setPeerFilter(PeerFilter::fromText("10.0.0.9, 192.168.1.20"));
    listen();
    QTcpSocket stranger;
    stranger.connectToHost(QHostAddress::LocalHost, server.serverPort());
    ASSERT_TRUE(waitFor([&] { return stranger.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(peerCount(), 0u);

    EXPECT_TRUE(PeerFilter::fromText("").admits(QHostAddress("1.2.3.4")));
    EXPECT_TRUE(PeerFilter::fromText("127.0.0.1").admits(QHostAddress("::ffff:127.0.0.1")));
    EXPECT_FALSE(PeerFilter::fromText("nonsense").admits(QHostAddress("1.2.3.4")));
}

TEST_F(ServerFixture, APortInUseCannotBeBoundAndAStartLaterTriesAgain) {
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::Any, 0));
    world.work.tcpPort = std::to_string(holder.serverPort());
    EXPECT_FALSE(server.startServer());
    EXPECT_EQ(world.notifier.texts(), std::vector<std::string>{"Bindできません"});
    EXPECT_EQ(world.notifier.boxes[0].style, boxes::kNetSocket);
    EXPECT_FALSE(server.listening());
    holder.close();
    EXPECT_TRUE(server.startServer());
}

TEST_F(ServerFixture, StopClosesEveryPeerAndClearsTheDestination) {
    listen();
    auto peer = ScriptedPeer::dialling(server.serverPort(), {ScriptedPeer::pause(3000)});
    ASSERT_TRUE(waitFor([&] { return peerCount() == 1; }));
    ASSERT_TRUE(server.chooseDestination(1));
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
    sendLine(world.session, "RAD\r\n");
    EXPECT_EQ(world.notifier.texts(), std::vector<std::string>{"Socket 切断"});
    EXPECT_EQ(peerCount(), 0u);
    EXPECT_EQ(world.work.tcpConnected, 0);
}

// The destination's answer after its wait ended is never the answer to the next command.
TEST(ServerLateAnswer, IsNeverTakenAsTheAnswerOfTheNextCommand) {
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
    probe.close();
    ASSERT_TRUE(server.startServer());
    auto peer = ScriptedPeer::dialling(
        server.serverPort(),
        {ScriptedPeer::expect("RAD\r\n"), ScriptedPeer::pause(500), ScriptedPeer::send("E3\r\n"),
         ScriptedPeer::expect("RPM\r\n"), ScriptedPeer::send("PMOF\r\n")});
    ASSERT_TRUE(waitFor([&] { return server.peers().size() == 1; }));
    ASSERT_TRUE(server.chooseDestination(1));
    sendLine(world.session, "RAD\r\n");
    EXPECT_EQ(world.notifier.texts(), std::vector<std::string>{"Answer が､きません"});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    sendLine(world.session, "RPM\r\n");
    EXPECT_EQ(world.replies, std::vector<std::string>{"PMOF\r\n"});
    EXPECT_EQ(world.work.replyErrorFlag, 0);
    EXPECT_TRUE(peer.finish());
}

}  // namespace
}  // namespace xrv
