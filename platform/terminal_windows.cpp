/*
 * Asks the C runtime's _isatty, which is true for character devices.
 */
#include <io.h>

#include "platform/terminal.h"

namespace xrv::platform {

bool isTerminal(std::FILE* stream) {
    return _isatty(_fileno(stream)) != 0;
}

}  // namespace xrv::platform
