/*
 * Checks on real files how replaceFileContents treats a target under POSIX rules, and that
 * canReplaceFile gives the same answer beforehand. A save ends in one of three ways: refusal with
 * the target kept, replacement by renaming a temporary file, or writing in place. The tests tell
 * the last two apart by inode number, which changes with a rename and stays the same in place.
 * Saves that depend on permissions go through asSavingUser, since root would pass ordinary
 * permission checks, and cases that need a file of another owner run only as root.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "core/atomic_file.h"
#include "tests/core/save_folder.h"
#include "tests/support/unprivileged.h"

namespace xrv {
namespace {

namespace fs = std::filesystem;
using testing::asSavingUser;
using testing::runningAsRoot;
using testing::savingGroup;
using testing::savingUser;

// Uses lstat, so a symbolic link would report itself and not its target. The word `struct` is
// required because a function named stat hides the type.
struct stat statusOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
}

// A folder the saving user may write, as a shared folder is.
class PosixSaveFolder : public SaveFolder {
  protected:
    void SetUp() override { ASSERT_EQ(::chmod(dir.c_str(), 0777), 0); }
    // One test takes write permission off the folder, and a failed ASSERT could leave it so.
    // Restoring the mode lets the contents be removed without root rights.
    void TearDown() override { ::chmod(dir.c_str(), 0777); }

    // A file of `text` with the given mode, owned by `uid`.
    fs::path file(const std::string& name, std::string_view text, mode_t mode = 0644,
                  uid_t uid = savingUser(), gid_t gid = savingGroup()) const {
        // The text is written before owner and mode are set, because a mode such as 0444 would
        // stop a non-root run from writing it. Giving the file to another user needs root.
        const fs::path path = write(name, text);
        EXPECT_EQ(::chown(path.c_str(), uid, gid), 0);
        EXPECT_EQ(::chmod(path.c_str(), mode), 0);
        return path;
    }
};

// The old code renamed its temporary file over each of these.
TEST_F(PosixSaveFolder, TargetTheUserMayNotWriteIsRefusedAndKept) {
    struct Case {
        const char* what;
        bool needsRoot;
        mode_t mode;
        uid_t owner;
        gid_t group;
    };
    // The folder is open to everyone, and a rename needs write permission on the folder, not on
    // the file. Only a check of the target itself can therefore refuse these cases.
    const Case cases[] = {
        {"a write-protected file of the user's own", false, 0444, savingUser(), savingGroup()},
        {"another user's file in a shared folder", true, 0644, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && !runningAsRoot()) continue;
        const fs::path target = file("target.dat", kOld, c.mode, c.owner, c.group);
        const fs::path link = dir / "link.dat";
        fs::create_symlink(target, link);
        const struct stat before = statusOf(target);
        for (const fs::path& path : {target, link}) {
            // Folds all conditions into one bool for asSavingUser to return. The message must name
            // the real target even when the save goes through the link, and canReplaceFile must
            // fail with the very same text.
            const auto refused = [&] {
                std::string error;
                const bool saved = replaceFileContents(path, kNew, &error);
                const bool named =
                    error.find(target.string() + " for writing") != std::string::npos;
                std::string checkError;
                return !saved && named && !canReplaceFile(path, &checkError) && checkError == error;
            };
            EXPECT_EQ(asSavingUser(refused), true) << path;
        }
        EXPECT_EQ(slurp(target), kOld);
        // An unchanged inode and mode show that the file was neither swapped for a copy nor made
        // writable for the save.
        EXPECT_EQ(statusOf(target).st_ino, before.st_ino);
        EXPECT_EQ(statusOf(target).st_mode, before.st_mode);
        EXPECT_EQ(names(), (std::set<std::string>{"target.dat", "link.dat"}));
        fs::remove(target);
        fs::remove(link);
    }
}

TEST_F(PosixSaveFolder, SymbolicLinksAreFollowed) {
    fs::create_directory(dir / "real");
    // The test's own file, so that it is replaced by a rename.
    const fs::path real = file("real/a.dat", kOld, 0644, ::geteuid(), ::getegid());
    struct Case {
        const char* what;
        fs::path link;
        fs::path pointsTo;
    };
    // A relative link is resolved from the folder that holds it, not from the working directory.
    // The chain goes from chain.dat through abs.dat to real/a.dat, and the last link names a file
    // that does not exist yet.
    const Case cases[] = {
        {"absolute", dir / "abs.dat", real},
        {"relative, into another folder", dir / "rel.dat", "real/a.dat"},
        {"a link to a link", dir / "chain.dat", "abs.dat"},
        {"dangling: creates the file it names", dir / "new.dat", "real/b.dat"},
    };
    for (const Case& c : cases) fs::create_symlink(c.pointsTo, c.link);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the old text back before each case, so that new text found afterwards comes from
        // this case's save and not an earlier one.
        std::ofstream(real, std::ios::binary | std::ios::trunc) << kOld;
        std::string error;
        EXPECT_TRUE(canReplaceFile(c.link, &error)) << error;
        ASSERT_TRUE(replaceFileContents(c.link, kNew, &error)) << error;
        // Renaming over the link's own path would turn it into a regular file and leave the real
        // file old, so both the link and its stored path are checked.
        EXPECT_TRUE(fs::is_symlink(c.link));
        EXPECT_EQ(fs::read_symlink(c.link), c.pointsTo);
        EXPECT_EQ(slurp(c.link), kNew);
    }
    EXPECT_EQ(slurp(dir / "real/b.dat"), kNew);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), fs::directory_iterator()), 2)
        << "no temporary file is left behind";
}

TEST_F(PosixSaveFolder, LinkLoopIsRefused) {
    fs::create_symlink("b.dat", dir / "a.dat");
    fs::create_symlink("a.dat", dir / "b.dat");
    std::string error;
    EXPECT_FALSE(replaceFileContents(dir / "a.dat", kNew, &error));
    EXPECT_NE(error.find("a.dat"), std::string::npos) << error;
    EXPECT_EQ(names(), (std::set<std::string>{"a.dat", "b.dat"}));
}

TEST_F(PosixSaveFolder, TargetThatIsNoRegularFileIsRefused) {
    const fs::path fifo = dir / "fifo.dat";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    std::string error;
    EXPECT_FALSE(replaceFileContents(fifo, kNew, &error)) << "and does not wait for a reader";
    EXPECT_NE(error.find("fifo.dat"), std::string::npos) << error;
    // A rename over the FIFO would have put a regular file in its place.
    EXPECT_TRUE(fs::is_fifo(fifo));

    EXPECT_FALSE(replaceFileContents(dir, kNew, &error));
    EXPECT_TRUE(fs::is_directory(dir));
}

TEST_F(PosixSaveFolder, PlainFileIsReplacedByRename) {
    // The mode 0640 differs from the helper's default, so finding it on the new inode shows that
    // the save carried the mode over.
    const fs::path target = file("a.dat", kOld, 0640);
    const struct stat before = statusOf(target);
    const auto save = [&] {
        std::string error;
        return replaceFileContents(target, kNew, &error);
    };
    ASSERT_EQ(asSavingUser(save), true);
    EXPECT_EQ(slurp(target), kNew);
    EXPECT_NE(statusOf(target).st_ino, before.st_ino);
    EXPECT_EQ(statusOf(target).st_mode, before.st_mode);
}

// Each case: what a rename would have changed stays as it was.
TEST_F(PosixSaveFolder, WrittenInPlaceWhenARenameWouldChangeTheFile) {
    const fs::path target = file("a.dat", kOld, 0664);
    // Taken once for all three blocks. This works because writing in place keeps the inode, and so
    // do the resets with trunc between the blocks.
    const struct stat before = statusOf(target);
    const auto savedInPlace = [&] {
        EXPECT_EQ(slurp(target), kNew);
        const struct stat after = statusOf(target);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_mode, before.st_mode);
    };
    const auto save = [&] {
        std::string error;
        return replaceFileContents(target, kNew, &error);
    };

    {
        SCOPED_TRACE("another hard link");
        fs::create_hard_link(target, dir / "twin.dat");
        EXPECT_EQ(asSavingUser(save), true);
        savedInPlace();
        // After a rename the twin would still hold the old text, since it would keep the old
        // inode.
        EXPECT_EQ(slurp(dir / "twin.dat"), kNew);
        // The second link must go before the next block, or it would remain a reason to write in
        // place and hide the one tested there.
        fs::remove(dir / "twin.dat");
    }
    {
        SCOPED_TRACE("a folder the user may not write");
        std::ofstream(target, std::ios::binary | std::ios::trunc) << kOld;
        ASSERT_EQ(::chown(dir.c_str(), savingUser(), savingGroup()), 0);
        // Mode 0555 denies the folder's owner too, so no temporary file can be created beside the
        // target, while the file itself stays writable.
        ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
        EXPECT_EQ(asSavingUser(save), true);
        ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
        savedInPlace();
    }
    if (runningAsRoot()) {
        SCOPED_TRACE("another owner: root saves the user's file");
        std::ofstream(target, std::ios::binary | std::ios::trunc) << kOld;
        // Called directly, without asSavingUser, so that root does the saving. A renamed temporary
        // file would belong to root, and the uid check would catch it.
        EXPECT_TRUE(save());
        savedInPlace();
    }
    EXPECT_EQ(names(), std::set<std::string>{"a.dat"});
}

// A save killed between creating its temporary file and the rename.
void saveKilledBeforeTheRename(const fs::path& target) {
    const pid_t child = ::fork();
    if (child == 0) {
        // The last argument is a callback invoked at the point of the rename. The child leaves
        // inside it with _exit, which runs no destructors, so the temporary file stays behind as
        // after a kill.
        replaceFileContents(target, kNew, nullptr, [](const std::string&, const std::string&) {
            ::_exit(0);
            // Never reached; it gives the lambda its std::error_code return type.
            return std::error_code();
        });
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
}

TEST_F(PosixSaveFolder, TemporaryOfAKilledSaveIsRemovedByTheNext) {
    saveKilledBeforeTheRename(dir / "a.dat");
    // The single entry is the temporary file, as the rename to a.dat never took place.
    ASSERT_EQ(names().size(), 1u) << "the killed save left its temporary file";
    std::string error;
    // Saves under another name, which shows that the clean-up is not limited to leftovers of the
    // same target.
    ASSERT_TRUE(replaceFileContents(dir / "b.dat", kNew, &error)) << error;
    EXPECT_EQ(names(), std::set<std::string>{"b.dat"});
}

}  // namespace
}  // namespace xrv
