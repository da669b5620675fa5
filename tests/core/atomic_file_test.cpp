/*
 * Saves through replaceFileContents into a fresh folder and checks the result on disk. The first
 * test covers what the target holds afterwards, the second which leftover temporary files a save
 * clears away, even those of other targets.
 */
#include "core/atomic_file.h"

#include <filesystem>
#include <set>
#include <string>

#include "tests/core/save_folder.h"
#include "tests/support/processes.h"

namespace xrv {
namespace {

namespace fs = std::filesystem;

TEST_F(SaveFolder, ShorterContentsLeaveNoTail) {
    const fs::path target = write("a.dat", kNew);
    // A second name makes the save write in place on Windows, so the 14 bytes saved must not leave
    // 21 of the former 35 behind them.
    fs::create_hard_link(target, dir / "twin.dat");
    std::string error;
    ASSERT_TRUE(replaceFileContents(target.string(), kOld, &error)) << error;
    EXPECT_EQ(slurp(target), kOld);
}

TEST_F(SaveFolder, NextSaveRemovesTheTemporaryFilesOfGoneWriters) {
    const testing::ExitedProcess gone;
    ASSERT_NE(gone.id(), 0u);
    const std::string dead = std::to_string(gone.id());
    write("a.dat.xrvsave-" + dead + "-0", kOld);
    write("b.dat.xrvsave-" + dead + "-17", kOld);

    // Near misses: the id of a running process, another marker, a trailing suffix, no counter, an
    // empty id.
    const std::set<std::string> kept = {
        "a.dat.xrvsave-" + std::to_string(testing::ownProcessId()) + "-0",
        "a.dat.tmp-" + dead + "-0",
        "a.dat.xrvsave-" + dead + "-0.bak",
        "a.dat.xrvsave-" + dead,
        "a.dat.xrvsave--0",
    };
    for (const std::string& name : kept) write(name, kOld);
    fs::create_directory(dir / ("c.dat.xrvsave-" + dead + "-1"));

    std::string error;
    ASSERT_TRUE(replaceFileContents((dir / "b.dat").string(), kNew, &error)) << error;
    std::set<std::string> left = kept;
    left.insert({"b.dat", "c.dat.xrvsave-" + dead + "-1"});
    EXPECT_EQ(names(), left);
}

}  // namespace
}  // namespace xrv
