#include <io.h>

#include <cerrno>
#include <climits>

#include "platform/standard_output.h"

namespace xrv::platform {

int writeStandardOutput(const char* data, std::size_t size) {
    while (size > 0) {
        const unsigned int part = size > INT_MAX ? INT_MAX : static_cast<unsigned int>(size);
        const int written = _write(1, data, part);
        if (written < 0) return errno;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

// The C runtime gives EPIPE for a pipe whose reader has closed it.
bool readerHasGone(int error) {
    return error == EPIPE;
}

// Windows raises no signal for it: the write fails.
void failWritesToClosedPipes() {}

}  // namespace xrv::platform
