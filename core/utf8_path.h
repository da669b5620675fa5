#pragma once

#include <filesystem>
#include <string>

namespace xrv {

// A UTF-8 path as the file system's own: unchanged on POSIX, wide characters on Windows, where a
// narrow path would be read in the system's code page.
std::filesystem::path pathFromUtf8(const std::string& utf8);

}  // namespace xrv
