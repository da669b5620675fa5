/*
 * Feeds reply lines of the switcher to a program and checks which settings and working values they
 * change. Most tests go through Program::reply, which picks a parser by the line's prefix and
 * drops a damaged read-back reply whole; a few call a Parse function directly to see where the
 * parser itself stops. Tests build their own Program, so an expected value in an entry that no
 * line reached is the default it started with. Numbers on the wire count from one and are mostly
 * stored one lower, but sequence patterns keep the wire number, where 0 is also a value.
 */
#include <gtest/gtest.h>

#include "catalogue/alarms.h"
#include "catalogue/calendar.h"
#include "catalogue/patterns.h"
#include "catalogue/routes.h"
#include "catalogue/titles.h"
#include "tests/catalogue/fixture.h"

namespace xrv::testing {
namespace {

// `input` is the one-based number on the wire, so 7 fills titles[6]. A whole title has 14 codes of
// four hex digits; the helper does not check the count, the caller must supply them all.
std::string ct(int input, std::string codes) {
    return "CT" + twoDigits(input) + codes + "\r\n";
}

TEST(Routing, TableOrderLetsTheLongerMnemonicWin) {
    const auto routes = replyRoutes();
    // ADT has to stand before AD, and CTI, CTO, CTPI, CTAB and CTAT before CT: a search that takes
    // the first matching prefix would otherwise stop at the shorter one.
    const std::vector<std::string_view> expected = {
        "SP",  "OP", "CTI", "CTO", "CTPI", "TSDR", "TSDS", "TSI", "TSO",  "ABO",  "ADT", "AD",
        "AIP", "AR", "AIN", "AOM", "AOS",  "PM",   "PN",   "PO",  "CTAB", "CTAT", "CT"};
    // Must end the test on a mismatch, because the loop below indexes both lists by the same k.
    ASSERT_EQ(routes.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(routes[k].prefix, expected[k]);
}

TEST(Routing, AdtGoesToTheDurationAndAdToTheDisplay) {
    Program p;
    p.reply("ADT05\r\n");
    EXPECT_EQ(p.image.alarmDuration, 4);
    EXPECT_EQ(p.image.alarmDisplay, 1);
    p.reply("ADOF\r\n");
    EXPECT_EQ(p.image.alarmDisplay, 0);
    EXPECT_EQ(p.image.alarmDuration, 4);
}

TEST(Routing, CtFinePositionsAndTitlesAreTellApart) {
    Program p;
    p.reply("CTAT07\r\n");
    EXPECT_EQ(p.image.titleFineTop, 6);
    EXPECT_TRUE(p.image.titles[6].empty());
    p.reply("CTAB16\r\n");
    EXPECT_EQ(p.image.titleFineBottom, 15);
    // 2422 is the JIS code of one hiragana letter, stored as Shift-JIS 82 A0. The 13 codes 2121
    // after it are full-width spaces and do not reach the stored title.
    p.reply(ct(7, "2422" + repeat("2121", 13)));
    EXPECT_EQ(p.image.titles[6].bytes, "\x82\xA0");
    EXPECT_EQ(p.image.titleFineTop, 6);
    p.reply("CTIF" + repeat("N", 31) + "\r\n");
    EXPECT_EQ(p.image.inputTitleDisplay[0], 0);
    p.reply("CTPIT" + repeat("B", 31) + "\r\n");
    EXPECT_EQ(p.image.inputTitlePosition[0], 0);
    EXPECT_EQ(p.image.inputTitlePosition[1], 1);
    EXPECT_EQ(p.work.modified, 0);
}

TEST(Routing, ShortAndFullPatternReplies) {
    Program p;
    p.reply("OP05\r\n");
    EXPECT_EQ(p.work.currentPattern, 5);
    p.reply("OPFR\r\n");
    EXPECT_EQ(p.work.currentPattern, 0);
    p.reply("OP03S01I32" + repeat("I01", 14) + "\r\n");
    EXPECT_EQ(p.image.outputPatterns[3][0], 32);
    EXPECT_EQ(p.image.outputPatterns[3][1], 31);
    EXPECT_EQ(p.image.outputPatterns[3][15], 0);
    p.reply("OP00I05" + repeat("I01", 15) + "\r\n");  // 00 fills the "Free" row
    EXPECT_EQ(p.image.outputPatterns[0][0], 4);
    EXPECT_EQ(p.work.currentPattern, 0);
}

// The handler hands on whole replies only; the parsers still never read beyond their line.
TEST(Parsers, ASequenceParserWritesWhatAShortLineHoldsAndNoMore) {
    Program p;
    // Called directly, since the line is far too short to pass as a whole reply. 02 selects row 1,
    // then 00, 03, 04 and 05 fill entries 0 to 3.
    ParseSequencePattern(p.session, "SP0200030405\r\n");
    EXPECT_EQ(p.image.sequencePatterns[1][0], 0);
    EXPECT_EQ(p.image.sequencePatterns[1][1], 3);
    EXPECT_EQ(p.image.sequencePatterns[1][3], 5);
    EXPECT_EQ(p.image.sequencePatterns[1][4], 3);  // beyond the line: kept
}

TEST(Parsers, AParserGivenALineLongerThanTheModelStopsAtTheModel) {
    // Model 0 has 32 inputs while the tables have room for more, so index 31 is the last entry a
    // line may change and index 32 must keep its default.
    Program p(kXrvsetEdition, 0);
    ParseSequencePattern(p.session, "SP01" + repeat("07", 64) + "\r\n");
    EXPECT_EQ(p.image.sequencePatterns[0][31], 7);
    EXPECT_EQ(p.image.sequencePatterns[0][32], 3);
    ParseInputTitleDisplay(p.session, "CTI" + repeat("F", 64) + "\r\n");
    EXPECT_EQ(p.image.inputTitleDisplay[31], 0);
    EXPECT_EQ(p.image.inputTitleDisplay[32], 1);
    ParseAlarmOutputs(p.session, "AOM" + repeat("FNNN", 64) + "\r\n");
    EXPECT_EQ(p.image.alarmOutputs[31][0], 0);
    EXPECT_EQ(p.image.alarmOutputs[32][0], 1);
    // Outputs are bounded by their own count: 16 of the 40 letters are taken.
    ParseOutputTitleDisplay(p.session, "CTO" + repeat("F", 40) + "\r\n");
    EXPECT_EQ(p.image.outputTitleDisplay[15], 0);
    EXPECT_EQ(p.image.outputTitleDisplay[16], 1);
}

TEST(Parsers, RepliesNamingRowsOutsideTheTablesAreIgnored) {
    Program p;
    const SettingsImage before = p.image;
    const WorkingValues work = p.work;
    for (const std::string& line :
         std::vector<std::string>{"SP65" + repeat("03", 32) + "\r\n",
                                  "SP00" + repeat("03", 32) + "\r\n",
                                  "OP65" + repeat("I01", 16) + "\r\n", "OP99\r\n",
                                  "OPX1" + repeat("I01", 16) + "\r\n", ct(65, repeat("2422", 14)),
                                  ct(0, repeat("2422", 14)), "SPX1" + repeat("03", 32) + "\r\n"}) {
        SCOPED_TRACE(line);
        p.reply(line);
    }
    EXPECT_EQ(p.image, before);
    // The short form OP99 would show here and not in the image, so comparing images alone would
    // miss it.
    EXPECT_EQ(p.work.currentPattern, work.currentPattern);
}

// A reply with one field out of its range or form is damaged as a whole: nothing of it is taken,
// not even its good fields.
TEST(Parsers, AReplyWithAFieldOutsideItsRangeOrFormIsTakenNotAtAll) {
    Program p(kXrvsetEdition, 0);
    const SettingsImage before = p.image;
    for (const std::string& line : std::vector<std::string>{
             "ADT00\r\n", "ADTx5\r\n", "CTAT00\r\n", "CTAT17\r\n", "TSDR9\r\n", "TSDR0\r\n",
             // An input beyond XRV-A, SP00, a non-digit, a foreign letter; the rest are good.
             "OP01I33" + repeat("I02", 15) + "\r\n", "OP01S00" + repeat("I02", 15) + "\r\n",
             "OP01IA1" + repeat("I02", 15) + "\r\n", "OP01Q17" + repeat("I02", 15) + "\r\n",
             "SP01x1" + repeat("05", 31) + "\r\n", "PN12a456\r\n", "PN1234\r\n",
             "AIN33" + repeat("03", 31) + "\r\n", "AIN00\r\n"}) {
        SCOPED_TRACE(line);
        p.reply(line);
        // Compared after each line, so that the trace names the line that wrote something.
        EXPECT_EQ(p.image, before);
    }
    // The highest range and a password with a leading zero are still taken, which shows that the
    // refusals above come from the fields and not from the item.
    p.reply("TSDR8\r\n");
    EXPECT_EQ(p.image.calendarRange, 7);
    p.reply("PN012345\r\n");
    EXPECT_EQ(p.image.passwordNumber, "012345");
}

TEST(Parsers, AlarmInputsAreOneBasedAndReadAsFarAsTheLineHolds) {
    Program p(kXrvsetEdition, 1);
    p.reply("AIN" + repeat("03", 32) + "\r\n");
    for (int n = 0; n < 32; ++n) EXPECT_EQ(p.image.alarmInputChannel[n], 2);
    // Nine fields, 48 and then 03 to 10, fill entries 0 to 8. Entry 9 keeps the 2 left by the line
    // before.
    p.reply("AIN48" + numbers(3, 10) + "\r\n");
    EXPECT_EQ(p.image.alarmInputChannel[0], 47);
    EXPECT_EQ(p.image.alarmInputChannel[1], 2);
    EXPECT_EQ(p.image.alarmInputChannel[8], 9);
    EXPECT_EQ(p.image.alarmInputChannel[9], 2);
    p.reply("AIN49\r\n");  // beyond XRV-B
    EXPECT_EQ(p.image.alarmInputChannel[0], 47);
}

TEST(Parsers, SingleLetterItems) {
    Program p;
    struct Case {
        std::string line;
        std::int32_t SettingsImage::*field;
        int expected;
    };
    // The lines run in this order on one Program. ABOON has to follow ABOOF, because the check
    // after the loop expects the buzzer still on.
    const Case cases[] = {
        {"AIPB\r\n", &SettingsImage::alarmPolarity, 1},
        {"AIPM\r\n", &SettingsImage::alarmPolarity, 0},
        {"ABOOF\r\n", &SettingsImage::alarmBuzzer, 0},
        {"ABOON\r\n", &SettingsImage::alarmBuzzer, 1},
        {"AROF\r\n", &SettingsImage::alarmReturn, 0},
        {"POON\r\n", &SettingsImage::operationLock, 1},
        {"POOF\r\n", &SettingsImage::operationLock, 0},
        {"PMON\r\n", &SettingsImage::menuLock, 1},
        {"TSDSS\r\n", &SettingsImage::calendarSize, 1},
        {"TSDSN\r\n", &SettingsImage::calendarSize, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        p.reply(c.line);
        EXPECT_EQ(p.image.*c.field, c.expected);
    }
    // Too short to hold the letter: nothing is taken.
    p.reply("ABO\r\n");
    EXPECT_EQ(p.image.alarmBuzzer, 1);
    EXPECT_EQ(p.work.modified, 0);
}

TEST(Parsers, TitlePositionFollowsTheEditionsNumbering) {
    // The same letters are stored the other way round: T is 0 and B is 1 for XRVSET, T is 1 and B
    // is 0 for XRVNET.
    Program set(kXrvsetEdition), net(kXrvnetEdition);
    const std::string line = "CTPIT" + repeat("B", 31) + "\r\n";
    set.reply(line);
    net.reply(line);
    EXPECT_EQ(set.image.inputTitlePosition[0], 0);
    EXPECT_EQ(set.image.inputTitlePosition[1], 1);
    EXPECT_EQ(net.image.inputTitlePosition[0], 1);
    EXPECT_EQ(net.image.inputTitlePosition[1], 0);
}

TEST(Parsers, CalendarAndTerminalFlags) {
    Program p(kXrvsetEdition, 2);
    p.reply("TSI" + repeat("N", 63) + "F\r\n");
    EXPECT_EQ(p.image.inputCalendarDisplay[63], 0);
    EXPECT_EQ(p.image.inputCalendarDisplay[62], 1);
    ParseOutputCalendarDisplay(p.session, "TSOFNF\r\n");  // shorter than 16 letters
    EXPECT_EQ(p.image.outputCalendarDisplay[0], 0);
    EXPECT_EQ(p.image.outputCalendarDisplay[2], 0);
    EXPECT_EQ(p.image.outputCalendarDisplay[3], 1);
    // The letters run on across rows of six: FFFFFN fills the first row, and the last two N start
    // the second, whose other four entries stay as they were.
    ParseAlarmTerminals(p.session, "AOSFFFFFNNN\r\n");
    EXPECT_EQ(p.image.alarmTerminals[0], (std::array<std::int32_t, 6>{0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(p.image.alarmTerminals[1], (std::array<std::int32_t, 6>{1, 1, 0, 0, 0, 0}));
}

// Unlike the read-back replies above, this one is taken field by field, so a bad field does not
// cost the good ones.
TEST(Parsers, OutputStatusReplyIsOneBased) {
    Program p;
    p.reply("OCD05" + numbers(2, 16) + "\r\n");
    EXPECT_EQ(p.work.outputStatus[0], 4);
    EXPECT_EQ(p.work.outputStatus[15], 15);
    // 00 names no input, so output 0 keeps the 4 from the line before.
    p.reply("OCD00\r\n");
    EXPECT_EQ(p.work.outputStatus[0], 4);
    // One unreadable field leaves its own output alone, not the ones after it.
    std::string allOnInput1;
    // Puts every output on input 1, stored as 0, so that the output skipped by xx can be told from
    // one that was written.
    for (int k = 0; k < 16; ++k) allOnInput1 += "01";
    p.reply("OCD" + allOnInput1 + "\r\n");
    p.reply("OCD07xx" + numbers(3, 16) + "\r\n");
    EXPECT_EQ(p.work.outputStatus[0], 6);
    EXPECT_EQ(p.work.outputStatus[1], 0);
    EXPECT_EQ(p.work.outputStatus[2], 2);
    EXPECT_EQ(p.work.outputStatus[15], 15);
}

}  // namespace
}  // namespace xrv::testing
