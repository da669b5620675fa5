/*
 * Gives the save tests a temporary folder of their own, with helpers to write a file, read it back
 * and list what is there. Files are written and read in binary, so that CR LF and byte counts hold
 * on each platform.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "tests/support/temp_folder.h"

namespace xrv {

inline constexpr std::string_view kOld = "old contents\r\n";
inline constexpr std::string_view kNew = "new contents, longer than the old\r\n";

inline std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fresh folder to save in.
class SaveFolder : public ::testing::Test {
  protected:
    std::filesystem::path write(const std::string& name, std::string_view text) const {
        const std::filesystem::path path = dir / name;
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::set<std::string> names() const {
        std::set<std::string> all;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            all.insert(entry.path().filename().string());
        }
        return all;
    }

    testing::TempFolder folder{"xrv-save-"};
    // A reference into folder, which must be declared first.
    const std::filesystem::path& dir = folder.path();
};

}  // namespace xrv
