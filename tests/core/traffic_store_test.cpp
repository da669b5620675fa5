/*
 * Fills a TrafficStore, a RotatingLog and trafficText past their limits and checks what survives.
 * The store and the log both drop their oldest content, so the tests number their lines and read
 * the numbers back to learn which ones are left. The log checks read real files in a temporary
 * folder, while the other tests stay in memory.
 */
#include "core/traffic_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/rotating_log.h"
#include "core/traffic_text.h"
#include "tests/support/temp_folder.h"

namespace xrv {
namespace {

TEST(TrafficStore, KeepsTheNewestWithinItsLinesAndItsBytes) {
    struct Case {
        std::size_t lineBytes;
        std::size_t added;
    };
    // Short lines run into the line limit first: kLineLimit + 300 lines of 10 bytes drop at least
    // the oldest 300. The 9000 lines of 1000 bytes put 9,000,000 bytes against the byte limit.
    for (const Case c : {Case{10, TrafficStore::kLineLimit + 300}, Case{1000, 9000}}) {
        TrafficStore store;
        for (std::size_t n = 0; n < c.added; ++n) {
            std::string line = std::to_string(n);
            line.resize(c.lineBytes, '.');
            store.add(std::move(line));
        }
        EXPECT_LE(store.size(), TrafficStore::kLineLimit);
        EXPECT_LE(store.bytes(), TrafficStore::kByteLimit);
        EXPECT_EQ(store.end(), c.added);
        EXPECT_EQ(store.first(), c.added - store.size());
        // rfind with position 0 is a prefix test, so this checks that a line is still found under
        // the number it was added with.
        EXPECT_EQ(store.at(store.end() - 1).rfind(std::to_string(c.added - 1), 0), 0u);
        EXPECT_EQ(store.at(store.first()).rfind(std::to_string(store.first()), 0), 0u);
        // As full as the tighter bound allows.
        EXPECT_GT(store.size() * c.lineBytes + c.lineBytes,
                  std::min(TrafficStore::kByteLimit, TrafficStore::kLineLimit * c.lineBytes));
    }
}

TEST(TrafficStore, ClearEmptiesItAndNumbersGoOn) {
    TrafficStore store;
    store.add("a");
    store.add("b");
    store.clear();
    EXPECT_EQ(store.size(), 0u);
    EXPECT_EQ(store.bytes(), 0u);
    EXPECT_EQ(store.first(), store.end());
    store.add("c");
    EXPECT_EQ(store.first(), 2u);
    EXPECT_EQ(store.at(2), "c");
}

TEST(TrafficText, ALongLineIsCutWithItsLength) {
    const TrafficText garbage = trafficText(std::string(1024, '\xFF'));
    // cutLength counts the bytes of the input, not the characters shown. Each 0xFF takes four
    // characters as \xFF, so 250 of the 1024 bytes fill the 1000 shown.
    EXPECT_EQ(garbage.cutLength, 1024u);
    // Only whole escapes before the cut.
    EXPECT_EQ(garbage.shown.size(), 1000u);
    EXPECT_EQ(trafficText(std::string(1000, 'A')).shown, std::string(1000, 'A'));
    // Zero means nothing was cut: exactly 1000 characters still fit, and 1001 are the first to be
    // shortened.
    EXPECT_EQ(trafficText(std::string(1000, 'A')).cutLength, 0u);
    const TrafficText longer = trafficText(std::string(1001, 'A'));
    EXPECT_EQ(longer.shown + Message(kTrafficCutText, {std::to_string(longer.cutLength)}).japanese(),
              std::string(1000, 'A') + " …（全 1001 バイト）");
}

std::string contentOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(RotatingLog, RotatesAtItsSizeAndKeepsFour) {
    testing::TempFolder folder("xrv-rotating-");
    const std::string path = (folder.path() / "traffic.log").string();
    RotatingLog log(100);
    std::string error;
    ASSERT_TRUE(log.open(path, error)) << error;
    const std::string line(49, 'x');  // two lines of 50 bytes fill a file
    // One digit replaces the first x, so a line stays at 49 bytes and its newline makes 50. The
    // modulo keeps the number to one digit when n reaches 10.
    for (int n = 0; n < 13; ++n) log.write(std::to_string(n % 10) + line.substr(1));
    namespace fs = std::filesystem;
    // The log is still open here, so write must have passed its bytes on to the file before it
    // returned.
    EXPECT_EQ(fs::file_size(path), 50u);  // the 13th alone
    for (int k = 1; k <= RotatingLog::kKept; ++k) {
        EXPECT_EQ(fs::file_size(path + "." + std::to_string(k)), 100u) << k;
    }
    EXPECT_FALSE(fs::exists(path + ".5"));
    EXPECT_EQ(contentOf(path).front(), '2');            // the 13th line: "2xxx"
    EXPECT_EQ(contentOf(path + ".1").front(), '0');     // the 11th and 12th
    EXPECT_EQ(contentOf(path + ".4").front(), '4');     // the 5th and 6th
}

TEST(RotatingLog, RefusesAFolderItCannotWriteIn) {
    RotatingLog log;
    std::string error;
    EXPECT_FALSE(log.open("/nonexistent-folder/traffic.log", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace xrv
