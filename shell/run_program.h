#pragma once

#include "shell/shell_edition.h"

namespace xrv::shell {

// The whole of a window program's main(): the information options, the application, the
// single-instance lock, the window over its links, and the event loop.
int runProgram(int argc, char** argv, const ShellEdition& shell);

}  // namespace xrv::shell
