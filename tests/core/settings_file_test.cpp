/*
 * Checks the text format of the settings file, its reader and the way it is saved.
 * formatSettingsFile writes one field to a line, 7181 lines with CR LF, and parseSettingsFile
 * reads them back by position, so a single shifted line would spoil what follows; many tests
 * therefore also look at a field further down. Bad or missing lines go into a FileReport while the
 * image keeps or clears the field by fixed rules. Ranges count fields from 0 and leave out their
 * end, whereas reports count lines from 1. The later tests save to a temporary folder and check
 * that a failed save leaves the old file whole.
 */
#include "core/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/atomic_file.h"
#include "core/edition.h"
#include "core/working_values.h"
#include "tests/support/temp_folder.h"

namespace xrv {

// GoogleTest finds this by the namespace of its argument, so it must stand in xrv itself and not
// in the unnamed namespace below. The brackets show that the end is not part of the range.
void PrintTo(const FieldRange& range, std::ostream* out) {
    *out << '[' << range.first << ", " << range.end << ')';
}

namespace {

namespace fs = std::filesystem;

// The model goes in before the reset, which keeps it: defaults(1) still holds model 1.
SettingsImage defaults(int model = 0) {
    SettingsImage image;
    image.model = model;
    resetImageToDefaults(image, kFactoryPassword);
    return image;
}

// Binary mode keeps CR LF as it is on Windows, where text mode would turn it into LF. A file that
// cannot be opened gives an empty string.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Splits at CR LF only. "a\r\n\r\n" gives "a" and an empty line, while a text that ends in CR LF
// gets no extra line after it. A last piece without a line end is kept as a line.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The defaults file line `number` (1-based) replaced by `value`.
std::string defaultFileWith(int number, const std::string& value) {
    std::vector<std::string> lines = linesOf(formatSettingsFile(defaults()));
    // Line numbers start at 1 and the vector at 0. A number outside the file makes at() throw
    // instead of writing past the end.
    lines.at(number - 1) = value;
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    return text;
}

bool mentions(const FileReport& report, const std::string& what) {
    for (const auto& p : report.problems)
        if (p.find(what) != std::string::npos) return true;
    return false;
}

// GoogleTest builds a fixture object for each test, so the tests do not share a folder and may
// count the entries in it. folder must be declared before dir, which refers to the path inside it.
class TempDir : public ::testing::Test {
  protected:
    testing::TempFolder folder{"xrv-settings-"};
    const fs::path& dir = folder.path();
};

// Files generated once from the field table, not by this code: any wrong default or shifted
// line of any model differs from them.
TEST(SettingsFileFormat, DefaultsMatchTheGoldenFilesByteForByte) {
    // The place in this list is the model number, so the order matters.
    const char* names[] = {"defaults_xrv_a.dat", "defaults_xrv_b.dat", "defaults_xrv_c.dat"};
    for (int model = 0; model < 3; ++model) {
        const std::string golden = slurp(fs::path(XRV_CORE_FIXTURES) / names[model]);
        // slurp gives an empty text for a missing file. Stopping here names the fixture instead of
        // reporting a difference of thousands of lines.
        ASSERT_FALSE(golden.empty()) << names[model];
        EXPECT_EQ(formatSettingsFile(defaults(model)), golden) << names[model];

        SettingsImage loaded;  // all zero, so every field must come from the file
        const FileReport report = parseSettingsFile(golden, loaded, kXrvsetEdition);
        EXPECT_TRUE(report.complete) << names[model];
        EXPECT_EQ(loaded, defaults(model)) << names[model];
    }
}

// Each block's first and last entry lands on the line the layout gives it, so neighbouring
// blocks with the same default cannot trade lines unnoticed.
TEST(SettingsFileFormat, EveryBlockStartsAndEndsOnItsLine) {
    // A block is a run of lines holding one array or a single field. mark changes its first or its
    // last entry to something other than the default; with the default itself no line would change
    // and the check would fail.
    struct Block {
        int first;
        int count;
        std::function<void(SettingsImage&, bool last)> mark;
    };
    // Two-dimensional fields are written row by row. sequencePatterns has 64 rows of 64, 4096
    // lines from 257 to 4352; outputPatterns has 65 rows of 32, 2080 lines from 4353 to 6432, and
    // calendarRange follows on 6433. In the alarm tables the mark is l itself: the first entry
    // goes from 1 to 0 and the last from 0 to 1.
    const std::vector<Block> blocks = {
        {1, 64, [](SettingsImage& i, bool l) { i.inputTitleDisplay[l ? 63 : 0] = 0; }},
        {65, 32, [](SettingsImage& i, bool l) { i.outputTitleDisplay[l ? 31 : 0] = 0; }},
        {97, 64, [](SettingsImage& i, bool l) { i.inputTitlePosition[l ? 63 : 0] = 0; }},
        {161, 64, [](SettingsImage& i, bool l) { i.inputCalendarDisplay[l ? 63 : 0] = 0; }},
        {225, 32, [](SettingsImage& i, bool l) { i.outputCalendarDisplay[l ? 31 : 0] = 0; }},
        {257, 4096,
         [](SettingsImage& i, bool l) { i.sequencePatterns[l ? 63 : 0][l ? 63 : 0] = 42; }},
        {4353, 2080,
         [](SettingsImage& i, bool l) { i.outputPatterns[l ? 64 : 0][l ? 31 : 0] = 99; }},
        {6433, 1, [](SettingsImage& i, bool) { i.calendarRange = 5; }},
        {6434, 1, [](SettingsImage& i, bool) { i.model = 2; }},
        {6435, 64, [](SettingsImage& i, bool l) { i.titles[l ? 63 : 0].bytes = "\x82\xA0"; }},
        {6499, 1, [](SettingsImage& i, bool) { i.calendarSize = 1; }},
        {6500, 1, [](SettingsImage& i, bool) { i.titleFineTop = 12; }},
        {6501, 1, [](SettingsImage& i, bool) { i.titleFineBottom = 13; }},
        {6502, 1, [](SettingsImage& i, bool) { i.alarmDuration = 98; }},
        {6503, 1, [](SettingsImage& i, bool) { i.alarmDisplay = 0; }},
        {6504, 1, [](SettingsImage& i, bool) { i.alarmBuzzer = 0; }},
        {6505, 1, [](SettingsImage& i, bool) { i.alarmReturn = 0; }},
        {6506, 1, [](SettingsImage& i, bool) { i.alarmPolarity = 1; }},
        {6507, 32, [](SettingsImage& i, bool l) { i.alarmInputChannel[l ? 31 : 0] = 63; }},
        {6539, 256, [](SettingsImage& i, bool l) { i.alarmOutputs[l ? 63 : 0][l ? 3 : 0] = l; }},
        {6795, 384, [](SettingsImage& i, bool l) { i.alarmTerminals[l ? 63 : 0][l ? 5 : 0] = l; }},
        {7179, 1, [](SettingsImage& i, bool) { i.operationLock = 1; }},
        {7180, 1, [](SettingsImage& i, bool) { i.menuLock = 1; }},
        {7181, 1, [](SettingsImage& i, bool) { i.passwordNumber = "123456"; }},
    };
    const std::vector<std::string> plain = linesOf(formatSettingsFile(defaults()));
    ASSERT_EQ(plain.size(), 7181u);
    for (const Block& b : blocks) {
        for (bool last : {false, true}) {
            SettingsImage image = defaults();
            b.mark(image, last);
            const std::vector<std::string> lines = linesOf(formatSettingsFile(image));
            // The loop below reads both lists up to 7181, so the length has to be settled first.
            ASSERT_EQ(lines.size(), 7181u);
            std::vector<int> changed;
            for (int n = 0; n < 7181; ++n)
                if (lines[n] != plain[n]) changed.push_back(n + 1);
            // For the block at 65 with 32 entries, the last line is 65 + 32 - 1 = 96.
            const int expected = last ? b.first + b.count - 1 : b.first;
            // The list must hold this one line and no other, which also catches an entry written
            // twice or one that pushes its neighbours down.
            EXPECT_EQ(changed, std::vector<int>{expected}) << "block at line " << b.first;

            // The reader is checked against the same layout. Starting from the defaults, only the
            // changed line can make the two images equal.
            SettingsImage back = defaults();
            EXPECT_TRUE(
                parseSettingsFile(formatSettingsFile(image), back, kXrvsetEdition).complete);
            EXPECT_EQ(back, image) << "block at line " << b.first;
        }
    }
}

TEST(SettingsFileFormat, EveryLineEndsInCrLf) {
    const std::string text = formatSettingsFile(defaults());
    std::size_t lf = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] != '\n') continue;
        ++lf;
        // k > 0 comes first so that text[k - 1] is never read before the start of the text.
        ASSERT_TRUE(k > 0 && text[k - 1] == '\r') << "byte " << k;
    }
    EXPECT_EQ(lf, 7181u);
    EXPECT_EQ(text.back(), '\n');
}

// A space or a tab inside a title comes back as the two bytes 81 40, and a title that begins with
// a zero byte comes back empty. The neighbouring title and titleFineTop prove that the lines after
// them kept their places.
TEST(SettingsFileFormat, NoTitleCanShiftLines) {
    SettingsImage image = defaults();
    image.titles[3].bytes = "\x82\xA0 \x82\xA0\t";
    // The length is given because a string built from the literal alone would end at the zero
    // byte.
    image.titles[5].bytes = std::string("\0\x82\xA0", 3);
    const std::string text = formatSettingsFile(image);
    EXPECT_EQ(linesOf(text).size(), 7181u);
    SettingsImage back = defaults();
    EXPECT_TRUE(parseSettingsFile(text, back, kXrvsetEdition).complete);
    EXPECT_EQ(back.titles[3].bytes, "\x82\xA0\x81\x40\x82\xA0\x81\x40");
    EXPECT_EQ(back.titles[4].bytes, "");
    EXPECT_EQ(back.titles[5].bytes, "");
    EXPECT_EQ(back.titleFineTop, 7);
}

// An empty title is written as "s", so a title that is just "s" cannot be told from it and is read
// as empty. The target starts with another title to show that the marker really clears it.
TEST(SettingsFileRead, TitleRules) {
    SettingsImage image = defaults();
    image.titles[0].bytes = "s";                   // the empty marker itself
    image.titles[1].bytes = std::string(28, 'x');  // the longest title
    SettingsImage back = defaults();
    back.titles[0].bytes = "\x82\xA0";
    EXPECT_TRUE(parseSettingsFile(formatSettingsFile(image), back, kXrvsetEdition).complete);
    EXPECT_EQ(back.titles[0].bytes, "");
    EXPECT_EQ(back.titles[1].bytes, std::string(28, 'x'));
}

TEST(SettingsFileRead, AcceptsLfAndCrLf) {
    SettingsImage image = defaults(1);
    image.titles[5].bytes = "\x88\x9F";
    image.sequencePatterns[2][9] = 0;
    std::string lf = formatSettingsFile(image);
    // Taking out the CR bytes leaves the same file with bare LF line ends.
    std::erase(lf, '\r');
    SettingsImage back;
    EXPECT_TRUE(parseSettingsFile(lf, back, kXrvsetEdition).complete);
    EXPECT_EQ(back, image);
}

// Nothing outside a field's range is taken: the field keeps what it had, the report names the
// line, and the lines after it are still read in their places.
TEST(SettingsFileRead, BadValuesAreNotTakenAndNamed) {
    // value replaces one line of the defaults file. field reads the matching entry from the image
    // afterwards, and kept is what it held before the file was read.
    struct Case {
        int line;
        std::string value;
        std::function<std::int32_t(const SettingsImage&)> field;
        std::int32_t kept;
    };
    // Many values stand just past the limit: 128 is refused for an output pattern while 127 is
    // accepted in a later test, and 99 is refused for alarmDuration while 98 is accepted above.
    // The sums name row and column, so 4353 + 32 + 4 is outputPatterns[1][4]. The last rows are
    // not plain numbers or do not fit in 32 bits; "9x" must be refused whole and not read as 9
    // with a rest.
    const std::vector<Case> cases = {
        {6434, "7", [](const SettingsImage& i) { return i.model; }, 1},
        {6434, "-1", [](const SettingsImage& i) { return i.model; }, 1},
        {4353 + 32 + 4, "500", [](const SettingsImage& i) { return i.outputPatterns[1][4]; }, 4},
        {4353, "128", [](const SettingsImage& i) { return i.outputPatterns[0][0]; }, 0},
        {257 + 64 + 2, "-3", [](const SettingsImage& i) { return i.sequencePatterns[1][2]; }, 3},
        {257, "100", [](const SettingsImage& i) { return i.sequencePatterns[0][0]; }, 3},
        {1, "2", [](const SettingsImage& i) { return i.inputTitleDisplay[0]; }, 1},
        {97, "2", [](const SettingsImage& i) { return i.inputTitlePosition[0]; }, 1},
        {6433, "8", [](const SettingsImage& i) { return i.calendarRange; }, 0},
        {6499, "2", [](const SettingsImage& i) { return i.calendarSize; }, 0},
        {6500, "16", [](const SettingsImage& i) { return i.titleFineTop; }, 7},
        {6502, "99", [](const SettingsImage& i) { return i.alarmDuration; }, 9},
        {6506, "2", [](const SettingsImage& i) { return i.alarmPolarity; }, 0},
        {6507, "64", [](const SettingsImage& i) { return i.alarmInputChannel[0]; }, 0},
        {6539, "2", [](const SettingsImage& i) { return i.alarmOutputs[0][0]; }, 1},
        {6795, "2", [](const SettingsImage& i) { return i.alarmTerminals[0][0]; }, 1},
        {7179, "2", [](const SettingsImage& i) { return i.operationLock; }, 0},
        {6502, "9x", [](const SettingsImage& i) { return i.alarmDuration; }, 9},
        {6502, "abc", [](const SettingsImage& i) { return i.alarmDuration; }, 9},
        {6502, "99999999999", [](const SettingsImage& i) { return i.alarmDuration; }, 9},
        {6502, "+-3", [](const SettingsImage& i) { return i.alarmDuration; }, 9},
    };
    for (const Case& c : cases) {
        // The file holds model 0; the model case starts from another so "kept" shows.
        SettingsImage image = defaults(c.line == 6434 ? 1 : 0);
        const std::string text = defaultFileWith(c.line, c.value);
        const FileReport report = parseSettingsFile(text, image, kXrvsetEdition);
        EXPECT_FALSE(report.complete) << c.value << " at line " << c.line;
        EXPECT_TRUE(mentions(report, "line " + std::to_string(c.line) + ":"))
            << c.value << " at line " << c.line;
        EXPECT_EQ(c.field(image), c.kept) << c.value << " at line " << c.line;
        // The password number stands on the last line, so finding it right shows that nothing in
        // between was shifted.
        EXPECT_EQ(image.passwordNumber, "730526") << "later lines still read";
        EXPECT_EQ(image.titles[0].bytes, "") << "titles still aligned";
    }
    // A number with a plus sign is a number.
    SettingsImage image = defaults();
    EXPECT_TRUE(parseSettingsFile(defaultFileWith(6502, "+42"), image, kXrvsetEdition).complete);
    EXPECT_EQ(image.alarmDuration, 42);
}

// A text that is too long is refused, not cut. The title has 40 bytes where 28 are allowed and the
// password number 7 characters where 6 are, and both fields keep what they held. The empty
// titles[3] and titleFineTop at 7 show that the long line used up just its own place.
TEST(SettingsFileRead, OverlongTitleAndPasswordTokensAreNotTaken) {
    SettingsImage image = defaults();
    image.titles[2].bytes = "\x82\xA0";
    image.passwordNumber = "111111";
    std::string text = defaultFileWith(6435 + 2, std::string(40, 'A'));
    // rfind looks from the end, so the cut falls at the password line, which is then written anew
    // with one character too many.
    text = text.substr(0, text.rfind("730526")) + "1234567\r\n";
    const FileReport report = parseSettingsFile(text, image, kXrvsetEdition);
    EXPECT_FALSE(report.complete);
    EXPECT_TRUE(mentions(report, "line 6437:"));
    EXPECT_TRUE(mentions(report, "line 7181:"));
    EXPECT_EQ(image.titles[2].bytes, "\x82\xA0");
    EXPECT_EQ(image.passwordNumber, "111111");
    EXPECT_EQ(image.titles[3].bytes, "");
    EXPECT_EQ(image.titleFineTop, 7);

    // 28 bytes is the limit itself and must still be taken whole.
    SettingsImage exact = defaults();
    EXPECT_TRUE(
        parseSettingsFile(defaultFileWith(6435, std::string(28, 'A')), exact, kXrvsetEdition)
            .complete);
    EXPECT_EQ(exact.titles[0].bytes, std::string(28, 'A'));
}

// An empty password number is saved as an empty last line and reads back as a whole file;
// a file cut just before that line is still short.
TEST(SettingsFileRead, EmptyPasswordLineIsNotAShortFile) {
    SettingsImage saved = defaults(1);
    saved.passwordNumber.clear();
    const std::string text = formatSettingsFile(saved);
    for (const Edition* edition : {&kXrvsetEdition, &kXrvnetEdition}) {
        SettingsImage image = defaults(0);
        const FileReport report = parseSettingsFile(text, image, *edition);
        EXPECT_TRUE(report.complete) << (report.problems.empty() ? "" : report.problems.front());
        // The empty last line counts as a field held; counting only lines with text would give
        // 7180.
        EXPECT_EQ(report.fieldsHeld, 7181);
        EXPECT_EQ(image, saved);

        SettingsImage cut = defaults(0);
        EXPECT_FALSE(parseSettingsFile(text.substr(0, text.size() - 2), cut, *edition).complete);
    }
}

// A file that ends after line 6501: the numbers after it keep their values; the password
// number follows the edition's rule.
TEST(SettingsFileRead, ShortFileLoadsWhatItHolds) {
    const std::vector<std::string> lines = linesOf(formatSettingsFile(defaults(2)));
    std::string text;
    for (int n = 0; n < 6501; ++n) text += lines[n] + "\r\n";

    for (const Edition* edition : {&kXrvsetEdition, &kXrvnetEdition}) {
        SettingsImage image = defaults(0);
        image.alarmDuration = 40;
        image.menuLock = 1;
        image.passwordNumber = "222222";
        // The title lines are within the part that is there, so this title must give way to the
        // empty one in the file.
        image.titles[0].bytes = "\x82\xA0";
        const FileReport report = parseSettingsFile(text, image, *edition);
        EXPECT_TRUE(report.opened);
        EXPECT_FALSE(report.complete);
        ASSERT_FALSE(report.problems.empty());
        EXPECT_TRUE(mentions(report, "line 6502:")) << report.problems.front();
        EXPECT_EQ(report.problems.size(), 1u) << "the end of the file is told once";
        EXPECT_EQ(report.fieldsHeld, 6501);
        EXPECT_EQ(image.model, 2);
        EXPECT_EQ(image.titles[0].bytes, "");
        EXPECT_EQ(image.alarmDuration, 40);
        EXPECT_EQ(image.menuLock, 1);
        // When the password line is missing, XRVSET empties the number and XRVNET keeps the one it
        // had. The numeric fields are kept in both.
        EXPECT_EQ(image.passwordNumber, isNet(*edition) ? "222222" : "");
    }

    // A file that ends inside the titles: the missing titles become empty.
    std::string titlesCut;
    for (int n = 0; n < 6436; ++n) titlesCut += lines[n] + "\n";
    SettingsImage image = defaults();
    image.titles[1].bytes = "\x82\xA0";
    image.titles[63].bytes = "\x82\xA0";
    EXPECT_FALSE(parseSettingsFile(titlesCut, image, kXrvsetEdition).complete);
    EXPECT_EQ(image.titles[1].bytes, "");
    EXPECT_EQ(image.titles[63].bytes, "");
}

// A text of two lines: the numbers after them keep their values, the titles become empty and
// the password number follows the edition's rule.
TEST(SettingsFileRead, FewLinesLeaveTheRestAsItWas) {
    for (const Edition* edition : {&kXrvsetEdition, &kXrvnetEdition}) {
        SettingsImage image = defaults();
        image.alarmDuration = 40;
        image.titles[9].bytes = "\x82\xA0";
        image.passwordNumber = "222222";
        const FileReport report = parseSettingsFile("0\r\n0\r\n", image, *edition);
        EXPECT_FALSE(report.complete);
        EXPECT_TRUE(mentions(report, "line 3:"));
        EXPECT_EQ(report.fieldsHeld, 2);
        EXPECT_EQ(image.inputTitleDisplay[1], 0);
        EXPECT_EQ(image.inputTitleDisplay[2], 1);
        EXPECT_EQ(image.alarmDuration, 40);
        EXPECT_EQ(image.titles[9].bytes, "");
        EXPECT_EQ(image.passwordNumber, isNet(*edition) ? "222222" : "");
    }
}

TEST(SettingsFileRead, EmptyAndExtraDataAreReported) {
    SettingsImage image = defaults();
    image.alarmDuration = 20;
    const FileReport empty = parseSettingsFile("", image, kXrvnetEdition);
    EXPECT_FALSE(empty.complete);
    EXPECT_TRUE(mentions(empty, "line 1:"));
    EXPECT_EQ(image.alarmDuration, 20);
    EXPECT_EQ(image.passwordNumber, "730526");

    SettingsImage extra = defaults();
    EXPECT_FALSE(parseSettingsFile(formatSettingsFile(defaults()) + "0\r\n", extra, kXrvsetEdition)
                     .complete);
}

// The window programs word the first problem in Japanese, naming its line.
TEST(SettingsFileRead, DamagedFileNoticeNamesTheFirstProblemInJapanese) {
    const std::string whole = formatSettingsFile(defaults());
    const std::vector<std::pair<std::string, std::string>> cases = {
        {defaultFileWith(6502, "abc"), "6502 行目が数値ではありません。"},
        {defaultFileWith(6434, "7"), "6434 行目の値が範囲外です。"},
        {defaultFileWith(4353, "128") , "4353 行目の値が範囲外です。"},
        {defaultFileWith(7181, "1234567"), "7181 行目のパスワード番号が６文字を超えています。"},
        {whole + "0\r\n", "7182 行目以降に余分なデータがあります。"},
        {whole.substr(0, whole.find("\r\n", 0) + 2), "ファイルが2 行目の前で終わっています。"},
    };
    for (const auto& [text, expected] : cases) {
        SettingsImage image = defaults();
        const FileReport report = parseSettingsFile(text, image, kXrvsetEdition);
        EXPECT_EQ(damagedFileNotice(report, "/srv/site.dat").japanese(),
                  std::string(kDamagedFileText) + "\n/srv/site.dat\n" + expected);
    }
    SettingsImage image = defaults();
    // 29 bytes is one more than a title may have.
    std::string longTitle = defaultFileWith(6435, std::string(29, 'A'));
    EXPECT_EQ(damagedFileNotice(parseSettingsFile(longTitle, image, kXrvsetEdition), "a.dat").japanese(),
              std::string(kDamagedFileText) + "\na.dat\n6435 行目のタイトルが28バイトを超えています。");
}

// Input with nothing usable in it must not fill the report with thousands of entries: there may be
// 41 at most. The first field keeps its default of 1.
TEST(SettingsFileRead, GarbageIsBoundedInItsReport) {
    SettingsImage image = defaults();
    const FileReport report =
        parseSettingsFile(std::string(20000, 'x') + " y z", image, kXrvsetEdition);
    EXPECT_FALSE(report.complete);
    EXPECT_LE(report.problems.size(), 41u);
    EXPECT_EQ(image.inputTitleDisplay[0], 1);
}

// Both programs write and read one format; only the meaning of the title position differs.
TEST(SettingsFileRead, XrvsetAndXrvnetFilesInterchange) {
    // The marks sit at edges: the last title, the last row of outputPatterns with 127, its highest
    // value, and a password number with leading zeros, which would be lost if it were read as a
    // number.
    SettingsImage image = defaults(2);
    image.inputTitlePosition[4] = 0;
    image.titles[63].bytes = "\x82\xA0\x82\xA2";
    image.outputPatterns[64][15] = 127;
    image.passwordNumber = "000001";
    const std::string text = formatSettingsFile(image);
    SettingsImage inSet;
    SettingsImage inNet;
    EXPECT_TRUE(parseSettingsFile(text, inSet, kXrvsetEdition).complete);
    EXPECT_TRUE(parseSettingsFile(text, inNet, kXrvnetEdition).complete);
    EXPECT_EQ(inSet, image);
    EXPECT_EQ(inNet, image);
    // Writing what was read gives the same bytes, so a file passed between the two programs does
    // not change on the way.
    EXPECT_EQ(formatSettingsFile(inNet), text);
}

// An image that differs from the defaults in a number, a title and the password number.
SettingsImage edited() {
    SettingsImage image = defaults(2);
    image.sequencePatterns[0][5] = 0;    // field 261
    image.titles[0].bytes = "\x82\xA0";  // field 6434
    image.passwordNumber.clear();        // field 7180, an empty last line
    return image;
}

// The ranges are chosen to cross borders. {250, 270} runs from the output calendar flags into the
// sequence patterns; {6430, 6440} takes in the end of the output patterns, the calendar range, the
// model and the first titles. The last two end with the password number, once after menuLock and
// once alone, where the part is just an empty line.
constexpr FieldRange kParts[] = {{0, 1}, {250, 270}, {6430, 6440}, {7179, 7181}, {7180, 7181}};

// A part is the lines of its fields as they stand in the whole file.
TEST(SettingsFilePart, IsTheLinesOfItsFields) {
    const SettingsImage image = edited();
    const std::vector<std::string> lines = linesOf(formatSettingsFile(image));
    ASSERT_EQ(lines.size(), 7181u);
    for (const FieldRange& part : kParts) {
        std::string expected;
        for (int n = part.first; n < part.end; ++n) expected += lines[n] + "\r\n";
        EXPECT_EQ(formatSettingsFile(image, part), expected) << part.first << ".." << part.end;
    }
    // A range whose end equals its start holds no field and gives no text, not even a line end.
    EXPECT_EQ(formatSettingsFile(image, {5, 5}), "");
}

// Read back, a part sets its own fields and no other, in both editions.
TEST(SettingsFilePart, ReadsBackIntoItsFieldsAlone) {
    const SettingsImage image = edited();
    for (const Edition* edition : {&kXrvsetEdition, &kXrvnetEdition}) {
        for (const FieldRange& part : kParts) {
            // The target starts as model 0 with its defaults while the source is model 2, so a
            // field written outside the part has a chance to show.
            SettingsImage back = defaults();
            const FileReport report =
                parseSettingsFile(formatSettingsFile(image, part), back, *edition, part);
            EXPECT_TRUE(report.complete)
                << part.first << ": " << ::testing::PrintToString(report.problems);
            EXPECT_EQ(report.fieldsHeld, part.end - part.first);
            EXPECT_TRUE(differingFields(back, image, part).empty()) << part.first;
            // These two checks cover what lies before and after the part. They would also catch
            // the rules for missing titles and the password number being applied beyond it.
            EXPECT_TRUE(differingFields(back, defaults(), {0, part.first}).empty());
            EXPECT_TRUE(differingFields(back, defaults(), {part.end, kSettingsFileLines}).empty());
        }
    }
}

TEST(SettingsFilePart, ShortPartIsReported) {
    SettingsImage image = defaults();
    const FileReport report = parseSettingsFile("0\r\n", image, kXrvsetEdition, {256, 260});
    EXPECT_FALSE(report.complete);
    EXPECT_TRUE(mentions(report, "line 2:"));
    EXPECT_EQ(report.fieldsHeld, 1);
    EXPECT_EQ(image.sequencePatterns[0][0], 0);
    EXPECT_EQ(image.sequencePatterns[0][1], 3);
    EXPECT_EQ(image.passwordNumber, "730526") << "outside the part";
}

// Neighbouring fields join into one run, so 3 and 4 give [3, 5), while fields apart stay separate.
// The titles start at field 6434, which puts titles[2] at 6436.
TEST(SettingsFileCompare, DifferingFieldsComeInRuns) {
    const SettingsImage a = defaults();
    SettingsImage b = a;
    b.inputTitleDisplay[3] = 0;
    b.inputTitleDisplay[4] = 0;
    b.outputTitleDisplay[0] = 0;
    b.titles[2].bytes = "x";
    b.passwordNumber = "1";
    using Runs = std::vector<FieldRange>;
    EXPECT_EQ(differingFields(a, b), (Runs{{3, 5}, {64, 65}, {6436, 6437}, {7180, 7181}}));
    // The limits cut the first run down to [4, 5). Field 6436 is still inside because the end is
    // left out, and the password number at 7180 falls away.
    EXPECT_EQ(differingFields(a, b, {4, 6437}), (Runs{{4, 5}, {64, 65}, {6436, 6437}}));
    EXPECT_TRUE(differingFields(a, a).empty());
}

TEST_F(TempDir, WriteThenReadGivesTheSameImage) {
    const std::string path = (dir / "a.dat").string();
    SettingsImage image = defaults(1);
    image.titles[0].bytes = "\x82\xA0";
    std::string error;
    ASSERT_TRUE(writeSettingsFile(path, image, &error)) << error;
    EXPECT_EQ(slurp(path), formatSettingsFile(image));

    SettingsImage back;
    const FileReport report = readSettingsFile(path, back, kXrvsetEdition);
    EXPECT_TRUE(report.opened);
    EXPECT_TRUE(report.complete);
    EXPECT_EQ(back, image);

    image.titles[0].bytes.clear();
    // This save goes over an existing file, where the first one created it.
    ASSERT_TRUE(writeSettingsFile(path, image, &error)) << error;
    EXPECT_EQ(slurp(path), formatSettingsFile(image));
    // Only the settings file itself may be in the folder, so neither save left a temporary file
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// Every row of the model table, the last ones included: the file keeps its 7181 lines with the
// model on its own line, and reads back as the model that wrote it.
TEST_F(TempDir, AFileWrittenByEachModelReadsBackAsThatModel) {
    for (int model = 0; model < kModelCount; ++model) {
        SCOPED_TRACE(kModels[model].name);
        SettingsImage image = defaults(model);
        // Inputs count from 0, so the last one is the count less one; the index changes with the
        // size of the model.
        image.titles[kModels[model].inputs - 1].bytes = "\x82\xA0";  // the model's last input
        const std::string path = (dir / "model.dat").string();
        std::string error;
        ASSERT_TRUE(writeSettingsFile(path, image, &error)) << error;
        const std::vector<std::string> lines = linesOf(slurp(path));
        ASSERT_EQ(lines.size(), 7181u);
        EXPECT_EQ(lines[6433], std::to_string(model));

        // Starting from another model shows that the number came from the file: for model 0 the
        // target starts as 1, for the others as 0.
        SettingsImage back = defaults(model == 0 ? 1 : 0);
        const FileReport report = readSettingsFile(path, back, kXrvsetEdition);
        EXPECT_TRUE(report.complete);
        EXPECT_EQ(back.model, model);
        EXPECT_EQ(inputCount(back), kModels[model].inputs);
        EXPECT_EQ(back, image);
    }
}

// Paths are UTF-8 on every platform, and Windows reads a narrow one in its code page instead.
TEST_F(TempDir, NonAsciiPathNamesTheFileOnDisk) {
    const fs::path onDisk = dir / u8"設定ファイル.dat";
    // u8string gives char8_t text, which does not convert to std::string, so the bytes are copied
    // over one by one. The functions under test get these UTF-8 bytes, while the fs::path is used
    // to look at the file independently.
    const std::u8string utf8 = onDisk.u8string();
    const std::string path(utf8.begin(), utf8.end());
    std::string error;
    ASSERT_TRUE(writeSettingsFile(path, defaults(2), &error)) << error;
    EXPECT_EQ(slurp(onDisk), formatSettingsFile(defaults(2)));

    SettingsImage back;
    EXPECT_TRUE(readSettingsFile(path, back, kXrvsetEdition).opened);
    EXPECT_EQ(back, defaults(2));
}

TEST_F(TempDir, MissingFileLeavesTheImageAlone) {
    SettingsImage image = defaults();
    image.alarmDuration = 33;
    const FileReport report = readSettingsFile((dir / "none.dat").string(), image, kXrvsetEdition);
    // opened tells a file that could not be read at all from one that was read and found short.
    EXPECT_FALSE(report.opened);
    EXPECT_TRUE(mentions(report, std::string(kCantOpenText)));
    EXPECT_EQ(image.alarmDuration, 33);
}

// Only the first MiB is read; a file of exactly that much is whole.
TEST_F(TempDir, FileLargerThanAMebibyteIsReadInItsBeginning) {
    constexpr std::size_t kMiB = 1 << 20;
    const std::string file = formatSettingsFile(defaults(1));
    // The first size is just at the limit and the second one byte over it. The blanks after the
    // last line do not count as extra data, so at the limit the file is complete. Past it the
    // report says so, yet the image is still filled, because the settings stand well within the
    // part that is read.
    for (const std::size_t size : {kMiB, kMiB + 1}) {
        const fs::path path = dir / "large.dat";
        // The stream is a temporary that closes at the end of this statement, so the bytes are in
        // the file before it is read. Opening it again in the second round starts the file afresh.
        std::ofstream(path, std::ios::binary) << file << std::string(size - file.size(), ' ');
        SettingsImage image;
        const FileReport report = readSettingsFile(path.string(), image, kXrvsetEdition);
        EXPECT_TRUE(report.opened) << size;
        EXPECT_EQ(report.complete, size == kMiB) << size;
        EXPECT_EQ(mentions(report, "larger than 1048576 bytes"), size > kMiB) << size;
        EXPECT_EQ(image, defaults(1)) << size;
    }
}

// The new text is first written to another file, which then takes the old one's place by a rename.
// Failing that last step shows that the old file is untouched until then and that the extra file
// is removed.
TEST_F(TempDir, SaveInterruptedBeforeTheRenameKeepsTheOldFile) {
    const fs::path path = dir / "keep.dat";
    std::string error;
    ASSERT_TRUE(writeSettingsFile(path.string(), defaults(), &error));
    const std::string before = slurp(path);

    SettingsImage changed = defaults();
    changed.alarmDuration = 50;
    bool renameReached = false;
    // Takes the place of the real rename. At this moment the new text must already be complete
    // under its other name, and the error returned makes the save fail.
    const RenameStep interrupted = [&](const std::string& from, const std::string&) {
        renameReached = true;
        EXPECT_EQ(slurp(from), formatSettingsFile(changed)) << "the new file is whole";
        return std::make_error_code(std::errc::io_error);
    };
    EXPECT_FALSE(
        replaceFileContents(path.string(), formatSettingsFile(changed), &error, interrupted));
    EXPECT_TRUE(renameReached);
    // The message must name the file the user knows; the temporary name alone would not help.
    EXPECT_NE(error.find("keep.dat"), std::string::npos) << error;
    EXPECT_EQ(slurp(path), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
}

// The folder is not created on the way, so the write fails before any file exists, and the message
// has to tell which path was meant.
TEST_F(TempDir, FailedWriteNamesThePathAndCreatesNothing) {
    const fs::path path = dir / "missing-folder" / "a.dat";
    std::string error;
    EXPECT_FALSE(writeSettingsFile(path.string(), defaults(), &error));
    EXPECT_NE(error.find("missing-folder"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(path));
}

// Windows has no mode bits to keep.
#ifndef _WIN32
TEST_F(TempDir, ReplacedFileKeepsItsPermissions) {
    const fs::path path = dir / "mode.dat";
    std::string error;
    ASSERT_TRUE(writeSettingsFile(path.string(), defaults(), &error));
    // Only the owner may read and write the file from here on. The save puts a new file in its
    // place, which would have the default permissions if the old ones were not carried over.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(writeSettingsFile(path.string(), defaults(1), &error));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}
#endif

}  // namespace
}  // namespace xrv
