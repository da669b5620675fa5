// Random text as --link: a target taken holds values in range and reads back the same from its
// own spelling; one refused says why.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "cli/online_link.h"

namespace {

// Gives the text that parseLinkTarget must read back to an equal target; host h with port 4001
// becomes "tcp:h:4001".
QString spelled(const xrv::cli::LinkTarget& target) {
    if (target.kind == xrv::cli::LinkTarget::Kind::Tcp) return "tcp:" + target.host + ":" + target.port;
    QString text = "serial:" + target.device;
    if (target.baud) text += ",baud=" + QString::number(target.baud);
    // The optional is tested for a value, so address 0 is written and stays distinct from no
    // address. Two digits with zero fill turn 7 into "07".
    if (target.rs485) text += QString(",rs485=%1").arg(*target.rs485, 2, 10, QChar('0'));
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data),
                                           static_cast<qsizetype>(size));
    QString error;
    const auto target = xrv::cli::parseLinkTarget(text, error);
    if (!target) {
        // Refused input ends here, and passes only if the parser left a message in error.
        if (error.isEmpty()) std::abort();
        return 0;
    }
    if (target->kind == xrv::cli::LinkTarget::Kind::Tcp) {
        bool ok = false;
        const int port = target->port.toInt(&ok);
        // The port is kept as text, so it must convert whole: toInt clears ok on stray characters
        // or overflow.
        if (!ok || port < 1 || port > 65535 || target->host.isEmpty()) std::abort();
    } else {
        if (target->device.isEmpty() || target->device.contains(',') || target->baud < 0) std::abort();
        if (target->rs485 && (*target->rs485 < 0 || *target->rs485 > 31)) std::abort();
    }
    QString again;
    const auto back = xrv::cli::parseLinkTarget(spelled(*target), again);
    // A refused respelling aborts before back is dereferenced; the comparison then covers the
    // fields of both kinds.
    if (!back || back->kind != target->kind || back->host != target->host ||
        back->port != target->port || back->device != target->device || back->baud != target->baud ||
        back->rs485 != target->rs485) {
        std::abort();
    }
    return 0;
}
