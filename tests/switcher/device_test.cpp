/*
 * Checks the simulated switcher's command set by passing whole lines to Device::handleLine and
 * comparing the replies: GO for an accepted setting, E3 for a refused line, and for a read command
 * the stored values laid out as the matching setting line. A device keeps its state from line to
 * line, so within a test the order of the commands is part of the case. Time comes from a
 * ManualClock that moves only when a test advances it, which makes the sequence and calendar
 * results exact. Per-input fields are run on all three models, most other cases on model A.
 */
#include "switcher/device.h"

#include <gtest/gtest.h>

#include <string>

namespace xrvsim {
namespace {

// Builds the long per-input fields; zero or negative times give an empty string.
std::string repeat(std::string_view piece, int times) {
    std::string out;
    for (int k = 0; k < times; ++k) out += piece;
    return out;
}

// GoogleTest builds a new fixture for each test, so every test starts from the factory state at
// the clock's start.
struct DeviceFixture : ::testing::Test {
    // Must stay above the device: members are built in order and destroyed in reverse, and the
    // device reads this clock for as long as it lives.
    ManualClock clock;
    Device a{*modelNamed("A"), clock};
    std::string send(Device& d, std::string_view line) { return d.handleLine(line); }
};

// Every setting command of an XRV-A, with values away from the factory state, and the read-back
// command whose reply must repeat the setting line exactly.
struct RoundTrip {
    const char* set;
    const char* read;
};
// The rows run in order on one device: OP07 with 16 sources stores pattern 07, and the bare OP07
// in the next row recalls it, which is why ROP then names it. Several rows sit at the edge of a
// range, such as S64, I32, CTAB16, TSDR8 and both ADT99 and ADT01.
const RoundTrip kXrvaRoundTrips[] = {
    {"OSI05S02I32I01I02I03I04I05I06I07I08I09I10I11I12I13\r\n", "ROS\r\n"},
    {"OP07S64I01I02I03I04I05I06I07I08I09I10I11I12I13I14I32\r\n", "ROP07\r\n"},
    {"OP07\r\n", "ROP\r\n"},
    {"SP030007142128354249566370778491980512192633404754616875828996031017\r\n", "RSP03\r\n"},
    {"CT0524222121212121212121212121212121212121212121212121212121\r\n", "RCT05\r\n"},
    {"CT3230217E7E7C7121212121212121212121212121212121212121212121\r\n", "RCT32\r\n"},
    {"CTINFNFNFNFNFNFNFNFNFNFNFNFNFNFNFNF\r\n", "RCTI\r\n"},
    {"CTOFNNNNNNNNNNNNNNF\r\n", "RCTO\r\n"},
    {"CTPITTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTB\r\n", "RCTPI\r\n"},
    {"CTAT01\r\n", "RCTAT\r\n"},
    {"CTAB16\r\n", "RCTAB\r\n"},
    {"TSDR8\r\n", "RTSDR\r\n"},
    {"TSDSS\r\n", "RTSDS\r\n"},
    {"TSIFNFNFNFNFNFNFNFNFNFNFNFNFNFNFNFN\r\n", "RTSI\r\n"},
    {"TSONNFFNNFFNNFFNNFF\r\n", "RTSO\r\n"},
    {"AIPB\r\n", "RAIP\r\n"},
    {"ADT99\r\n", "RADT\r\n"},
    {"ADT01\r\n", "RADT\r\n"},
    {"ADOF\r\n", "RAD\r\n"},
    {"ABOOF\r\n", "RABO\r\n"},
    {"AROF\r\n", "RAR\r\n"},
    {"AIN3231302928272625242322212019181716151413121110090807060504030201\r\n", "RAIN\r\n"},
    {"AOMNFNFNFNFNFNFNFNFNFNFNFNFNFNFNFNFFFFNFFFNFFFNFFFNFFFNFFFNFFFNFFFNNNNNNNNNNNNNNNNNNNNNNNN"
     "NNNNNNNNNFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF\r\n",
     "RAOM\r\n"},
    {"AOSNFFFFFNFFFFFNFFFFFNFFFFFNFFFFFNFFFFFNFFFFFNFFFFFNFFFFFNFFFFFNFFFFFNFFFFFNFFFFFNFFFFFNFF"
     "FFFNFFFFFFNNNNFFNNNNFFNNNNFFNNNNFFNNNNFFNNNNFFNNNNFFNNNNFFNNNNFFNNNNFFNNNNFFNNNNFFNNNNFFNN"
     "NNFFNNNNFFNNNNF\r\n",
     "RAOS\r\n"},
    {"POON\r\n", "RPO\r\n"},
    {"PMON\r\n", "RPM\r\n"},
    {"PN012345\r\n", "RPN\r\n"},
};

TEST_F(DeviceFixture, EverySettingIsAcceptedAndReadBackInTheLayoutOfItsCommand) {
    for (const RoundTrip& t : kXrvaRoundTrips) {
        SCOPED_TRACE(t.set);
        EXPECT_EQ(send(a, t.set), "GO\r\n");
        // The expected reply is the setting line itself, so a new row needs a command whose read
        // reply has the same layout.
        EXPECT_EQ(send(a, t.read), t.set);
    }
}

// Only acceptance is checked here, mostly at the ends of the ranges; the resulting date and time
// are checked through calendar() further down.
TEST_F(DeviceFixture, CalendarCommandsAreAccepted) {
    for (const char* line :
         {"DSY00\r\n", "DSY99\r\n", "DSM01\r\n", "DSM12\r\n", "DSD31\r\n", "TSH00\r\n", "TSH23\r\n",
          "TSM59\r\n", "TSS00\r\n", "TSS59\r\n", "TSA\r\n"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(send(a, line), "GO\r\n");
    }
}

TEST_F(DeviceFixture, FactoryStateReadsBackWithOneBasedNumbers) {
    // Numbers on the wire start at 1: at the factory output 1 shows input 01 and output 16 shows
    // input 16. ROP answers OPFR because no pattern has been recalled, and each of the 32 channels
    // of a sequence pattern lasts 03.
    const std::pair<const char*, const char*> cases[] = {
        {"RADT\r\n", "ADT10\r\n"},
        {"RCTAT\r\n", "CTAT08\r\n"},
        {"RCTAB\r\n", "CTAB08\r\n"},
        {"RTSDR\r\n", "TSDR1\r\n"},
        {"RAIN\r\n", "AIN0102030405060708091011121314151617181920212223242526272829303132\r\n"},
        {"ROP\r\n", "OPFR\r\n"},
        {"ROS\r\n", "OSI01I02I03I04I05I06I07I08I09I10I11I12I13I14I15I16\r\n"},
        {"ROCD\r\n", "OCD01020304050607080910111213141516\r\n"},
        {"ROP01\r\n", "OP01I01I02I03I04I05I06I07I08I09I10I11I12I13I14I15I16\r\n"},
        {"RSP64\r\n", "SP640303030303030303030303030303030303030303030303030303030303030303\r\n"},
        {"RCT01\r\n", "CT0121212121212121212121212121212121212121212121212121212121\r\n"},
        {"RPN\r\n", "PN730526\r\n"},
        {"RPO\r\n", "POOF\r\n"},
        {"RAD\r\n", "ADON\r\n"},
        {"RABO\r\n", "ABOON\r\n"},
        {"RAIP\r\n", "AIPM\r\n"},
        {"RTSDS\r\n", "TSDSN\r\n"},
    };
    for (const auto& [read, reply] : cases) {
        SCOPED_TRACE(read);
        EXPECT_EQ(send(a, read), reply);
    }
}

TEST_F(DeviceFixture, MalformedLinesGetCommandErrorAndChangeNothing) {
    // The whole state is compared with this copy after the last line, so a refused line that
    // stored part of its values would show.
    const DeviceState before = a.state();
    // Most rows are a valid command with one thing wrong, often one step outside a range. Display
    // codes, for example, take bytes 21 to 7E in upper-case hex: 20, 7F and "2a" are refused here,
    // while 21 and 7E pass in the round trips. An SP line of nothing but 00 is refused because 00
    // skips a channel and the sequence would have none to show.
    const char* lines[] = {
        "\r\n",
        "GO\r\n",
        "XYZ\r\n",
        "radt\r\n",
        "RADT\n",      // no CR
        "RADT\r\r\n",  // stray CR
        "RADT1\r\n",   // trailing field
        "ADT00\r\n",
        "ADT100\r\n",
        "ADT1A\r\n",
        "ADT\r\n",  // duration 01..99
        "CTAT00\r\n",
        "CTAT17\r\n",
        "CTAB7\r\n",  // fine position 01..16
        "TSDR0\r\n",
        "TSDR9\r\n",
        "TSDSX\r\n",  // range 1..8, size N/S
        "DSM00\r\n",
        "DSM13\r\n",
        "DSD00\r\n",
        "DSD32\r\n",
        "TSH24\r\n",
        "TSM60\r\n",
        "TSS60\r\n",
        "DSY5\r\n",
        "TSA0\r\n",
        "AIPX\r\n",
        "ADON \r\n",
        "ABOONN\r\n",
        "ARNO\r\n",
        "POOX\r\n",
        "PMON\r\r\n",
        "PN12345\r\n",
        "PN1234567\r\n",
        "PN12345A\r\n",
        "CTINFNFNFNFNFNFNFNFNFNFNFNFNFNFNFN\r\n",                    // 31 letters on XRV-A
        "CTINFNFNFNFNFNFNFNFNFNFNFNFNFNFNFNFN\r\n",                  // 33
        "CTINFNFNFNFNFNFNFNFNFNFNFNFNFNFNFNX\r\n",                   // bad letter
        "CTOFNNNNNNNNNNNNNN\r\n",                                    // 15 outputs
        "CTPITTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTN\r\n",                  // N is no position
        "OSI05S02I33I01I02I03I04I05I06I07I08I09I10I11I12I13\r\n",    // input 33 on XRV-A
        "OSI05S65I32I01I02I03I04I05I06I07I08I09I10I11I12I13\r\n",    // sequence 65
        "OSI05S02I32I01I02I03I04I05I06I07I08I09I10I11I12I00\r\n",    // input 00
        "OSI05S02I32I01I02I03I04I05I06I07I08I09I10I11I12\r\n",       // 15 outputs
        "OSX05S02I32I01I02I03I04I05I06I07I08I09I10I11I12I13\r\n",    // bad kind
        "OP00I01I02I03I04I05I06I07I08I09I10I11I12I13I14I15I16\r\n",  // pattern 00
        "OP65\r\n",
        "OP00\r\n",
        "OPF\r\n",
        "OPFRX\r\n",
        "OP7\r\n",
        "SP650007142128354249566370778491980512192633404754616875828996031017\r\n",
        "SP0300071421283542495663707784919805121926334047546168758289960310\r\n",  // 31 times
        "SP03000714212835424956637077849198051219263340475461687582899603101A\r\n",
        "SP010000000000000000000000000000000000000000000000000000000000000000\r\n",  // all SKIP
        "CT3324222121212121212121212121212121212121212121212121212121\r\n",          // input 33
        "CT0024222121212121212121212121212121212121212121212121212121\r\n",
        "CT05242a2121212121212121212121212121212121212121212121212121\r\n",  // lower-case hex
        "CT0520202121212121212121212121212121212121212121212121212121\r\n",  // 0x20 no JIS cell
        "CT05247F2121212121212121212121212121212121212121212121212121\r\n",  // 0x7F no JIS cell
        "CT052422212121212121212121212121212121212121212121212121\r\n",      // 13 codes
        "AIN3331302928272625242322212019181716151413121110090807060504030201\r\n",  // channel 33
        "AIN0031302928272625242322212019181716151413121110090807060504030201\r\n",
        "AIN31302928272625242322212019181716151413121110090807060504030201\r\n",  // 31
        "AOMNFFF\r\n",
        "AOSNFFFFF\r\n",
        "RSP00\r\n",
        "RSP65\r\n",
        "RSP1\r\n",
        "ROP00\r\n",
        "ROP65\r\n",
        "ROPFR\r\n",
        "RCT00\r\n",
        "RCT33\r\n",
        "RCT\r\n",
        "ROCD1\r\n",
        "ROS \r\n",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        EXPECT_EQ(send(a, line), "E3\r\n");
    }
    // This runs once for the table, so a failure here does not name the line that caused it; the
    // loop above has to be narrowed to find it.
    EXPECT_EQ(a.state(), before);
    EXPECT_EQ(send(a, "ROS\r\n"), "OSI01I02I03I04I05I06I07I08I09I10I11I12I13I14I15I16\r\n");
}

// The input count stands apart from the model's own data, so a wrong count in that data makes the
// test fail.
struct ModelLengths {
    Model model;
    int inputs;
};

class ModelLengthTest : public ::testing::TestWithParam<ModelLengths> {};

TEST_P(ModelLengthTest, PerInputFieldsFollowTheModel) {
    ManualClock clock;
    Device d(GetParam().model, clock);
    const int n = GetParam().inputs;
    // Every model gets all three lengths and takes only its own: a 48-input model answers GO to 48
    // letters and E3 to 32 and 64. A model with another input count also needs that count in this
    // list, or its fitting length is never sent.
    for (int count : {32, 48, 64}) {
        const bool fits = count == n;
        const std::string expect = fits ? "GO\r\n" : "E3\r\n";
        SCOPED_TRACE(count);
        EXPECT_EQ(d.handleLine("CTI" + repeat("F", count) + "\r\n"), expect);
        EXPECT_EQ(d.handleLine("CTPI" + repeat("T", count) + "\r\n"), expect);
        EXPECT_EQ(d.handleLine("TSI" + repeat("F", count) + "\r\n"), expect);
        // Each input takes four letters in AOM, six in AOS and two digits in SP, so 32 inputs make
        // 128 letters, 192 letters and 64 digits.
        EXPECT_EQ(d.handleLine("AOM" + repeat("FNFN", count) + "\r\n"), expect);
        EXPECT_EQ(d.handleLine("AOS" + repeat("FNFNFN", count) + "\r\n"), expect);
        EXPECT_EQ(d.handleLine("SP09" + repeat("07", count) + "\r\n"), expect);
    }
    // On the smaller models longer lines were refused after the fitting one, so these replies also
    // show that a refused line neither replaced nor cut the stored values.
    EXPECT_EQ(d.handleLine("RCTI\r\n"), "CTI" + repeat("F", n) + "\r\n");
    EXPECT_EQ(d.handleLine("RCTPI\r\n"), "CTPI" + repeat("T", n) + "\r\n");
    EXPECT_EQ(d.handleLine("RTSI\r\n"), "TSI" + repeat("F", n) + "\r\n");
    EXPECT_EQ(d.handleLine("RAOM\r\n"), "AOM" + repeat("FNFN", n) + "\r\n");
    EXPECT_EQ(d.handleLine("RAOS\r\n"), "AOS" + repeat("FNFNFN", n) + "\r\n");
    EXPECT_EQ(d.handleLine("RSP09\r\n"), "SP09" + repeat("07", n) + "\r\n");
    // The highest input exists; the one above it does not.
    const std::string last = std::to_string(n);
    // All the numbers used here, 32 to 65, have two digits, so to_string needs no leading zero.
    const std::string above = std::to_string(n + 1);
    const std::string codes = repeat("2121", 14);
    EXPECT_EQ(d.handleLine("CT" + last + codes + "\r\n"), "GO\r\n");
    EXPECT_EQ(d.handleLine("RCT" + last + "\r\n"), "CT" + last + codes + "\r\n");
    EXPECT_EQ(d.handleLine("RCT" + above + "\r\n"), "E3\r\n");
    // One source under test and fifteen I01 make the sixteen outputs, a count that does not grow
    // with the model.
    EXPECT_EQ(d.handleLine("OSI" + last + repeat("I01", 15) + "\r\n"), "GO\r\n");
    EXPECT_EQ(d.handleLine("OSI" + above + repeat("I01", 15) + "\r\n"), "E3\r\n");
    // AIN has 32 entries on every model; only the highest number allowed in them follows the
    // inputs. The same input may stand in all 32.
    EXPECT_EQ(d.handleLine("AIN" + repeat(last, 32) + "\r\n"), "GO\r\n");
    EXPECT_EQ(d.handleLine("AIN" + repeat(above, 32) + "\r\n"), "E3\r\n");
}

// Each entry pairs a model with the input count expected of it.
INSTANTIATE_TEST_SUITE_P(AllModels, ModelLengthTest,
                         ::testing::Values(ModelLengths{*modelNamed("A"), 32},
                                           ModelLengths{*modelNamed("B"), 48},
                                           ModelLengths{*modelNamed("C"), 64}));

TEST(DeviceLengths, XrvcAlarmTerminalLineIsTheLongestCommand) {
    ManualClock clock;
    Device c(*modelNamed("C"), clock);
    const std::string line = "AOS" + repeat("NFFFFN", 64) + "\r\n";
    // 3 letters of the command, 64 times 6 and the CR LF make 389. Two address digits in front
    // bring it to 391, the line splitter's limit.
    EXPECT_EQ(line.size(), 389u);
    EXPECT_EQ(c.handleLine(line), "GO\r\n");
    EXPECT_EQ(c.handleLine("RAOS\r\n"), line);
}

TEST_F(DeviceFixture, DirectSwitchingRoutesTheOutputsAndFreesThePattern) {
    // With sources after the number OP stores a pattern, and without them it recalls one. This
    // pattern reverses the inputs: output 1 shows 16 and output 16 shows 01.
    ASSERT_EQ(send(a, "OP02I16I15I14I13I12I11I10I09I08I07I06I05I04I03I02I01\r\n"), "GO\r\n");
    ASSERT_EQ(send(a, "OP02\r\n"), "GO\r\n");
    EXPECT_EQ(send(a, "ROP\r\n"), "OP02\r\n");
    EXPECT_EQ(send(a, "ROCD\r\n"), "OCD16151413121110090807060504030201\r\n");
    // After a recall ROS reports the pattern's sources as if they had been switched directly.
    EXPECT_EQ(send(a, "ROS\r\n"), "OSI16I15I14I13I12I11I10I09I08I07I06I05I04I03I02I01\r\n");

    // Direct switching replaces the live routing and ends the link to pattern 02, so ROP goes back
    // to OPFR.
    ASSERT_EQ(send(a, "OSI32I31I01I01I01I01I01I01I01I01I01I01I01I01I01I09\r\n"), "GO\r\n");
    EXPECT_EQ(send(a, "ROP\r\n"), "OPFR\r\n");
    EXPECT_EQ(send(a, "ROCD\r\n"), "OCD32310101010101010101010101010109\r\n");

    // Recalling a pattern and then the free routing brings the last direct switching back.
    ASSERT_EQ(send(a, "OP02\r\n"), "GO\r\n");
    ASSERT_EQ(send(a, "OPFR\r\n"), "GO\r\n");
    EXPECT_EQ(send(a, "ROP\r\n"), "OPFR\r\n");
    // Were the direct routing not kept apart from the recalled one, the reversed inputs of pattern
    // 02 would still stand here.
    EXPECT_EQ(send(a, "ROCD\r\n"), "OCD32310101010101010101010101010109\r\n");
}

TEST_F(DeviceFixture, StoringAPatternLeavesTheLiveRoutingAlone) {
    // Every output of the pattern has input 09, which no output but 9 shows at the factory, so a
    // leak into the live routing could not be missed.
    ASSERT_EQ(send(a, "OP01I09I09I09I09I09I09I09I09I09I09I09I09I09I09I09I09\r\n"), "GO\r\n");
    EXPECT_EQ(send(a, "ROCD\r\n"), "OCD01020304050607080910111213141516\r\n");
    EXPECT_EQ(send(a, "ROP\r\n"), "OPFR\r\n");
}

TEST_F(DeviceFixture, SequenceStepsThroughItsChannelsOnTheDeviceClock) {
    // Pattern 01: channel 1 for 2 units, channel 2 skipped, channel 3 for 1 unit.
    ASSERT_EQ(send(a, "SP01020001" + repeat("00", 29) + "\r\n"), "GO\r\n");
    ASSERT_EQ(send(a, "OSS01I02I03I04I05I06I07I08I09I10I11I12I13I14I15I16\r\n"), "GO\r\n");
    // Position 3 follows "OCD", and the two digits there are the channel output 1 shows now.
    auto output1 = [&] { return send(a, "ROCD\r\n").substr(3, 2); };
    EXPECT_EQ(output1(), "01");
    clock.advance(1999);
    EXPECT_EQ(output1(), "01");
    clock.advance(1);
    EXPECT_EQ(output1(), "03");
    clock.advance(1000);
    EXPECT_EQ(output1(), "01");  // the cycle starts again
    // ROS names the sequence that the output runs, not the channel it happens to show.
    EXPECT_EQ(send(a, "ROS\r\n").substr(0, 5), "OSS01");

    // A new pattern restarts the outputs that run it.
    clock.advance(2500);
    ASSERT_EQ(output1(), "03");
    ASSERT_EQ(send(a, "SP01" + repeat("00", 31) + "05\r\n"), "GO\r\n");
    // Channel 32 alone has a duration in the new pattern, so it shows at once, with no step of the
    // clock.
    EXPECT_EQ(output1(), "32");
}

TEST_F(DeviceFixture, RecalledPatternStartsItsSequences) {
    // 4 + 1 + 26 + 1 entries make the 32 channels; channels 5 and 32 get one unit each and the
    // rest are skipped.
    ASSERT_EQ(send(a, "SP04" + repeat("00", 4) + "01" + repeat("00", 26) + "01\r\n"), "GO\r\n");
    ASSERT_EQ(send(a, "OP09I01S04I01I01I01I01I01I01I01I01I01I01I01I01I01I01\r\n"), "GO\r\n");
    clock.advance(777);
    ASSERT_EQ(send(a, "OP09\r\n"), "GO\r\n");
    // Position 5 lies past "OCD" and output 1's two digits, so this is output 2, the one that runs
    // sequence 04.
    EXPECT_EQ(send(a, "ROCD\r\n").substr(5, 2), "05");
    clock.advance(1000);
    EXPECT_EQ(send(a, "ROCD\r\n").substr(5, 2), "32");
    // From position 2, behind "OS", these are the sources of outputs 1 and 2.
    EXPECT_EQ(send(a, "ROS\r\n").substr(2, 6), "I01S04");
}

TEST_F(DeviceFixture, CalendarRunsOnTheDeviceClockAndAdjustsToTheMinute) {
    for (const char* line :
         {"DSY04\r\n", "DSM12\r\n", "DSD31\r\n", "TSH23\r\n", "TSM59\r\n", "TSS20\r\n"})
        ASSERT_EQ(send(a, line), "GO\r\n");
    EXPECT_EQ(a.calendar(), (CalendarFields{2004, 12, 31, 23, 59, 20}));
    // TSA goes to the nearer minute: 23:59:20 drops to 23:59:00. The clock then moves 45 seconds,
    // and 23:59:45 goes up to midnight, which carries through day, month and year into 2005.
    ASSERT_EQ(send(a, "TSA\r\n"), "GO\r\n");
    EXPECT_EQ(a.calendar(), (CalendarFields{2004, 12, 31, 23, 59, 0}));
    clock.advance(45'000);
    ASSERT_EQ(send(a, "TSA\r\n"), "GO\r\n");
    EXPECT_EQ(a.calendar(), (CalendarFields{2005, 1, 1, 0, 0, 0}));
    // Nothing refuses day 31 of a short month: it is the first of the next one.
    ASSERT_EQ(send(a, "DSM04\r\n"), "GO\r\n");
    // With April set, day 31 is one past the month's 30 days and becomes 1 May.
    ASSERT_EQ(send(a, "DSD31\r\n"), "GO\r\n");
    EXPECT_EQ(a.calendar(), (CalendarFields{2005, 5, 1, 0, 0, 0}));
}

TEST(DeviceMnemonic, LongestKnownMnemonicWins) {
    // Short commands are also the start of longer ones, so the first match is not enough: "ADT10"
    // begins with AD as well as ADT, and CTAT08 with CT. A line end is not needed, as CT05 shows,
    // and an unknown command gives an empty mnemonic.
    const std::pair<const char*, const char*> cases[] = {
        {"ADT10\r\n", "ADT"}, {"ADON\r\n", "AD"},   {"CTAT08\r\n", "CTAT"}, {"CT05", "CT"},
        {"CTPIT", "CTPI"},    {"RCTI\r\n", "RCTI"}, {"RCT01\r\n", "RCT"},   {"ROCD\r\n", "ROCD"},
        {"ROP\r\n", "ROP"},   {"OPFR\r\n", "OP"},   {"ABOON\r\n", "ABO"},   {"TSA\r\n", "TSA"},
        {"XYZ\r\n", ""},      {"RPN\r\n", "RPN"},
    };
    for (const auto& [line, mnemonic] : cases) EXPECT_EQ(mnemonicOf(line), mnemonic) << line;
}

}  // namespace
}  // namespace xrvsim
