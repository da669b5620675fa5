#pragma once

#include <QString>

#include "shell/shell_app.h"

namespace xrv::shell {

// The link in use and its state, as the status pane or line shows it:
// "COM1 (/dev/ttyUSB0) 9600 8E1", "TCP 192.0.2.10:10001 接続中", and in server mode the
// listening address, the units dialled in and the destination.
QString linkStatusText(const ShellApp& app);

}  // namespace xrv::shell
