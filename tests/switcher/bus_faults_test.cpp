/*
 * Drives the simulated switcher's line handling without sockets or processes: command lines go
 * into a Bus or a Unit as strings, and the answer is compared byte by byte, line end included. A
 * FaultPlan moved into a Unit picks by line number or mnemonic which answers are withheld,
 * replaced or added to, so the order of the lines within a test matters. The later tests take the
 * parsers of the fault options, the line splitter and the log masking on their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "switcher/fault_plan.h"
#include "switcher/line_splitter.h"
#include "switcher/log_text.h"
#include "switcher/unit.h"

namespace xrvsim {
namespace {

struct Fixture : ::testing::Test {
    // As a fixture member it outlives the buses and units that the test bodies create on it.
    ManualClock clock;
    std::unique_ptr<Unit> unit(FaultPlan plan = {}, std::optional<int> address = {}) {
        return std::make_unique<Unit>(std::make_unique<Device>(*modelNamed("A"), clock),
                                      std::move(plan), address);
    }
};

TEST_F(Fixture, AddressedBusAnswersOnlyForItsUnitsWithTheAddressInFront) {
    Bus bus(true);
    bus.add(unit({}, 5));
    bus.add(unit({}, 12));
    auto reply = [&](std::string_view line) {
        // No value means that no unit took the line; "(none)" keeps that apart from an empty
        // answer.
        auto out = bus.handleLine(line);
        return out ? out->bytes : std::string("(none)");
    };
    EXPECT_EQ(reply("12ADT20\r\n"), "12GO\r\n");
    EXPECT_EQ(reply("05RADT\r\n"), "05ADT10\r\n");
    EXPECT_EQ(reply("12RADT\r\n"), "12ADT20\r\n");
    EXPECT_EQ(reply("07RADT\r\n"), "(none)");
    EXPECT_EQ(reply("RADT\r\n"), "(none)");
    EXPECT_EQ(reply("05XYZ\r\n"), "05E3\r\n");
    // The index follows the order of adding, not the address, so unit 0 is address 05. 05RADT and
    // 05XYZ make the 2: an unknown command counts too, while lines for other addresses or without
    // one do not.
    EXPECT_EQ(bus.unit(0).linesSeen(), 2);
}

TEST_F(Fixture, PlainBusTakesEveryLineAndNoAddress) {
    Bus bus(false);
    bus.add(unit());
    EXPECT_EQ(bus.handleLine("RADT\r\n")->bytes, "ADT10\r\n");
    // A plain bus does not strip the digits, so the line starts with no known command and gets E3.
    EXPECT_EQ(bus.handleLine("05RADT\r\n")->bytes, "E3\r\n");
}

TEST_F(Fixture, InjectedFaultsReplaceTheAnswerAndTheCommandIsNotCarriedOut) {
    FaultPlan plan;
    plan.silentAt(2);
    plan.replyAt(3, "E1");
    plan.replyFor("RADT", "E0");
    plan.replyAt(4, "MENU");
    plan.hangupAt(6);
    plan.silentFor("RPN");
    auto u = unit(std::move(plan));
    struct Step {
        const char* line;
        Outcome::Kind kind;
        const char* bytes;
    };
    const Step steps[] = {
        {"ADT20\r\n", Outcome::Kind::Reply, "GO\r\n"},
        {"ADT30\r\n", Outcome::Kind::Silent, ""},  // line 2: silent, not carried out
        {"ADT40\r\n", Outcome::Kind::Reply, "E1\r\n"},
        {"ADT50\r\n", Outcome::Kind::Reply, "MENU\r\n"},
        {"RADT\r\n", Outcome::Kind::Reply, "E0\r\n"},
        {"RAD\r\n", Outcome::Kind::Hangup, ""},
        {"RPN\r\n", Outcome::Kind::Silent, ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.line);
        const Outcome out = u->handleLine(s.line);
        EXPECT_EQ(out.kind, s.kind);
        EXPECT_EQ(out.bytes, s.bytes);
    }
    EXPECT_EQ(u->device().state().alarmDuration, 20);
}

// Faults that break the one-answer-per-line accounting: the line is still carried out.
TEST_F(Fixture, ExtraStrayAndReplacedAnswersLeaveInOneWriteWithTheAddressOnEachLine) {
    FaultPlan plan;
    plan.extraAt(1);
    plan.strayBefore(2, "GO");
    plan.replyAt(3, "");
    plan.replyAt(4, "XX");
    Bus bus(true);
    bus.add(unit(std::move(plan), 2));
    EXPECT_EQ(bus.handleLine("02ADT20\r\n")->bytes, "02GO\r\n02GO\r\n");
    EXPECT_EQ(bus.handleLine("02RADT\r\n")->bytes, "02GO\r\n02ADT20\r\n");
    EXPECT_EQ(bus.handleLine("02RAD\r\n")->bytes, "02\r\n");
    EXPECT_EQ(bus.handleLine("02ADT30\r\n")->bytes, "02XX\r\n");
    EXPECT_EQ(bus.unit(0).device().state().alarmDuration, 20);  // the replaced line is not carried out
}

TEST(FaultPlan, LineTextsTakePrintableAsciiOnly) {
    const auto rule = parseLineText("10=ADT0Z");
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->line, 10);
    EXPECT_EQ(rule->value, "ADT0Z");
    // Nothing after the equals sign is a valid rule with an empty text; a missing or zero line
    // number is not.
    ASSERT_TRUE(parseLineText("3="));
    EXPECT_EQ(parseLineText("3=")->value, "");
    for (const char* bad : {"0=GO", "x=GO", "GO", "=GO", "1=G\rO", "1=G\nO"})
        EXPECT_FALSE(parseLineText(bad)) << bad;
    EXPECT_FALSE(parseLineText("1=" + std::string(401, 'A')));
}

TEST(FaultPlan, CoalescingHoldsTheChosenReplies) {
    FaultPlan pairs;
    pairs.coalesceAll();
    FaultPlan one;
    one.coalesceAt(3);
    for (int line = 1; line <= 6; ++line) {
        // With coalesceAll the odd replies wait for the next one, so 1 leaves with 2, 3 with 4 and
        // 5 with 6.
        EXPECT_EQ(pairs.decide(line, "RAD").holdForNext, line % 2 == 1) << line;
        EXPECT_EQ(one.decide(line, "RAD").holdForNext, line == 3) << line;
    }
}

TEST(FaultPlan, OptionValuesAreParsedStrictly) {
    // The flag says what stands before the equals sign: true for a line number, false for a
    // mnemonic. The list holds the replies allowed, so RCTI=E3 fails against kStateReplies
    // although E3 is a valid error reply.
    auto rule = parseFaultOption("12=E3", true, kErrorReplies);
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->line, 12);
    EXPECT_EQ(rule->value, "E3");
    rule = parseFaultOption("RCTI=MENU", false, kStateReplies);
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->mnemonic, "RCTI");
    for (const char* bad : {"12=E4", "0=E3", "x=E3", "12", "=E3", "12=e3", "-1=E0"})
        EXPECT_FALSE(parseFaultOption(bad, true, kErrorReplies)) << bad;
    for (const char* bad : {"rcti=GN", "RCTI=E3", "TOOLONG=GN", "=GN"})
        EXPECT_FALSE(parseFaultOption(bad, false, kStateReplies)) << bad;
}

TEST(LineSplitter, SplitsAtEveryLineFeedAndAcrossPieces) {
    LineSplitter splitter;
    std::vector<std::string> lines;
    auto onLine = [&](std::string_view l) { lines.emplace_back(l); };
    auto onOverlong = [](std::string_view) { FAIL(); };
    splitter.feed("RAD\r\nRA", onLine, onOverlong);
    // A CR alone ends nothing: "RADT\r" stays partial until its LF arrives in the next piece.
    splitter.feed("DT\r", onLine, onOverlong);
    EXPECT_TRUE(splitter.partial());
    splitter.feed("\nROS\r\n", onLine, onOverlong);
    EXPECT_EQ(lines, (std::vector<std::string>{"RAD\r\n", "RADT\r\n", "ROS\r\n"}));
    EXPECT_FALSE(splitter.partial());
}

TEST(LineSplitter, OverlongRunIsReportedOnceAndDroppedToItsLineEnd) {
    LineSplitter splitter;
    std::vector<std::string> lines;
    std::vector<std::string> overlong;
    auto onLine = [&](std::string_view l) { lines.emplace_back(l); };
    auto onOverlong = [&](std::string_view head) { overlong.emplace_back(head); };

    // The longest command there is, with its address, still passes.
    const std::string longest = "05AOS" + std::string(384, 'N') + "\r\n";
    // 5 + 384 + 2 = 391 bytes, so this line fills the limit exactly.
    ASSERT_EQ(longest.size(), kMaxLineBytes);
    splitter.feed(longest, onLine, onOverlong);
    EXPECT_EQ(lines.size(), 1u);

    // These 5002 bytes hold no LF. The callback gets the first 391 once, address included, and the
    // splitter then discards input across feeds until the next LF.
    splitter.feed("07" + std::string(5000, 'X'), onLine, onOverlong);
    EXPECT_EQ(overlong.size(), 1u);
    EXPECT_EQ(overlong[0].substr(0, 2), "07");
    EXPECT_EQ(overlong[0].size(), kMaxLineBytes);
    splitter.feed(std::string(5000, 'X') + "\r\nRAD\r\n", onLine, onOverlong);
    EXPECT_EQ(overlong.size(), 1u);
    EXPECT_EQ(lines.back(), "RAD\r\n");  // the tail of the long run never prefixes a line
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(Fixture, OverlongRunGetsCommandErrorFromTheAddressedUnit) {
    Bus bus(true);
    bus.add(unit({}, 7));
    // The address digits alone decide who answers: 07 is on the bus, 08 is not and stays
    // unanswered.
    EXPECT_EQ(bus.handleOverlong("07" + std::string(389, 'A'))->bytes, "07E3\r\n");
    EXPECT_FALSE(bus.handleOverlong("08" + std::string(389, 'A')));
}

TEST(LogText, PasswordDigitsAreMaskedAndControlBytesShown) {
    // Each digit becomes one star, so a password of the wrong length is hidden as well.
    EXPECT_EQ(logText("PN730526\r\n"), "PN******\\r\\n");
    EXPECT_EQ(logText("05PN012345\r\n"), "05PN******\\r\\n");
    EXPECT_EQ(logText("PN12\r\n"), "PN**\\r\\n");
    EXPECT_EQ(logText("RPN\r\n"), "RPN\\r\\n");
    // A backslash in the data is doubled, so that it cannot be taken for the start of an escape.
    EXPECT_EQ(logText("AD\x01\xFF\\"), "AD\\x01\\xFF\\\\");
}

}  // namespace
}  // namespace xrvsim
