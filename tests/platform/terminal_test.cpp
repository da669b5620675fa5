/*
 * Checks that a stream on an ordinary file, created in the temporary directory and removed
 * afterwards, is not taken for a terminal.
 */
#include "platform/terminal.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(Terminal, AFileIsNone) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "xrv_platform_terminal_test.txt";
    std::FILE* file = std::fopen(path.string().c_str(), "w");
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(xrv::platform::isTerminal(file));
    std::fclose(file);
    std::filesystem::remove(path);
}

}  // namespace
