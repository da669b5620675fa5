#pragma once

#include <QFontMetrics>
#include <QString>

#include "shell/shell_app.h"

namespace xrv::shell {

// The link in use and its state, as the status pane or line shows it, the state first:
// "未接続 COM1 (/dev/ttyUSB0) 9600 8E1", "接続中 TCP 192.0.2.10:10001", and in server mode the
// listening address, the units dialled in (and "満杯" when every slot is taken) and the
// destination. A device path too long for `width` pixels is shortened in its middle.
QString linkStatusText(const ShellApp& app, const QFontMetrics& metrics, int width);

}  // namespace xrv::shell
