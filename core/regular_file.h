#pragma once

#include <cstddef>
#include <string>

namespace xrv {

// Whether `path` (UTF-8) leads, through any symbolic links, to a regular file. Found without
// opening it for reading: that waits on a FIFO for a writer, and opening a device can be an act
// of its own.
bool isRegularFile(const std::string& path);

// The first `maxBytes` bytes of the regular file `path` (UTF-8), symbolic links followed, in
// `bytes`. Anything else (a FIFO, a device, a folder) is refused at once, never waited on:
// false, and `error` says why.
bool readRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes,
                     std::string* error);

}  // namespace xrv
