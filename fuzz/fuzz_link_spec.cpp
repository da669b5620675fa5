// Random text as --link: a spec taken holds values in range and reads back the same from its
// own spelling; one refused says why.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "cli/online_link.h"

namespace {

// The inverse of parseLinkSpec for the round trip below: device ttyS0 with baud 9600 and rs485 5
// becomes "serial:ttyS0,baud=9600,rs485=05".
QString spelled(const xrv::cli::LinkSpec& spec) {
    if (spec.kind == xrv::cli::LinkSpec::Kind::Tcp) return "tcp:" + spec.host + ":" + spec.port;
    QString text = "serial:" + spec.device;
    // Baud 0 is left unspelled, so the round trip holds only if a text without the option reads
    // back as 0.
    if (spec.baud) text += ",baud=" + QString::number(spec.baud);
    // Tests presence, not value: address 0 is still spelled, as "00".
    if (spec.rs485) text += QString(",rs485=%1").arg(*spec.rs485, 2, 10, QChar('0'));
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data),
                                           static_cast<qsizetype>(size));
    QString error;
    const auto spec = xrv::cli::parseLinkSpec(text, error);
    if (!spec) {
        if (error.isEmpty()) std::abort();
        return 0;
    }
    if (spec->kind == xrv::cli::LinkSpec::Kind::Tcp) {
        bool ok = false;
        const int port = spec->port.toInt(&ok);
        if (!ok || port < 1 || port > 65535 || spec->host.isEmpty()) std::abort();
    } else {
        // The comma starts the next option in the spelling, so a device holding one could not be
        // read back whole.
        if (spec->device.isEmpty() || spec->device.contains(',') || spec->baud < 0) std::abort();
        if (spec->rs485 && (*spec->rs485 < 0 || *spec->rs485 > 31)) std::abort();
    }
    QString again;
    const auto back = xrv::cli::parseLinkSpec(spelled(*spec), again);
    // Fields of the other kind are compared too, though never spelled; both parses must leave them
    // alike.
    if (!back || back->kind != spec->kind || back->host != spec->host ||
        back->port != spec->port || back->device != spec->device || back->baud != spec->baud ||
        back->rs485 != spec->rs485) {
        std::abort();
    }
    return 0;
}
