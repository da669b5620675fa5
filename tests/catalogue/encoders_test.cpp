/*
 * Checks the encoders that turn a settings image into the command lines sent to the switcher. Two
 * tables drive most of it: one pairs a change to the default image with the exact line expected,
 * the other with text the refusal must contain. For each row a test builds a fresh Program,
 * applies the change, calls the encoder and compares the result. The remaining tests pin line
 * lengths per model, the two editions' opposite numbering of title positions, and two refusals
 * that depend on the edition or the model.
 */
#include <gtest/gtest.h>

#include <functional>

#include "catalogue/alarms.h"
#include "catalogue/calendar.h"
#include "catalogue/password.h"
#include "catalogue/patterns.h"
#include "catalogue/titles.h"
#include "tests/catalogue/fixture.h"

namespace xrv::testing {
namespace {

// One row of the byte-for-byte table. `setup` edits an image that already holds the defaults for
// `model` and `edition`, so a row states only what differs from them; `encode` wraps the call
// because the encoders take different arguments.
struct LineCase {
    const char* name;
    int model;
    const Edition* edition;
    std::function<void(SettingsImage&)> setup;
    std::function<Encoded(const SettingsImage&, const Edition&)> encode;
    // The whole line, CR LF included, since it is compared for equality.
    std::string expected;
};

const Edition* const kSet = &kXrvsetEdition;
const Edition* const kNet = &kXrvnetEdition;

// For rows that send the defaults unchanged, or whose encoder takes its value as an argument.
void none(SettingsImage&) {}

// Image indexes and most stored values count from 0 while the line counts from 1: titles[4] goes
// out as CT05 and a stored duration of 98 as ADT99. Exceptions are memory patterns, where row 1 is
// OP01 because row 0 belongs to output switching, and year, hour, minute and second, which are
// sent as they are. Month and day arguments do count from 0, so SendMonth(11) gives DSM12.
std::vector<LineCase> lineCases() {
    // The default time is 3 for each input and model 0 has 32 inputs, so the line holds 32 times
    // "03".
    const std::string seq32 = "SP01" + repeat("03", 32) + "\r\n";
    // Where a line has one entry per input, the repeat counts follow the model: 32 for model 0, 48
    // for model 1 and 64 for model 2. Lines per output keep 16 entries and AIN keeps 32
    // connectors. In the per-input alarm lines each input takes a group of letters, four in AOM
    // and six in AOS, so setting alarmOutputs[0][1] turns only the first group from NFFF into
    // NNFF.
    return {
        {"sequence XRV-A default", 0, kSet, none,
         [](auto& i, auto&) { return SendSequencePattern(i, 0); }, seq32},
        {"sequence XRV-B pattern 64 with a SKIP", 1, kSet,
         [](SettingsImage& i) { i.sequencePatterns[63][47] = 0; },
         [](auto& i, auto&) { return SendSequencePattern(i, 63); },
         "SP64" + repeat("03", 47) + "00\r\n"},
        {"sequence XRV-C times 1 and 99", 2, kSet,
         [](SettingsImage& i) {
             // The smallest and largest sendable times, placed at the first and last input: "01",
             // then 62 untouched "03", then "99" make up the 64 entries. Index 9 is pattern 10,
             // hence SP10.
             i.sequencePatterns[9][0] = 1;
             i.sequencePatterns[9][63] = 99;
         },
         [](auto& i, auto&) { return SendSequencePattern(i, 9); },
         "SP1001" + repeat("03", 62) + "99\r\n"},
        {"memory pattern default", 0, kSet, none,
         [](auto& i, auto&) { return SendMemoryPattern(i, 1); },
         "OP01I01I02I03I04I05I06I07I08I09I10I11I12I13I14I15I16\r\n"},
        {"memory pattern XRV-A sequence source", 0, kSet,
         [](SettingsImage& i) {
             // Sources below the model's input count are inputs and the rest are sequences. With
             // 32 inputs, 31 is I32, 32 is S01 (32 - 32 + 1) and 95 is S64 (95 - 32 + 1), so the
             // three values cover both sides of the boundary and the top end.
             i.outputPatterns[3][0] = 32;
             i.outputPatterns[3][1] = 31;
             i.outputPatterns[3][15] = 95;
         },
         [](auto& i, auto&) { return SendMemoryPattern(i, 3); },
         "OP03S01I32I03I04I05I06I07I08I09I10I11I12I13I14I15S64\r\n"},
        {"memory pattern XRV-C same values are inputs", 2, kSet,
         [](SettingsImage& i) {
             // With 64 inputs the same two numbers stay below the boundary: 32 is I33 and 31 is
             // I32. An encoder with a fixed boundary of 32 would pass the row above and fail here.
             i.outputPatterns[3][0] = 32;
             i.outputPatterns[3][1] = 31;
         },
         [](auto& i, auto&) { return SendMemoryPattern(i, 3); },
         "OP03I33I32I03I04I05I06I07I08I09I10I11I12I13I14I15I16\r\n"},
        {"output switching uses row 0", 0, kSet,
         [](SettingsImage& i) {
             // Rows 0 and 1 get different values at the same output to show which one is read. 40
             // gives S09 (40 - 32 + 1); reading row 1 would give I08 instead.
             i.outputPatterns[0][4] = 40;
             i.outputPatterns[1][4] = 7;
         },
         [](auto& i, auto&) { return SendOutputSwitching(i); },
         "OSI01I02I03I04S09I06I07I08I09I10I11I12I13I14I15I16\r\n"},
        {"recall Free", 0, kSet, none, [](auto&, auto&) { return SendPatternRecall(0); },
         "OPFR\r\n"},
        {"recall 07", 0, kSet, none, [](auto&, auto&) { return SendPatternRecall(7); }, "OP07\r\n"},
        {"recall 64", 0, kSet, none, [](auto&, auto&) { return SendPatternRecall(64); },
         "OP64\r\n"},
        {"CTI XRV-B input 3 off", 1, kSet, [](SettingsImage& i) { i.inputTitleDisplay[2] = 0; },
         [](auto& i, auto&) { return SendInputTitleDisplay(i); },
         "CTINNF" + repeat("N", 45) + "\r\n"},
        {"CTI XRV-A", 0, kSet, none, [](auto& i, auto&) { return SendInputTitleDisplay(i); },
         "CTI" + repeat("N", 32) + "\r\n"},
        {"CTI XRV-C", 2, kSet, none, [](auto& i, auto&) { return SendInputTitleDisplay(i); },
         "CTI" + repeat("N", 64) + "\r\n"},
        {"CTO outputs 1 and 16 off", 0, kSet,
         [](SettingsImage& i) { i.outputTitleDisplay[0] = i.outputTitleDisplay[15] = 0; },
         [](auto& i, auto&) { return SendOutputTitleDisplay(i); },
         "CTOF" + repeat("N", 14) + "F\r\n"},
        {"CTPI XRVSET 31 top, input 32 bottom", 0, kSet,
         [](SettingsImage& i) {
             // 0 is top for XRVSET. The loop stops short of input 32, which keeps its default of
             // bottom and so gives the single B at the end.
             for (int k = 0; k < 31; ++k) i.inputTitlePosition[k] = 0;
         },
         [](auto& i, auto& e) { return SendTitlePosition(i, e); },
         "CTPI" + repeat("T", 31) + "B\r\n"},
        {"CTPI XRVNET default is top", 1, kNet, none,
         [](auto& i, auto& e) { return SendTitlePosition(i, e); },
         "CTPI" + repeat("T", 48) + "\r\n"},
        {"CTPI XRVSET default is bottom", 2, kSet, none,
         [](auto& i, auto& e) { return SendTitlePosition(i, e); },
         "CTPI" + repeat("B", 64) + "\r\n"},
        {"CTAT 0", 0, kSet, [](SettingsImage& i) { i.titleFineTop = 0; },
         [](auto& i, auto&) { return SendTitleFineTop(i); }, "CTAT01\r\n"},
        {"CTAB 15", 0, kSet, [](SettingsImage& i) { i.titleFineBottom = 15; },
         [](auto& i, auto&) { return SendTitleFineBottom(i); }, "CTAB16\r\n"},
        {"empty title", 0, kSet, none, [](auto& i, auto& e) { return SendTitle(i, e, 0); },
         "CT01" + repeat("2121", 14) + "\r\n"},
        {"title あ on input 5", 0, kSet, [](SettingsImage& i) { i.titles[4].bytes = "\x82\xA0"; },
         [](auto& i, auto& e) { return SendTitle(i, e, 4); },
         "CT052422" + repeat("2121", 13) + "\r\n"},
        {"XRVSET one-space title", 0, kSet, [](SettingsImage& i) { i.titles[63].bytes = " "; },
         [](auto& i, auto& e) { return SendTitle(i, e, 63); },
         "CT64" + repeat("2121", 14) + "\r\n"},
        {"DSY 2005", 0, kSet, none, [](auto&, auto&) { return SendYear(5); }, "DSY05\r\n"},
        {"DSY 2099", 0, kSet, none, [](auto&, auto&) { return SendYear(99); }, "DSY99\r\n"},
        {"DSY 2000", 0, kSet, none, [](auto&, auto&) { return SendYear(0); }, "DSY00\r\n"},
        {"DSM 1", 0, kSet, none, [](auto&, auto&) { return SendMonth(0); }, "DSM01\r\n"},
        {"DSM 12", 0, kSet, none, [](auto&, auto&) { return SendMonth(11); }, "DSM12\r\n"},
        {"DSD 31", 0, kSet, none, [](auto&, auto&) { return SendDay(30); }, "DSD31\r\n"},
        {"TSH 0", 0, kSet, none, [](auto&, auto&) { return SendHour(0); }, "TSH00\r\n"},
        {"TSM 59", 0, kSet, none, [](auto&, auto&) { return SendMinute(59); }, "TSM59\r\n"},
        {"TSS 0", 0, kSet, none, [](auto&, auto&) { return SendSecond(0); }, "TSS00\r\n"},
        {"TSA", 0, kSet, none, [](auto&, auto&) { return SendThirtySecondAdjust(); }, "TSA\r\n"},
        {"TSDR 0", 0, kSet, none, [](auto& i, auto&) { return SendCalendarRange(i); }, "TSDR1\r\n"},
        {"TSDR 7", 0, kSet, [](SettingsImage& i) { i.calendarRange = 7; },
         [](auto& i, auto&) { return SendCalendarRange(i); }, "TSDR8\r\n"},
        {"TSDS normal", 0, kSet, none, [](auto& i, auto&) { return SendCalendarSize(i); },
         "TSDSN\r\n"},
        {"TSDS small", 0, kSet, [](SettingsImage& i) { i.calendarSize = 1; },
         [](auto& i, auto&) { return SendCalendarSize(i); }, "TSDSS\r\n"},
        {"TSI XRV-C input 64 off", 2, kSet,
         [](SettingsImage& i) { i.inputCalendarDisplay[63] = 0; },
         [](auto& i, auto&) { return SendInputCalendarDisplay(i); },
         "TSI" + repeat("N", 63) + "F\r\n"},
        {"TSI XRV-B", 1, kSet, none, [](auto& i, auto&) { return SendInputCalendarDisplay(i); },
         "TSI" + repeat("N", 48) + "\r\n"},
        {"TSO output 2 off", 0, kSet, [](SettingsImage& i) { i.outputCalendarDisplay[1] = 0; },
         [](auto& i, auto&) { return SendOutputCalendarDisplay(i); },
         "TSONF" + repeat("N", 14) + "\r\n"},
        {"AIP make", 0, kSet, none, [](auto& i, auto&) { return SendAlarmPolarity(i); },
         "AIPM\r\n"},
        {"AIP break", 0, kSet, [](SettingsImage& i) { i.alarmPolarity = 1; },
         [](auto& i, auto&) { return SendAlarmPolarity(i); }, "AIPB\r\n"},
        {"ADT default", 0, kSet, none, [](auto& i, auto&) { return SendAlarmDuration(i); },
         "ADT10\r\n"},
        {"ADT 99", 0, kSet, [](SettingsImage& i) { i.alarmDuration = 98; },
         [](auto& i, auto&) { return SendAlarmDuration(i); }, "ADT99\r\n"},
        {"ADT 01", 0, kSet, [](SettingsImage& i) { i.alarmDuration = 0; },
         [](auto& i, auto&) { return SendAlarmDuration(i); }, "ADT01\r\n"},
        {"AD on", 0, kSet, none, [](auto& i, auto&) { return SendAlarmDisplay(i); }, "ADON\r\n"},
        {"AD off", 0, kSet, [](SettingsImage& i) { i.alarmDisplay = 0; },
         [](auto& i, auto&) { return SendAlarmDisplay(i); }, "ADOF\r\n"},
        {"ABO on", 0, kSet, none, [](auto& i, auto&) { return SendAlarmBuzzer(i); }, "ABOON\r\n"},
        {"ABO off", 0, kSet, [](SettingsImage& i) { i.alarmBuzzer = 0; },
         [](auto& i, auto&) { return SendAlarmBuzzer(i); }, "ABOOF\r\n"},
        {"AR on", 0, kSet, none, [](auto& i, auto&) { return SendAlarmReturn(i); }, "ARON\r\n"},
        {"AR off", 0, kSet, [](SettingsImage& i) { i.alarmReturn = 0; },
         [](auto& i, auto&) { return SendAlarmReturn(i); }, "AROF\r\n"},
        {"AIN default XRV-C", 2, kSet, none, [](auto& i, auto&) { return SendAlarmInputs(i); },
         "AIN0102030405060708091011121314151617181920212223242526272829303132\r\n"},
        {"AIN connector 5 on channel 40", 1, kSet,
         [](SettingsImage& i) { i.alarmInputChannel[4] = 39; },
         [](auto& i, auto&) { return SendAlarmInputs(i); },
         "AIN0102030440" + numbers(6, 32) + "\r\n"},
        {"AOM XRV-A", 0, kSet, none, [](auto& i, auto&) { return SendAlarmOutputs(i); },
         "AOM" + repeat("NFFF", 32) + "\r\n"},
        {"AOM XRV-C channel 1 output 2", 2, kSet,
         [](SettingsImage& i) { i.alarmOutputs[0][1] = 1; },
         [](auto& i, auto&) { return SendAlarmOutputs(i); },
         "AOMNNFF" + repeat("NFFF", 63) + "\r\n"},
        {"AOS XRV-A", 0, kSet, none, [](auto& i, auto&) { return SendAlarmTerminals(i); },
         "AOS" + repeat("NFFFFF", 32) + "\r\n"},
        {"AOS XRV-B last signal", 1, kSet,
         [](SettingsImage& i) { i.alarmTerminals[47] = {0, 0, 0, 0, 0, 1}; },
         [](auto& i, auto&) { return SendAlarmTerminals(i); },
         "AOS" + repeat("NFFFFF", 47) + "FFFFFN\r\n"},
        {"PO off", 0, kSet, none, [](auto& i, auto&) { return SendOperationLock(i); }, "POOF\r\n"},
        {"PO on", 0, kSet, [](SettingsImage& i) { i.operationLock = 1; },
         [](auto& i, auto&) { return SendOperationLock(i); }, "POON\r\n"},
        {"PM off", 0, kSet, none, [](auto& i, auto&) { return SendMenuLock(i); }, "PMOF\r\n"},
        {"PM on", 0, kSet, [](SettingsImage& i) { i.menuLock = 1; },
         [](auto& i, auto&) { return SendMenuLock(i); }, "PMON\r\n"},
        {"PN default", 0, kSet, none, [](auto& i, auto&) { return SendPasswordNumber(i); },
         "PN730526\r\n"},
        {"PN leading zero", 0, kSet, [](SettingsImage& i) { i.passwordNumber = "012345"; },
         [](auto& i, auto&) { return SendPasswordNumber(i); }, "PN012345\r\n"},
    };
}

TEST(Encoders, BuildTheirLinesByteForByte) {
    for (const LineCase& c : lineCases()) {
        // The rows share one test, so this is what tells which of them failed.
        SCOPED_TRACE(c.name);
        // A new Program per row keeps one row's edits out of the next.
        Program p(*c.edition, c.model);
        c.setup(p.image);
        const Encoded e = c.encode(p.image, *c.edition);
        // ASSERT rather than EXPECT, because a refused line has nothing to dereference below; the
        // first refusal therefore ends the test, and later rows do not run.
        ASSERT_TRUE(e) << e.refusal.japanese();
        EXPECT_EQ(*e.line, c.expected);
    }
}

// Lengths are the mnemonic, a fixed number of characters per entry, and two for CR LF. A sequence
// line for 48 inputs is 4 + 2 * 48 + 2 = 102, and an AOS line for 64 inputs is 3 + 6 * 64 + 2 =
// 389, the longest one checked here.
TEST(Encoders, LineLengthsFollowTheModel) {
    const int sequence[] = {70, 102, 134}, cti[] = {37, 53, 69}, ctpi[] = {38, 54, 70},
              aom[] = {133, 197, 261}, aos[] = {197, 293, 389};
    for (int model = 0; model < 3; ++model) {
        Program p(kXrvsetEdition, model);
        EXPECT_EQ(SendSequencePattern(p.image, 0).line->size(), sequence[model]);
        EXPECT_EQ(SendInputTitleDisplay(p.image).line->size(), cti[model]);
        EXPECT_EQ(SendInputCalendarDisplay(p.image).line->size(), cti[model]);
        EXPECT_EQ(SendTitlePosition(p.image, kXrvsetEdition).line->size(), ctpi[model]);
        EXPECT_EQ(SendAlarmOutputs(p.image).line->size(), aom[model]);
        EXPECT_EQ(SendAlarmTerminals(p.image).line->size(), aos[model]);
        // From here on the length is the same for all three models, as the entries are connectors
        // or outputs rather than inputs: 3 + 2 * 32 + 2 = 69 here, and 4 + 3 * 16 + 2 = 54 for a
        // memory pattern. Pattern 64 is the highest one accepted.
        EXPECT_EQ(SendAlarmInputs(p.image).line->size(), 69u);
        EXPECT_EQ(SendMemoryPattern(p.image, 64).line->size(), 54u);
        EXPECT_EQ(SendOutputSwitching(p.image).line->size(), 52u);
    }
}

// The editions store opposite numbers for the same position, so both images below mean input 1 at
// the top and input 2 at the bottom, and both must start with the same six characters. An encoder
// that ignored its edition would give "BT" for one of them.
TEST(Encoders, TopIsSentAsTWhateverNumberTheEditionStores) {
    Program set(kXrvsetEdition), net(kXrvnetEdition);
    set.image.inputTitlePosition[0] = 0;  // XRVSET top
    net.image.inputTitlePosition[0] = 1;  // XRVNET top
    set.image.inputTitlePosition[1] = 1;
    net.image.inputTitlePosition[1] = 0;
    EXPECT_EQ(SendTitlePosition(set.image, kXrvsetEdition).line->substr(0, 6), "CTPITB");
    EXPECT_EQ(SendTitlePosition(net.image, kXrvnetEdition).line->substr(0, 6), "CTPITB");
}

// One row of the refusal table. It names no model or edition because the rows run on the fixture's
// defaults, model 0 with XRVSET, and their limits are those of that pair.
struct RefusalCase {
    const char* name;
    std::function<void(SettingsImage&)> setup;
    std::function<Encoded(const SettingsImage&, const Edition&)> encode;
    // Only a part of the message, usually the item and its place; the row for calendar range 8
    // spells out a full sentence, with value and allowed range.
    std::string refusalContains;
};

TEST(Encoders, RefuseWhatWouldMakeAMalformedLine) {
    // Most numeric rows sit just outside the allowed range, such as time 100, fine position 16 or
    // source 96, where 32 inputs and 64 sequences end at 95. Duration 99 is refused because it is
    // stored one lower than sent, so 98 already means 99. The places named in the messages count
    // as the operator does: outputPatterns[2][5] is pattern 02, output 06.
    const std::vector<RefusalCase> cases = {
        {"all SKIP", [](SettingsImage& i) { i.sequencePatterns[6].fill(0); },
         [](auto& i, auto&) { return SendSequencePattern(i, 6); }, std::string(kAllSkipText)},
        {"time 100", [](SettingsImage& i) { i.sequencePatterns[0][3] = 100; },
         [](auto& i, auto&) { return SendSequencePattern(i, 0); }, "チャンネル04の時間"},
        {"negative time", [](SettingsImage& i) { i.sequencePatterns[0][0] = -1; },
         [](auto& i, auto&) { return SendSequencePattern(i, 0); }, "シーケンス・パターン01"},
        {"source beyond the sequences", [](SettingsImage& i) { i.outputPatterns[2][5] = 96; },
         [](auto& i, auto&) { return SendMemoryPattern(i, 2); }, "メモリ・パターン02 出力06"},
        {"negative source", [](SettingsImage& i) { i.outputPatterns[0][0] = -1; },
         [](auto& i, auto&) { return SendOutputSwitching(i); }, "出力切換え 出力01"},
        {"pattern 65", none, [](auto& i, auto&) { return SendMemoryPattern(i, 65); }, "65"},
        {"flag 2", [](SettingsImage& i) { i.outputTitleDisplay[3] = 2; },
         [](auto& i, auto&) { return SendOutputTitleDisplay(i); }, "出力タイトル表示 出力 04"},
        {"position 5", [](SettingsImage& i) { i.inputTitlePosition[0] = 5; },
         [](auto& i, auto& e) { return SendTitlePosition(i, e); }, "タイトル表示位置 入力01"},
        {"fine 16", [](SettingsImage& i) { i.titleFineTop = 16; },
         [](auto& i, auto&) { return SendTitleFineTop(i); }, "上段タイトル"},
        {"range 8", [](SettingsImage& i) { i.calendarRange = 8; },
         [](auto& i, auto&) { return SendCalendarRange(i); }, "カレンダ表示範囲の値 8 は 0～7 の範囲外です。送信しませんでした。"},
        {"year 100", none, [](auto&, auto&) { return SendYear(100); }, "カレンダの年"},
        {"duration 99", [](SettingsImage& i) { i.alarmDuration = 99; },
         [](auto& i, auto&) { return SendAlarmDuration(i); }, "アラーム継続時間"},
        {"connector channel beyond XRV-A", [](SettingsImage& i) { i.alarmInputChannel[9] = 32; },
         [](auto& i, auto&) { return SendAlarmInputs(i); }, "アラーム入力コネクタ10のチャンネル"},
        {"alarm output flag 3", [](SettingsImage& i) { i.alarmOutputs[2][1] = 3; },
         [](auto& i, auto&) { return SendAlarmOutputs(i); }, "アラーム出力 チャンネル03 番号 02"},
        {"short password", [](SettingsImage& i) { i.passwordNumber = "12345"; },
         [](auto& i, auto&) { return SendPasswordNumber(i); }, std::string(kPasswordDigitsText)},
        {"password with a letter", [](SettingsImage& i) { i.passwordNumber = "12345a"; },
         [](auto& i, auto&) { return SendPasswordNumber(i); }, std::string(kPasswordDigitsText)},
        {"half-width title", [](SettingsImage& i) { i.titles[0].bytes = "AB"; },
         [](auto& i, auto& e) { return SendTitle(i, e, 0); }, std::string(kTitleRefusedText)},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        Program p;
        c.setup(p.image);
        const Encoded e = c.encode(p.image, kXrvsetEdition);
        EXPECT_FALSE(e);
        // The actual message is printed on failure, since a failed search alone would not show
        // which text came back.
        EXPECT_NE(e.refusal.japanese().find(c.refusalContains), std::string::npos) << e.refusal.japanese();
    }
}

// The XRVSET counterpart is in the line table, where the same single space is sent as an empty
// title of 14 full-width spaces ("2121" each).
TEST(Encoders, XrvnetRefusesTheOneSpaceTitle) {
    Program p(kXrvnetEdition);
    p.image.titles[0].bytes = " ";
    EXPECT_FALSE(SendTitle(p.image, kXrvnetEdition, 0));
}

// The all-SKIP check must look at the model's own inputs only. Index 40 lies past the 32 inputs of
// model 0, so its time never reaches the line; counting it would let through a line made of
// nothing but "00" entries.
TEST(Encoders, APatternWithOneTimeOutsideTheModelIsStillAllSkip) {
    Program p(kXrvsetEdition, 0);
    p.image.sequencePatterns[4].fill(0);
    p.image.sequencePatterns[4][40] = 5;  // not an input of XRV-A
    EXPECT_EQ(SendSequencePattern(p.image, 4).refusal.japanese(), kAllSkipText);
}

}  // namespace
}  // namespace xrv::testing
