/*
 * Feeds reply lines through the serial entry, handleReplyLine, and the TCP entry, handleTcpChunk,
 * and checks what they leave behind: boxes shown, the error flag, the state of the reply watchdog
 * and the outcomes reported. A rig joins a settings image, working values and recording doubles
 * into one session, so no real link is opened. TCP bytes may stop in the middle of a line, and the
 * session then keeps the beginning until the rest arrives. The parse routes write to one global
 * list which a new rig empties, so parsed lines must be read before the next rig is built.
 */
#include "core/reply_handler.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/edition.h"
#include "core/working_values.h"
#include "tests/support/recording.h"

namespace xrv {
namespace {

using testing::RecordingLink;
using testing::RecordingNotifier;

// Two routes that begin alike, standing in for the catalogue's table.
std::vector<std::string> g_parsed;
// The prefix tells which route took the line. The line is kept as the route receives it, with its
// CR LF.
void parseLong(Session&, std::string_view line) {
    g_parsed.push_back("long:" + std::string(line));
}
void parseShort(Session&, std::string_view line) {
    g_parsed.push_back("short:" + std::string(line));
}
// Whole: as long as the mnemonic and two more characters.
template <std::size_t Length>
bool ofLength(std::string_view body, int) {
    // The body is measured without its line end: "ADT05" counts 5 and "ADON" counts 4, though the
    // lines handed in are two bytes longer.
    return body.size() == Length;
}
// The longer mnemonic has to come first. "ADT05" also begins with "AD", so in the other order the
// short route would claim it. The last column is the item named in the box for a damaged reply.
constexpr ReplyRoute kRoutes[] = {{"ADT", parseLong, ofLength<5>, XRV_MESSAGE("Items", "継続時間")},
                                   {"AD", parseShort, ofLength<4>, XRV_MESSAGE("Items", "表示")}};

// Members are built in the order they are declared, so session stands after the four objects it is
// given. The onReply function holds this, so a rig that was copied or moved would go on reporting
// into the old one.
struct Rig {
    explicit Rig(const Edition& edition) : session(image, work, edition, notifier, link) {
        resetToDefaults(image, work, edition, kFactoryPassword);
        session.routes = kRoutes;
        session.onReply = [this](const ReplyOutcome& o) { outcomes.push_back(o.kind); };
        // The list is global and outlives a rig, so lines from an earlier test would otherwise be
        // counted here.
        g_parsed.clear();
    }
    SettingsImage image;
    WorkingValues work;
    RecordingNotifier notifier;
    RecordingLink link;
    Session session;
    std::vector<ReplyKind> outcomes;
};

enum class Handler { Serial, Tcp };

// One line and what it must lead to. When style is empty no box may appear, and text is not looked
// at.
struct Case {
    const Edition* edition;
    Handler handler;
    std::string line;
    std::optional<BoxStyle> style;  // nullopt: nothing shown
    std::string text;
    int errorFlag;
};

// The same line can be read differently by the two editions. "GOX" shows nothing in XRVSET on
// either link, while XRVNET looks at two characters and takes it for GO on TCP. The box wording
// also changes with the link, as in "Framing Error" on XRVSET serial against "Socket Framing" on
// TCP.
TEST(ReplyHandler, ClassificationTables) {
    const Edition* set = &kXrvsetEdition;
    const Edition* net = &kXrvnetEdition;
    const auto S = Handler::Serial;
    const auto T = Handler::Tcp;
    const Case cases[] = {
        // XRVSET serial (whole-line tests).
        {set, S, "GO\r\n", boxes::kSerialCompletion, "Success", 0},
        {set, S, "GN\r\n", boxes::kReplyError, "Mode Difference", 0},
        {set, S, "MENU\r\n", boxes::kReplyError, "Menu Display", 0},
        {set, S, "ALARM\r\n", boxes::kReplyError, "ALARM", 0},
        {set, S, "E0\r\n", boxes::kReplyError, "Framing Error", 1},
        {set, S, "E1\r\n", boxes::kReplyError, "Parity Error", 1},
        {set, S, "E2\r\n", boxes::kReplyError, "Over Run Error", 1},
        {set, S, "E3\r\n", boxes::kReplyError, "Command Error", 1},
        {set, S, "E4\r\n", std::nullopt, "", 0},
        {set, S, "GOX\r\n", std::nullopt, "", 0},
        {set, S, "E3X\r\n", std::nullopt, "", 0},
        // XRVSET TCP.
        {set, T, "GO\r\n", boxes::kSuccess, "Socket ＯＫ", 0},
        {set, T, "GN\r\n", boxes::kError, "Socket mode difference", 0},
        {set, T, "MENU\r\n", boxes::kError, "Socket Menu Display", 0},
        {set, T, "ALARM\r\n", boxes::kError, "Socket ALARM", 0},
        {set, T, "E0\r\n", boxes::kError, "Socket Framing", 1},
        {set, T, "E1\r\n", boxes::kError, "Socket Framing", 1},
        {set, T, "E2\r\n", boxes::kError, "Socket Over run", 1},
        {set, T, "E3\r\n", boxes::kError, "Socket Command", 1},
        {set, T, "GOX\r\n", std::nullopt, "", 0},
        {set, T, "XYZ\r\n", std::nullopt, "", 0},
        // XRVNET TCP: two-character tests.
        {net, T, "GOX\r\n", boxes::kNetNotice, "Socket ＯＫ", 0},
        {net, T, "GN\r\n", boxes::kNetNotice, "Socket mode difference", 0},
        {net, T, "MENU\r\n", boxes::kNetError, "Socket Menu Display", 0},
        {net, T, "ALARM\r\n", boxes::kNetError, "Socket ALARM", 0},
        {net, T, "E1\r\n", boxes::kNetError, "Socket Framing", 1},
        {net, T, "E3\r\n", boxes::kNetError, "Socket Command", 1},
        // XRVNET serial.
        {net, S, "GO\r\n", boxes::kNetNotice, "ＯＫ", 0},
        {net, S, "GN\r\n", boxes::kNetNotice, "mode difference", 0},
        {net, S, "MENU\r\n", boxes::kNetError, "Menu Display", 0},
        {net, S, "ALARM\r\n", boxes::kNetError, "ALARM", 0},
        {net, S, "E0\r\n", boxes::kNetError, "Framing", 1},
        {net, S, "E1\r\n", boxes::kNetError, "Framing", 1},
        {net, S, "E2\r\n", boxes::kNetError, "Over run", 1},
        {net, S, "E3\r\n", boxes::kNetError, "Command", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edition->programName) + (c.handler == S ? " serial " : " tcp ") +
                     c.line);
        Rig rig(*c.edition);
        // The flag starts at the opposite of the expected value, so the handler must really write
        // it. For "GO" it starts at 1 and has to fall to 0, and a line that matches nothing, such
        // as "E4", has to clear it too.
        rig.work.replyErrorFlag = 1 - c.errorFlag;
        if (c.handler == S) {
            handleReplyLine(rig.session, c.line);
        } else {
            handleTcpChunk(rig.session, c.line);
        }
        EXPECT_EQ(rig.work.replyErrorFlag, c.errorFlag);
        if (!c.style) {
            EXPECT_TRUE(rig.notifier.boxes.empty());
            continue;
        }
        // ASSERT leaves the test here when no box came; reading boxes[0] of an empty list would be
        // undefined.
        ASSERT_EQ(rig.notifier.boxes.size(), 1u);
        EXPECT_EQ(rig.notifier.boxes[0].style, *c.style);
        EXPECT_EQ(rig.notifier.boxes[0].text, c.text);
    }
}

// A setAllCounter above zero means a run is under way. The same "GO" that shows a box in the table
// above must then stay silent, yet it still clears the flag left by an earlier error.
TEST(ReplyHandler, GoDuringARunShowsNothingAndClearsTheFlag) {
    for (const Edition* e : {&kXrvsetEdition, &kXrvnetEdition}) {
        Rig rig(*e);
        rig.work.setAllCounter = 12;
        rig.work.replyErrorFlag = 1;
        handleReplyLine(rig.session, "GO\r\n");
        handleTcpChunk(rig.session, "GO\r\n");
        EXPECT_TRUE(rig.notifier.boxes.empty());
        EXPECT_EQ(rig.work.replyErrorFlag, 0);
    }
}

// The end state proves the order: GO clears the flag and E3 sets it, so a flag of 1 means E3 was
// handled last. On the serial side two equal GO replies in one read still give a box apiece, three
// with the E2.
TEST(ReplyHandler, CoalescedRepliesAreEachHandledInOrder) {
    for (const Edition* e : {&kXrvsetEdition, &kXrvnetEdition}) {
        Rig tcp(*e);
        handleTcpChunk(tcp.session, "GO\r\nE3\r\n");
        EXPECT_EQ(tcp.work.replyErrorFlag, 1);
        ASSERT_EQ(tcp.outcomes.size(), 2u);
        EXPECT_EQ(tcp.outcomes[1], ReplyKind::Error);
        EXPECT_EQ(tcp.notifier.boxes.back().text, "Socket Command");

        Rig serial(*e);
        handleReplyLine(serial.session, "GO\r\nGO\r\nE2\r\n");
        EXPECT_EQ(serial.notifier.boxes.size(), 3u);
        EXPECT_EQ(serial.work.replyErrorFlag, 1);
    }
}

// "GO" alone does nothing until "\r\n" arrives. That second chunk also begins the next line with
// "AD", which must wait although it already matches the short mnemonic, because "T05" turns it
// into a line for the long route.
TEST(ReplyHandler, TcpLineSplitOverTwoReceivesIsHandledOnceComplete) {
    Rig rig(kXrvsetEdition);
    handleTcpChunk(rig.session, "GO");
    EXPECT_TRUE(rig.notifier.boxes.empty());
    EXPECT_TRUE(rig.outcomes.empty());
    handleTcpChunk(rig.session, "\r\nAD");
    ASSERT_EQ(rig.notifier.boxes.size(), 1u);
    handleTcpChunk(rig.session, "T05\r\n");
    EXPECT_EQ(g_parsed, std::vector<std::string>{"long:ADT05\r\n"});
}

// The overlong line shows no box, and its surplus must not run on into the next line. The single
// box therefore belongs to the GO that follows it.
TEST(ReplyHandler, TcpBytesBeyondTheBufferAreDroppedNotCarried) {
    Rig rig(kXrvsetEdition);
    handleTcpChunk(rig.session, std::string(1000, 'G') + "\r\nGO\r\n");
    ASSERT_EQ(rig.notifier.boxes.size(), 1u);
    EXPECT_EQ(rig.notifier.boxes[0].text, "Socket ＯＫ");
}

TEST(ReplyHandler, RoutesFollowTheTablesOrder) {
    Rig rig(kXrvsetEdition);
    handleReplyLine(rig.session, "ADT05\r\n");
    handleReplyLine(rig.session, "ADON\r\n");
    EXPECT_EQ(g_parsed, (std::vector<std::string>{"long:ADT05\r\n", "short:ADON\r\n"}));
    EXPECT_EQ(rig.outcomes, (std::vector<ReplyKind>{ReplyKind::ReadBack, ReplyKind::ReadBack}));
}

// A read-back reply of another length than its layout is refused whole, on every link of both
// programs, with the program's error box; the run under way stops on the flag.
TEST(ReplyHandler, AReadBackReplyThatIsNotWholeIsNotParsedAndSaysSo) {
    struct Case {
        const Edition* edition;
        Handler handler;
        BoxStyle style;
    };
    const Case cases[] = {
        {&kXrvsetEdition, Handler::Serial, boxes::kError},
        {&kXrvsetEdition, Handler::Tcp, boxes::kError},
        {&kXrvnetEdition, Handler::Serial, boxes::kNetError},
        {&kXrvnetEdition, Handler::Tcp, boxes::kNetError},
    };
    for (const Case& c : cases) {
        // These are one short of 5 characters, one over 5, and one short of 4. "ADT5" has exactly
        // the 4 characters the "AD" route asks for, and must still be refused as an "ADT" reply:
        // the mnemonic alone picks the route, and a wrong length does not pass the line on to the
        // next one.
        for (const std::string line : {"ADT5\r\n", "ADT051\r\n", "ADO\r\n"}) {
            SCOPED_TRACE(std::string(c.edition->programName) + " " + line);
            Rig rig(*c.edition);
            if (c.handler == Handler::Serial) {
                handleReplyLine(rig.session, line);
            } else {
                handleTcpChunk(rig.session, line);
            }
            EXPECT_TRUE(g_parsed.empty());
            EXPECT_EQ(rig.outcomes, std::vector<ReplyKind>{ReplyKind::Damaged});
            EXPECT_EQ(rig.work.replyErrorFlag, 1);
            ASSERT_EQ(rig.notifier.boxes.size(), 1u);
            EXPECT_EQ(rig.notifier.boxes[0].style, c.style);
            // The third character tells which route refused the line, and so which item name
            // stands on the second line of the box.
            const std::string item = line[2] == 'T' ? "継続時間" : "表示";
            EXPECT_EQ(rig.notifier.boxes[0].text, std::string(kDamagedReplyText) + "\n" + item);
        }
    }
}

// With slave 5 set, lines from 07 and 31 must change nothing: no box, no outcome, and the watchdog
// keeps both its state and its count. Only the line that begins with 05 counts as the answer, and
// it is matched with the address taken off.
TEST(ReplyHandler, Rs485RepliesFromOtherAddressesAreNotOurs) {
    Rig rig(kXrvsetEdition);
    rig.work.rsControl = 1;
    rig.work.slaveAddress = 5;
    rig.work.replyPending = 1;
    rig.work.replyPendingTicks = 3;
    handleReplyLine(rig.session, "07E3\r\n");
    // The flag is raised by hand so that the GO from slave 31 would be seen clearing it if it were
    // taken.
    rig.work.replyErrorFlag = 1;
    handleReplyLine(rig.session, "31GO\r\n");
    EXPECT_EQ(rig.work.replyPending, 1);
    EXPECT_EQ(rig.work.replyPendingTicks, 3);
    EXPECT_EQ(rig.work.replyErrorFlag, 1);
    EXPECT_TRUE(rig.notifier.boxes.empty());
    EXPECT_TRUE(rig.outcomes.empty());
    handleReplyLine(rig.session, "05GO\r\n");
    EXPECT_EQ(rig.work.replyPending, 0);
    EXPECT_EQ(rig.work.replyPendingTicks, 0);
    ASSERT_EQ(rig.notifier.boxes.size(), 1u);
    EXPECT_EQ(rig.notifier.boxes[0].text, "Success");
}

// A line that answers nothing is no answer: the watchdog goes on, to tell that none came.
TEST(ReplyHandler, ALineThatMatchesNothingLeavesTheWatchdogWaiting) {
    // Here rsControl stays as the reset left it, so "05" is not taken off as an address even
    // though it equals slaveAddress, and the line matches nothing.
    for (const char* line : {"05GO\r\n", "\r\n", "XX\r\n"}) {
        SCOPED_TRACE(line);
        Rig rig(kXrvsetEdition);
        rig.work.slaveAddress = 5;
        rig.work.replyPending = 1;
        handleReplyLine(rig.session, line);
        EXPECT_TRUE(rig.notifier.boxes.empty());
        EXPECT_EQ(rig.work.replyPending, 1);
    }
    Rig rs485(kXrvsetEdition);
    rs485.work.rsControl = 1;
    rs485.work.slaveAddress = 2;
    rs485.work.replyPending = 1;
    handleReplyLine(rs485.session, "02\r\n");  // a bare address
    EXPECT_EQ(rs485.work.replyPending, 1);
}

// The answer to the operator's own command always gets its box; only a line nobody asked for
// may be held back as a repeat, so a chatty peer cannot hide the outcome of a second Set.
TEST(ReplyHandler, TheAnswerToACommandIsNeverHeldBackAsARepeat) {
    struct Case {
        const Edition* edition;
        Handler handler;
        std::string line;
    };
    const Case cases[] = {
        {&kXrvsetEdition, Handler::Serial, "GO\r\n"},
        {&kXrvsetEdition, Handler::Serial, "E3\r\n"},
        {&kXrvsetEdition, Handler::Tcp, "GO\r\n"},
        {&kXrvnetEdition, Handler::Serial, "GO\r\n"},
        {&kXrvnetEdition, Handler::Serial, "MENU\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The same line is tried with an answer due and without one. With replyPending at 1 the
        // box is the outcome of a command and fromLink is false; at 0 the line came unasked and
        // fromLink is true.
        for (const bool answerDue : {true, false}) {
            Rig rig(*c.edition);
            rig.work.replyPending = answerDue ? 1 : 0;
            if (c.handler == Handler::Serial) {
                handleReplyLine(rig.session, c.line);
            } else {
                handleTcpChunk(rig.session, c.line);
            }
            ASSERT_EQ(rig.notifier.boxes.size(), 1u);
            EXPECT_EQ(rig.notifier.boxes[0].fromLink, !answerDue) << answerDue;
        }
    }
}

// With rsControl at 1, XRVSET would expect an address in front of the line. XRVNET must take the
// bare "GO" as its own.
TEST(ReplyHandler, XrvnetHasNoSlaveAddress) {
    Rig rig(kXrvnetEdition);
    rig.work.rsControl = 1;
    handleReplyLine(rig.session, "GO\r\n");
    EXPECT_EQ(rig.notifier.boxes.size(), 1u);
}

// Only a line that is recognised ends the wait, and an error reply does so as well as a success.
TEST(ReplyHandler, TcpRepliesClearTheWatchdogToo) {
    Rig rig(kXrvsetEdition);
    rig.work.replyPending = 1;
    rig.work.replyPendingTicks = 4;
    handleTcpChunk(rig.session, "XYZ\r\n");
    EXPECT_EQ(rig.work.replyPending, 1);  // no answer
    handleTcpChunk(rig.session, "E3\r\n");
    EXPECT_EQ(rig.work.replyPending, 0);
    EXPECT_EQ(rig.work.replyPendingTicks, 0);
}

// The line is stored with its CR LF: 8 + 42 + 2 = 52 bytes fit whole. The long one has 2 + 200 + 2
// = 204 bytes and is cut to 99 in XRVSET and 103 in XRVNET, losing its line end. Even when cut, it
// is still reported as OutputSources.
TEST(ReplyHandler, StatusLineIsKeptWholeWithinItsBuffer) {
    Rig set(kXrvsetEdition), net(kXrvnetEdition);
    const std::string os = "OSI01S03" + std::string(42, 'I') + "\r\n";
    handleReplyLine(set.session, os);
    EXPECT_EQ(set.work.statusReplyLine, os);
    const std::string longLine = "OS" + std::string(200, 'S') + "\r\n";
    handleReplyLine(set.session, longLine);
    EXPECT_EQ(set.work.statusReplyLine, longLine.substr(0, 99));
    handleTcpChunk(net.session, longLine);
    EXPECT_EQ(net.work.statusReplyLine, longLine.substr(0, 103));
    EXPECT_EQ(set.outcomes.back(), ReplyKind::OutputSources);
}

TEST(ReplyHandler, OutputStatusReplyFillsTheLiveStatus) {
    Rig rig(kXrvsetEdition);
    // The two-digit numbers are stored counting from zero: 05 becomes 4 and 32 becomes 31.
    handleTcpChunk(rig.session, "OCD0532\r\n");
    EXPECT_EQ(rig.work.outputStatus[0], 4);
    EXPECT_EQ(rig.work.outputStatus[1], 31);
    EXPECT_EQ(rig.work.outputStatus[2], 2);
    EXPECT_EQ(rig.outcomes.back(), ReplyKind::OutputStatus);
}

}  // namespace
}  // namespace xrv
