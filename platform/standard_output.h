#pragma once

#include <cstddef>

namespace xrv::platform {

// Writes all of `data` to standard output, past any buffer of the C library: 0 once it has all
// gone, otherwise the system's error number (errno) of the write that failed.
int writeStandardOutput(const char* data, std::size_t size);

// Whether `error`, from writeStandardOutput, means that the reader of standard output has gone
// (a pipe closed at its other end).
bool readerHasGone(int error);

// Makes a write to a pipe whose reader has gone fail with an error, rather than end the process
// by a signal, so that the program can finish what it holds (POSIX: SIGPIPE is ignored).
void failWritesToClosedPipes();

}  // namespace xrv::platform
