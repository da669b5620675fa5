#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <system_error>

namespace xrv {

// The step that puts the finished temporary file in place; replaceable so tests can stop a save
// just before it.
using RenameStep = std::function<std::error_code(const std::string& from, const std::string& to)>;

// Puts `from` in place of `to` in one step, durably. On Windows an existing `to` keeps its
// security descriptor and attributes.
std::error_code renameFile(const std::string& from, const std::string& to);

// Writes `bytes` as the whole contents of `path` (UTF-8). A symbolic link is followed; a
// dangling one creates the file it names on POSIX and is refused on Windows. The target is
// replaced atomically (a new file beside it, flushed, then renamed over it) when that changes
// nothing else about it: its folder is writable, it has no other hard link, and the new file
// gets its owner and group (on Windows, what renameFile carries over). Otherwise it is
// overwritten in place. A target the user may not open for writing, or that is not a regular
// file, is refused and left as it was. On a failure before the rename the target is left as it
// was too. Each save first removes the temporary files of saves in that folder whose process is
// gone.
bool replaceFileContents(const std::string& path, std::string_view bytes, std::string* error,
                         const RenameStep& rename = renameFile);

// Whether a save to `path` would be refused, found out without changing it; lets a long job
// check its destination before it starts. False (and `error` set) when it would be.
bool canReplaceFile(const std::string& path, std::string* error);

}  // namespace xrv
