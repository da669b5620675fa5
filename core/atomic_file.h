#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace xrv {

// The step that puts the finished temporary file in place; replaceable so tests can stop a save
// just before it. Returns 0 or an errno value.
using RenameStep = std::function<int(const std::string& from, const std::string& to)>;

int renameFile(const std::string& from, const std::string& to);

// Writes `bytes` to a new file beside `path`, flushes it to disk and renames it over `path`.
// On any failure the temporary file is removed and `path` is left as it was.
bool replaceFileContents(const std::string& path, std::string_view bytes, std::string* error,
                         const RenameStep& rename = renameFile);

}  // namespace xrv
