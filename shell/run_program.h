#pragma once

#include <QString>
#include <memory>

#include "dialogs/single_instance.h"
#include "shell/shell_edition.h"

namespace xrv::shell {

// The whole of a window program's main(): the information options, the application, the
// single-instance lock, the window over its links, and the event loop.
int runProgram(int argc, char** argv, const ShellEdition& shell);

// The lock of the program's one running instance at `lockPath`; null when another instance
// holds it, once the edition's box has said so.
std::unique_ptr<gui::InstanceLock> holdInstance(const ShellEdition& shell, const QString& lockPath);

}  // namespace xrv::shell
