#include "os_endpoints.h"

namespace xrvsim {

// Ctrl+C ends the process as it is; there is no pseudo-terminal link to remove first.
bool watchStopSignals(QString&) {
    return true;
}

bool openTerminalEndpoints(const SimOptions& o, Bus&, const Pacing&, SimLog&,
                           std::vector<std::unique_ptr<QObject>>&, QString& error) {
    if (!o.pty && o.tty.isEmpty()) return true;
    error = QStringLiteral(
        "--pty, --link and --tty need a POSIX system; this build serves --listen and --dial only");
    return false;
}

}  // namespace xrvsim
