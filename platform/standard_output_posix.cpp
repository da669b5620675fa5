#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/standard_output.h"

namespace xrv::platform {

int writeStandardOutput(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

bool readerHasGone(int error) {
    return error == EPIPE;
}

void failWritesToClosedPipes() {
    std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace xrv::platform
