/*
 * Asks isatty about the descriptor under the stream.
 */
#include <unistd.h>

#include "platform/terminal.h"

namespace xrv::platform {

bool isTerminal(std::FILE* stream) {
    return ::isatty(::fileno(stream)) == 1;
}

}  // namespace xrv::platform
