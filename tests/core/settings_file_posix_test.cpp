/*
 * Checks on POSIX systems which kinds of path readSettingsFile accepts. A FIFO, a link to one, a
 * folder and a device are refused with one problem that names the path, and the caller's image
 * stays as it was; a link to a regular file is followed and read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "core/edition.h"
#include "core/settings_file.h"
#include "core/working_values.h"
#include "tests/support/fifo.h"
#include "tests/support/temp_folder.h"

namespace xrv {
namespace {

namespace fs = std::filesystem;

class SpecialFiles : public ::testing::Test {
  protected:
    testing::TempFolder folder{"xrv-special-"};
    const fs::path& dir = folder.path();
};

// Reading a FIFO waits for a writer, so what is no regular file is refused at once, as a file
// that cannot be opened, whatever a link or a device leads to.
TEST_F(SpecialFiles, WhatIsNoRegularFileIsRefusedAtOnce) {
    const testing::Fifo fifo(dir / "fifo.dat");
    ASSERT_TRUE(fifo.made());
    fs::create_symlink(fifo.path(), dir / "to-fifo.dat");
    fs::create_directory(dir / "folder.dat");
    const std::pair<const char*, fs::path> cases[] = {{"a FIFO", fifo.path()},
                                                      {"a link to a FIFO", dir / "to-fifo.dat"},
                                                      {"a folder", dir / "folder.dat"},
                                                      {"a device", "/dev/null"}};
    for (const auto& [what, path] : cases) {
        SettingsImage image;
        // Differs from the zero of a new image, so a refused read that reset the field would show.
        image.alarmDuration = 33;
        FileReport report;
        // The init-capture gives the lambda a reference of its own to path, since not every
        // compiler lets it capture a structured binding.
        const auto read = [&, &path = path] {
            report = readSettingsFile(path.string(), image, kXrvsetEdition);
        };
        EXPECT_TRUE(fifo.endsUnaided(read)) << what << " was waited on";
        EXPECT_FALSE(report.opened) << what;
        ASSERT_EQ(report.problems.size(), 1u) << what;
        EXPECT_EQ(report.problems.front(),
                  std::string(kCantOpenText) + ": " + path.string() + ": not a regular file")
            << what;
        EXPECT_EQ(image.alarmDuration, 33) << what;
    }
}

TEST_F(SpecialFiles, LinkToARegularFileIsRead) {
    SettingsImage saved;
    // The model is set before the reset because the defaults depend on it.
    saved.model = 1;
    resetImageToDefaults(saved, kFactoryPassword);
    saved.alarmDuration = 42;
    std::string error;
    ASSERT_TRUE(writeSettingsFile((dir / "real.dat").string(), saved, &error)) << error;
    // A relative target is looked up from the link's own folder, not the working directory.
    fs::create_symlink("real.dat", dir / "link.dat");

    SettingsImage image;
    const FileReport report = readSettingsFile((dir / "link.dat").string(), image, kXrvsetEdition);
    EXPECT_TRUE(report.opened);
    EXPECT_TRUE(report.complete);
    EXPECT_EQ(image, saved);
}

}  // namespace
}  // namespace xrv
