/*
 * Checks how a command goes out and how its answer is waited for. sendLine picks the link from the
 * working values: a serial line may get a slave address in front, a TCP line goes as it is. After
 * that, either the watchdog is armed and replyWatchdogTick counts towards "No Connect", or, with
 * XRVNET on TCP, sendLine itself waits for the answer within a bound. The rig records lines, boxes
 * and waits as lists, so an empty list shows that a step was not taken.
 */
#include "core/send_path.h"

#include <gtest/gtest.h>

#include "core/edition.h"
#include "core/reply_handler.h"
#include "core/working_values.h"
#include "tests/support/recording.h"

namespace xrv {
namespace {

using testing::RecordingLink;
using testing::RecordingNotifier;

// Notes the bound of each wait before handing the call to the base class, which supplies the
// result. An empty bounds list therefore proves that no wait was begun.
class BoundRecordingLink : public RecordingLink {
  public:
    AnswerWait awaitAnswer(int boundMs, const AnswerFilter& answers) override {
        bounds.push_back(boundMs);
        return RecordingLink::awaitAnswer(boundMs, answers);
    }
    std::vector<int> bounds;
};

// Session is declared last because it is given the members above it. The reset leaves the serial
// link chosen, so a TCP test has to set interfaceKind and tcpConnected itself.
struct Rig {
    explicit Rig(const Edition& edition) : session(image, work, edition, notifier, link) {
        resetToDefaults(image, work, edition, kFactoryPassword);
    }
    SettingsImage image;
    WorkingValues work;
    RecordingNotifier notifier;
    BoundRecordingLink link;
    Session session;
};

// The address is padded to two digits, so 9 goes out as "09" and 0 as "00". It is added only in
// XRVSET with rsControl at 1; XRVNET sends the bare line whatever the two settings hold.
TEST(SendPath, SerialFraming) {
    struct Case {
        const Edition* edition;
        int rsControl;
        int slave;
        std::string sent;
    };
    const Case cases[] = {
        {&kXrvsetEdition, 1, 9, "09RAD\r\n"}, {&kXrvsetEdition, 1, 10, "10RAD\r\n"},
        {&kXrvsetEdition, 1, 0, "00RAD\r\n"}, {&kXrvsetEdition, 1, 31, "31RAD\r\n"},
        {&kXrvsetEdition, 0, 7, "RAD\r\n"},   {&kXrvnetEdition, 1, 9, "RAD\r\n"},
        {&kXrvnetEdition, 0, 12, "RAD\r\n"},
    };
    for (const Case& c : cases) {
        Rig rig(*c.edition);
        rig.work.rsControl = c.rsControl;
        rig.work.slaveAddress = c.slave;
        sendLine(rig.session, "RAD\r\n");
        EXPECT_EQ(rig.link.serial, std::vector<std::string>{c.sent}) << c.sent;
        EXPECT_TRUE(rig.link.tcp.empty());
        EXPECT_TRUE(rig.notifier.boxes.empty());
        EXPECT_EQ(rig.work.replyPending, 1);
    }
}

// Each send uses the settings in force when it starts.
TEST(SendPath, FramingFollowsTheCurrentSettings) {
    Rig rig(kXrvsetEdition);
    rig.work.rsControl = 1;
    rig.work.slaveAddress = 5;
    sendLine(rig.session, "RPM\r\n");
    rig.work.slaveAddress = 6;
    sendLine(rig.session, "RPM\r\n");
    rig.work.rsControl = 0;
    sendLine(rig.session, "RPM\r\n");
    EXPECT_EQ(rig.link.serial, (std::vector<std::string>{"05RPM\r\n", "06RPM\r\n", "RPM\r\n"}));
}

TEST(SendPath, FramedLineMustFitItsBuffer) {
    Rig rig(kXrvsetEdition);
    rig.work.rsControl = 1;
    const std::string fits = std::string(395, 'A') + "\r\n";  // 2 + 397 = 399 bytes
    sendLine(rig.session, fits);
    ASSERT_EQ(rig.link.serial.size(), 1u);
    EXPECT_EQ(rig.link.serial[0].size(), 399u);

    // The first send armed the watchdog. It is cleared here so that the 0 checked below shows the
    // refused line did not arm it again.
    rig.work.replyPending = 0;
    // One byte more makes 2 + 398 = 400, which is refused whole: nothing is sent in part, and one
    // box tells of it.
    sendLine(rig.session, "A" + fits);
    EXPECT_EQ(rig.link.serial.size(), 1u);
    EXPECT_EQ(rig.work.replyPending, 0);
    EXPECT_EQ(rig.notifier.boxes.size(), 1u);
}

// Without a connection the line must not fall back to the serial link, and neither a wait nor the
// watchdog may start, since no answer can come. linkReady and sendLine together show one box, not
// two.
TEST(SendPath, TcpNotConnectedSendsNothing) {
    for (const Edition* edition : {&kXrvsetEdition, &kXrvnetEdition}) {
        Rig rig(*edition);
        rig.work.interfaceKind = kInterfaceTcp;
        rig.work.tcpConnected = 0;
        rig.work.replyPending = 0;
        EXPECT_FALSE(linkReady(rig.session));
        sendLine(rig.session, "RAD\r\n");
        EXPECT_TRUE(rig.link.tcp.empty());
        EXPECT_TRUE(rig.link.serial.empty());
        EXPECT_TRUE(rig.link.bounds.empty());
        EXPECT_EQ(rig.work.replyPending, 0);
        ASSERT_EQ(rig.notifier.boxes.size(), 1u);
        EXPECT_EQ(rig.notifier.boxes[0].text, "Socket が接続されていません");
        EXPECT_EQ(rig.notifier.boxes[0].style,
                  isNet(*edition) ? boxes::kNetWarning : boxes::kError);
    }
}

TEST(SendPath, TcpSendFailure) {
    for (const Edition* edition : {&kXrvsetEdition, &kXrvnetEdition}) {
        Rig rig(*edition);
        rig.work.interfaceKind = kInterfaceTcp;
        rig.work.tcpConnected = 1;
        rig.link.sendSucceeds = false;
        sendLine(rig.session, "RAD\r\n");
        // The recording link notes the line even when the send fails, so this shows that the send
        // was tried once and not repeated.
        EXPECT_EQ(rig.link.tcp, std::vector<std::string>{"RAD\r\n"});
        EXPECT_TRUE(rig.link.bounds.empty()) << "no wait for an answer";
        ASSERT_EQ(rig.notifier.boxes.size(), 1u);
        EXPECT_EQ(rig.notifier.boxes[0].text, "Socket 送信");
        EXPECT_EQ(rig.notifier.boxes[0].style,
                  isNet(*edition) ? boxes::kNetWarning : boxes::kError);
        // A line that did not go out has no answer due, so the watchdog must not add "No Connect"
        // to the box already shown.
        EXPECT_EQ(rig.work.replyPending, 0);
    }
}

// XRVSET's TCP link has no answer bound of its own, so the watchdog guards it; lines go out
// unframed whatever the serial settings are.
TEST(SendPath, XrvsetTcpSendsAtOnceAndArmsTheWatchdog) {
    Rig rig(kXrvsetEdition);
    rig.work.interfaceKind = kInterfaceTcp;
    rig.work.tcpConnected = 1;
    // On the serial link these settings would give "03RAD"; on TCP they must have no effect.
    rig.work.rsControl = 1;
    rig.work.slaveAddress = 3;
    EXPECT_TRUE(linkReady(rig.session));
    sendLine(rig.session, "RAD\r\n");
    EXPECT_EQ(rig.link.tcp, std::vector<std::string>{"RAD\r\n"});
    EXPECT_TRUE(rig.link.bounds.empty());
    EXPECT_TRUE(rig.notifier.boxes.empty());
    EXPECT_EQ(rig.work.replyPending, 1);
}

// The wait can end in three ways. Received bytes are posted and show no box at this point; a
// timeout or a lost peer shows a warning and posts nothing.
TEST(SendPath, XrvnetAnswerWaitOutcomes) {
    struct Case {
        AnswerWait::Result result;
        std::string box;  // empty: no box, the answer is posted
    };
    const Case cases[] = {
        {AnswerWait::Result::Received, ""},
        {AnswerWait::Result::TimedOut, "Answer が､きません"},
        {AnswerWait::Result::PeerGone, "Socket 切断"},
    };
    for (const Case& c : cases) {
        Rig rig(kXrvnetEdition);
        rig.work.interfaceKind = kInterfaceTcp;
        rig.work.tcpConnected = 1;
        rig.link.answers.push_back(
            {c.result, c.result == AnswerWait::Result::Received ? "GO\r\n" : ""});
        std::vector<std::string> posted;
        // With postAnswer set, sendLine hands the bytes over instead of handling them itself. That
        // is why "GO" shows no box here, while the next test, which leaves it unset, gets one.
        rig.session.postAnswer = [&](std::string bytes) { posted.push_back(std::move(bytes)); };

        sendLine(rig.session, "RAD\r\n");
        EXPECT_EQ(rig.link.tcp, std::vector<std::string>{"RAD\r\n"});
        // Exactly one wait, with the bound the edition names.
        EXPECT_EQ(rig.link.bounds, std::vector<int>{kXrvnetEdition.answerWaitMs});
        EXPECT_EQ(rig.work.replyPending, 0) << "the answer wait is the bound on this link";
        if (c.box.empty()) {
            EXPECT_EQ(posted, std::vector<std::string>{"GO\r\n"});
            EXPECT_TRUE(rig.notifier.boxes.empty());
        } else {
            EXPECT_TRUE(posted.empty());
            ASSERT_EQ(rig.notifier.boxes.size(), 1u) << c.box;
            EXPECT_EQ(rig.notifier.boxes[0].text, c.box);
            EXPECT_EQ(rig.notifier.boxes[0].style, boxes::kNetWarning);
        }
    }
}

// replyPending stays 0 on this link, so it cannot tell that the line answers a command;
// handlingAnswer does that while the answer is handled. It must be false again afterwards, or a
// later unasked line would also pass for an answer.
TEST(SendPath, XrvnetsAwaitedAnswerIsShownAsTheCommandsOutcome) {
    Rig rig(kXrvnetEdition);
    rig.work.interfaceKind = kInterfaceTcp;
    rig.work.tcpConnected = 1;
    rig.link.answers.push_back({AnswerWait::Result::Received, "GO\r\n"});
    sendLine(rig.session, "OSI01\r\n");
    ASSERT_EQ(rig.notifier.boxes.size(), 1u);
    EXPECT_FALSE(rig.notifier.boxes[0].fromLink);
    EXPECT_FALSE(rig.session.handlingAnswer);
}

// Ticks one to six are silent and return false. The seventh returns true, shows the box and clears
// both the wait and its count, so the next command starts from zero.
TEST(ReplyWatchdog, NoConnectOnTheSeventhTick) {
    Rig rig(kXrvsetEdition);
    sendLine(rig.session, "RAD\r\n");
    for (int tick = 1; tick <= 6; ++tick) {
        EXPECT_FALSE(replyWatchdogTick(rig.session)) << tick;
        EXPECT_TRUE(rig.notifier.boxes.empty()) << tick;
    }
    EXPECT_TRUE(replyWatchdogTick(rig.session));
    ASSERT_EQ(rig.notifier.boxes.size(), 1u);
    EXPECT_EQ(rig.notifier.boxes[0].text, "No Connect");
    EXPECT_EQ(rig.notifier.boxes[0].style, boxes::kError);
    EXPECT_EQ(rig.work.replyPending, 0);
    EXPECT_EQ(rig.work.replyPendingTicks, 0);

    // Idle again: ticks count nothing until the next write.
    for (int tick = 0; tick < 10; ++tick) EXPECT_FALSE(replyWatchdogTick(rig.session));
    EXPECT_EQ(rig.work.replyPendingTicks, 0);
    EXPECT_EQ(rig.notifier.boxes.size(), 1u);
}

// A second write while waiting does not restart the count: "No Connect" still comes seven
// ticks after the first unanswered write.
TEST(ReplyWatchdog, SecondWriteKeepsTheTickCount) {
    Rig rig(kXrvsetEdition);
    sendLine(rig.session, "RAD\r\n");
    for (int tick = 1; tick <= 3; ++tick) EXPECT_FALSE(replyWatchdogTick(rig.session));
    sendLine(rig.session, "RPM\r\n");
    EXPECT_EQ(rig.work.replyPendingTicks, 3);
    // Three ticks came before the second write, so the next three are the fourth to sixth and
    // still silent. A count begun afresh would put off the box by three ticks.
    for (int tick = 4; tick <= 6; ++tick) EXPECT_FALSE(replyWatchdogTick(rig.session));
    EXPECT_TRUE(replyWatchdogTick(rig.session));
    EXPECT_EQ(rig.notifier.texts(), std::vector<std::string>{"No Connect"});
}

// On RS-485 the box names the slave asked and says what the line brought instead: a switcher
// left on RS-232C answers without an address, another switcher with its own.
TEST(ReplyWatchdog, OnRs485TheBoxNamesTheSlaveAndWhatCameInstead) {
    struct Case {
        std::vector<std::string> heard;
        std::string second;
    };
    const Case cases[] = {
        {{}, "スレーブ 02: 応答がありません"},
        {{"E3\r\n"},
         "スレーブ 02: アドレスのない応答が届きました（スイッチャーが RS-232C のままではありませんか）"},
        {{"05GO\r\n"}, "スレーブ 02: スレーブ 05 からの応答が届きました"},
    };
    for (const Case& c : cases) {
        Rig rig(kXrvsetEdition);
        rig.work.rsControl = 1;
        rig.work.slaveAddress = 2;
        sendLine(rig.session, "RPM\r\n");
        // Neither line answers slave 2: "E3" has no address and "05GO" has another's. The wait
        // goes on and only remembers what was heard.
        for (const std::string& line : c.heard) handleReplyLine(rig.session, line);
        for (int tick = 1; tick <= 7; ++tick) replyWatchdogTick(rig.session);
        // The whole list is compared, so the lines that were heard must not have shown boxes of
        // their own.
        EXPECT_EQ(rig.notifier.texts(), std::vector<std::string>{"No Connect\n" + c.second});
    }
}

}  // namespace
}  // namespace xrv
