/*
 * Checks how replaceFileContents treats a target on Windows, using Win32 calls for what
 * std::filesystem does not show: file index, link count and attributes. A plain file gives way to
 * a new one, a file with two names is rewritten in place so that both names see the change, and a
 * read-only file, a folder or a device is refused with the reason in the message. The folder's
 * listing then has to show that no temporary file stayed.
 */
#include <windows.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/atomic_file.h"
#include "tests/core/save_folder.h"

namespace xrv {
namespace {

namespace fs = std::filesystem;

// std::filesystem has no file index and always counts one hard link here.
BY_HANDLE_FILE_INFORMATION infoOf(const fs::path& path) {
    // Access 0 asks for no read or write right, which is enough to query the file, and the full
    // sharing flags keep the probe from blocking other handles. Without further flags this opens
    // files but not folders.
    const HANDLE file =
        ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    BY_HANDLE_FILE_INFORMATION info{};
    EXPECT_TRUE(::GetFileInformationByHandle(file, &info)) << path;
    ::CloseHandle(file);
    return info;
}

// Which file a name leads to: the same index is the same file.
std::uint64_t fileIndexOf(const fs::path& path) {
    const BY_HANDLE_FILE_INFORMATION info = infoOf(path);
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined;
    // high 1 and low 2 give 0x100000002.
    return (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
}

TEST_F(SaveFolder, ReadOnlyFileIsRefusedAndKept) {
    const fs::path target = write("a.dat", kOld);
    // With no write bit left, the file carries the read-only attribute on Windows.
    fs::permissions(target,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    std::string error;
    EXPECT_FALSE(replaceFileContents(target.string(), kNew, &error));
    EXPECT_NE(error.find(target.string() + " for writing"), std::string::npos) << error;
    std::string checkError;
    EXPECT_FALSE(canReplaceFile(target.string(), &checkError));
    // The check made ahead of a save has to refuse with the very words the save uses.
    EXPECT_EQ(checkError, error);
    EXPECT_EQ(slurp(target), kOld);
    EXPECT_TRUE(::GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(names(), std::set<std::string>{"a.dat"});
}

TEST_F(SaveFolder, NoFileOnDiskIsRefused) {
    const std::pair<fs::path, std::string> cases[] = {
        {dir, "for writing"},
        {"NUL", "not a regular file"},
    };
    for (const auto& [path, why] : cases) {
        std::string error;
        EXPECT_FALSE(replaceFileContents(path.string(), kNew, &error)) << path;
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_TRUE(names().empty());
}

TEST_F(SaveFolder, PlainFileIsReplacedByANewOne) {
    const fs::path target = write("a.dat", kOld);
    const std::uint64_t before = fileIndexOf(target);
    // A new file does not start out hidden, so finding this attribute later shows that it was
    // carried over.
    constexpr DWORD kAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
    ASSERT_TRUE(::SetFileAttributesW(target.c_str(), kAttributes));
    std::string error;
    ASSERT_TRUE(replaceFileContents(target.string(), kNew, &error)) << error;
    EXPECT_EQ(slurp(target), kNew);
    EXPECT_NE(fileIndexOf(target), before);
    EXPECT_EQ(::GetFileAttributesW(target.c_str()), kAttributes);
    EXPECT_EQ(names(), std::set<std::string>{"a.dat"}) << "no temporary file is left behind";
}

TEST_F(SaveFolder, HardLinkedFileIsWrittenInPlace) {
    const fs::path target = write("a.dat", kOld);
    fs::create_hard_link(target, dir / "twin.dat");
    const std::uint64_t before = fileIndexOf(target);
    std::string error;
    ASSERT_TRUE(replaceFileContents(target.string(), kNew, &error)) << error;
    EXPECT_EQ(slurp(target), kNew);
    EXPECT_EQ(slurp(dir / "twin.dat"), kNew);
    EXPECT_EQ(fileIndexOf(target), before);
    EXPECT_EQ(infoOf(target).nNumberOfLinks, 2u);
    EXPECT_EQ(names(), (std::set<std::string>{"a.dat", "twin.dat"}));
}

// Process ids are multiples of four.
TEST_F(SaveFolder, TemporaryOfAnIdNoProcessHasIsRemoved) {
    // 4294967293 fits in 32 bits but is one above a multiple of four.
    write("a.dat.xrvsave-4294967293-0", kOld);
    std::string error;
    ASSERT_TRUE(replaceFileContents((dir / "b.dat").string(), kNew, &error)) << error;
    EXPECT_EQ(names(), std::set<std::string>{"b.dat"});
}

}  // namespace
}  // namespace xrv
