/*
 * Checks the translation of Shift JIS codes to the switcher's own codes, and the step from a
 * settings image to the state of a simulated device. The state tests fill an image, pass it
 * through stateFromImage, build a Device on the result and read the values back as reply lines.
 * What is compared is therefore the text a client would get, not the fields of DeviceState. Values
 * that cannot be used leave a warning and the factory setting.
 */
#include <gtest/gtest.h>

#include "switcher/shift_jis.h"
#include "switcher/state_from_image.h"

namespace xrvsim {
namespace {

// An expected 0 means the code has no counterpart. By the usual row arithmetic 0x82A0 gives
// 0x2422: lead byte 0x82 covers rows 0x23 and 0x24, and a trail byte from 0x9F up takes the
// second, at 0x21 + (0xA0 - 0x9F). Two sources may share a result, as 0xFA5C and 0xED40 do.
TEST(ShiftJis, CodesAsTheSwitcherKeepsThem) {
    const std::pair<std::uint16_t, std::uint16_t> cases[] = {
        {0x82A0, 0x2422}, {0x889F, 0x3021}, {0x8140, 0x2121}, {0xFA40, 0x7C71},
        {0xFA49, 0x7C7A}, {0xFA55, 0x7C7C}, {0xFA57, 0x7C7E}, {0xFA5C, 0x7921},
        {0xFC4B, 0x7C6E}, {0x8754, 0x2D35}, {0xED40, 0x7921}, {0xFA4A, 0},
        {0xFA58, 0},      {0xFC4C, 0},      {0xF040, 0},      {0x4142, 0},
    };
    for (const auto& [sjis, jis] : cases) EXPECT_EQ(jisOfShiftJis(sjis), jis) << std::hex << sjis;
}

TEST(ShiftJis, TitlesArePaddedWithFullWidthSpaces) {
    EXPECT_EQ(titleCodesOf(""), std::string(kBlankTitle));
    // A title holds 14 characters of four hex digits, 56 in all: three characters give 12 digits
    // and the padding the other 44.
    EXPECT_EQ(titleCodesOf("\x82\xA0\x81\x40\x82\xA0"),
              "242221212422" + std::string(kBlankTitle.substr(0, 44)));
    EXPECT_FALSE(titleCodesOf("AB"));            // single-byte characters
    EXPECT_FALSE(titleCodesOf("\x82\xA0\x41"));  // odd length
    // 30 bytes are 15 characters, one more than a title holds.
    EXPECT_FALSE(titleCodesOf(std::string(30, '\x88')));
}

TEST(StateFromImage, SettingsImageBecomesTheSwitchersState) {
    xrv::SettingsImage image;
    image.model = 0;
    // Image values count from 0 and most replies from 1, so a stored k is read back as input k +
    // 1.
    for (auto& row : image.sequencePatterns) row.fill(3);
    for (auto& row : image.outputPatterns)
        for (int k = 0; k < 32; ++k) row[k] = k;
    // Values from 32 up go past the 32 inputs of this model into the sequence patterns: 32 reads
    // back as S01, while 31 is still I32.
    image.outputPatterns[3][0] = 32;  // sequence pattern 1 on XRV-A
    image.outputPatterns[3][1] = 31;
    image.sequencePatterns[1][0] = 0;
    image.titles[4].bytes = "\x82\xA0";
    image.titles[5].bytes = "A";  // cannot be sent: kept blank
    image.inputTitlePosition.fill(1);
    image.inputTitlePosition[0] = 0;
    image.titleFineTop = 15;
    image.alarmDuration = 98;
    image.calendarRange = 7;
    image.passwordNumber = "012345";
    for (int k = 0; k < 32; ++k) image.alarmInputChannel[k] = 31 - k;

    std::vector<std::string> warnings;
    const DeviceState state =
        stateFromImage(image, *modelNamed("A"), /*titlePositionTop=*/0, warnings);
    ManualClock clock;
    Device d(*modelNamed("A"), clock, state);
    EXPECT_EQ(d.handleLine("ROP03\r\n"),
              "OP03S01I32I03I04I05I06I07I08I09I10I11I12I13I14I15I16\r\n");
    // Row 1 of the image is pattern 02 here, whereas output pattern row 3 is read back as 03.
    EXPECT_EQ(d.handleLine("RSP02\r\n").substr(0, 10), "SP02000303");
    EXPECT_EQ(d.handleLine("RCT05\r\n"),
              "CT052422" + std::string(kBlankTitle.substr(0, 52)) + "\r\n");
    EXPECT_EQ(d.handleLine("RCT06\r\n"), "CT06" + std::string(kBlankTitle) + "\r\n");
    EXPECT_EQ(d.handleLine("RCTPI\r\n"), "CTPIT" + std::string(31, 'B') + "\r\n");
    EXPECT_EQ(d.handleLine("RCTAT\r\n"), "CTAT16\r\n");
    EXPECT_EQ(d.handleLine("RADT\r\n"), "ADT99\r\n");
    EXPECT_EQ(d.handleLine("RTSDR\r\n"), "TSDR8\r\n");
    EXPECT_EQ(d.handleLine("RPN\r\n"), "PN012345\r\n");
    EXPECT_EQ(d.handleLine("RAIN\r\n").substr(0, 7), "AIN3231");
    // ASSERT stops the test here, since warnings[0] must not be read from an empty list.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("input 6"), std::string::npos);
}

TEST(StateFromImage, OutOfRangeValuesKeepTheFactoryState) {
    xrv::SettingsImage image;  // zero-filled: every sequence pattern all SKIP
    image.titleFineTop = 16;
    image.alarmInputChannel[0] = 32;  // channel 33 on XRV-A
    image.outputPatterns[1][0] = 96;  // beyond the last sequence pattern
    image.passwordNumber = "12345";
    std::vector<std::string> warnings;
    ManualClock clock;
    Device d(*modelNamed("A"), clock, stateFromImage(image, *modelNamed("A"), 0, warnings));
    EXPECT_EQ(d.handleLine("RCTAT\r\n"), "CTAT08\r\n");
    // The refused channel falls back to 01, and the zero stored for the second input also reads as
    // 01.
    EXPECT_EQ(d.handleLine("RAIN\r\n").substr(0, 7), "AIN0101");
    EXPECT_EQ(d.handleLine("ROP01\r\n").substr(0, 7), "OP01I01");
    EXPECT_EQ(d.handleLine("RSP01\r\n").substr(0, 8), "SP010303");
    EXPECT_EQ(d.handleLine("RPN\r\n"), "PN730526\r\n");
    EXPECT_FALSE(warnings.empty());
}

}  // namespace
}  // namespace xrvsim
