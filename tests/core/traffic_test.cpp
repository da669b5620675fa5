/*
 * Checks how traffic is turned into text and what a session tells its observer about lines sent
 * and received. Rig joins a session to a recording link and a recording observer; sendLine,
 * handleReplyLine and handleTcpChunk then drive it, and the tests compare the recorded lines in
 * order. The observer is a pointer that a test sets on the session after the Rig is built, and one
 * test leaves it unset.
 */
#include "core/traffic_text.h"

#include <gtest/gtest.h>

#include "core/reply_handler.h"
#include "core/send_path.h"
#include "tests/support/recording.h"

namespace xrv {
namespace {

using testing::RecordingLink;
using testing::RecordingNotifier;

TEST(TrafficText, MasksThePasswordAndShowsEveryByte) {
    // The digits after PN become stars, with or without a unit number in front, while RPN has no
    // digits to hide. A backslash is doubled so that it can't be mistaken for the start of an
    // escape.
    const std::pair<std::string, std::string> cases[] = {
        {"PN730526\r\n", "PN******\\r\\n"},
        {"09PN123456\r\n", "09PN******\\r\\n"},
        {"RPN\r\n", "RPN\\r\\n"},
        {"OSI05I02\r\n", "OSI05I02\\r\\n"},
        {"TI01\x82\xa0\\\x01\n", "TI01\\x82\\xA0\\\\\\x01\\n"},
    };
    for (const auto& [line, shown] : cases) {
        EXPECT_EQ(trafficText(line).shown, shown) << line;
        EXPECT_EQ(trafficText(line).cutLength, 0u) << line;
    }
}

struct Seen {
    TrafficDirection direction;
    std::string peer;
    std::string line;
    // Lets a test compare whole vectors, so a missing, extra or reordered line fails as well as a
    // wrong one.
    bool operator==(const Seen&) const = default;
};

class RecordingTraffic : public TrafficObserver {
  public:
    void onLine(TrafficDirection d, std::string_view peer, std::string_view line) override {
        // The views don't own their text, so the record keeps copies that outlast the call.
        seen.push_back({d, std::string(peer), std::string(line)});
    }
    void onEvent(std::string_view peer, const Message& event) override {
        events.emplace_back(std::string(peer) + " " + event.japanese());
    }
    std::vector<Seen> seen;
    std::vector<std::string> events;
};

// Names the link the way a real one would, and counts how often it was asked.
class NamedLink : public RecordingLink {
  public:
    std::string peerText(bool serial) const override {
        ++asked;
        return serial ? "COM1 (/dev/ttyS0)" : "#3 192.0.2.10:50321";
    }
    // Mutable because peerText is const and still has to count.
    mutable int asked = 0;
};

// The session is built from the members declared above it, so they must stay ahead of it: members
// are constructed in order of declaration and destroyed in reverse.
struct Rig {
    explicit Rig(const Edition& edition) : session(image, work, edition, notifier, link) {
        resetToDefaults(image, work, edition, kFactoryPassword);
    }
    SettingsImage image;
    WorkingValues work;
    RecordingNotifier notifier;
    NamedLink link;
    Session session;
    RecordingTraffic traffic;
};

constexpr auto kOut = TrafficDirection::Out;
constexpr auto kIn = TrafficDirection::In;

TEST(Traffic, SerialLinesAsOnTheWireIncludingOtherUnitsReplies) {
    Rig rig(kXrvsetEdition);
    rig.work.rsControl = 1;
    rig.work.slaveAddress = 9;
    rig.session.traffic = &rig.traffic;
    sendLine(rig.session, "PN730526\r\n");
    handleReplyLine(rig.session, "07GO\r\n");
    handleReplyLine(rig.session, "09GO\r\n");
    const std::string com = "COM1 (/dev/ttyS0)";
    // The command is recorded with its 09 prefix and its digits unmasked, so masking belongs to
    // trafficText and not to the session. The reply from unit 07 is recorded although this session
    // addresses unit 9.
    EXPECT_EQ(rig.traffic.seen, (std::vector<Seen>{{kOut, com, "09PN730526\r\n"},
                                                    {kIn, com, "07GO\r\n"},
                                                    {kIn, com, "09GO\r\n"}}));
}

TEST(Traffic, TcpLinesEachOnItsOwnAndTheAnswerAfterTheCommand) {
    Rig rig(kXrvnetEdition);
    rig.work.interfaceKind = kInterfaceTcp;
    rig.work.tcpConnected = 1;
    // Queued before the send, because sendLine takes the answer itself; GO is therefore recorded
    // right after RAD and ahead of the chunk.
    rig.link.answers.push_back({AnswerWait::Result::Received, "GO\r\n"});
    rig.session.traffic = &rig.traffic;
    sendLine(rig.session, "RAD\r\n");
    // One chunk holds two complete lines and the start of a third. AD has no line end yet, so it
    // isn't reported.
    handleTcpChunk(rig.session, "GN\r\nE3\r\nAD");
    const std::string peer = "#3 192.0.2.10:50321";
    EXPECT_EQ(rig.traffic.seen, (std::vector<Seen>{{kOut, peer, "RAD\r\n"},
                                                    {kIn, peer, "GO\r\n"},
                                                    {kIn, peer, "GN\r\n"},
                                                    {kIn, peer, "E3\r\n"}}));
}

TEST(Traffic, NothingIsToldOfALineThatNeverWentOut) {
    Rig rig(kXrvnetEdition);
    rig.work.interfaceKind = kInterfaceTcp;
    rig.work.tcpConnected = 1;
    rig.link.sendSucceeds = false;
    rig.session.traffic = &rig.traffic;
    sendLine(rig.session, "RAD\r\n");
    EXPECT_TRUE(rig.traffic.seen.empty());
}

TEST(Traffic, WithoutAnObserverTheLinkIsNeverAskedForItsName) {
    for (const int kind : {kInterfaceSerial, kInterfaceTcp}) {
        Rig rig(kXrvsetEdition);
        rig.work.interfaceKind = kind;
        rig.work.tcpConnected = 1;
        sendLine(rig.session, "RAD\r\n");
        handleReplyLine(rig.session, "GO\r\n");
        handleTcpChunk(rig.session, "GO\r\n");
        EXPECT_EQ(rig.link.asked, 0);
        // Exactly one line went out over one of the two channels, which shows that the zero count
        // above doesn't come from a send that did nothing.
        EXPECT_EQ(rig.link.serial.size() + rig.link.tcp.size(), 1u);
    }
}

}  // namespace
}  // namespace xrv
