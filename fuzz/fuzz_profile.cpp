// Random bytes as XRVSET's profile and XRVNET's INI file, read through QSettings as the
// programs read them: every value taken lies in its range.
#include <QSettings>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/models.h"
#include "xrvnet/ini.h"
#include "xrvset/profile.h"

namespace {

bool digitsOnly(const std::string& text) {
    if (text.empty() || text.size() > 5) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

void check(const xrv::shell::ProgramSettings& p) {
    const int hosts = static_cast<int>(p.hosts.size());
    const bool inRange =
        p.comPort >= 0 && p.comPort < xrv::platform::kComPortCount && p.rsControl >= 0 &&
        p.rsControl <= 1 && p.interfaceKind >= 0 && p.interfaceKind <= 1 &&
        xrv::validModel(p.model) && hosts <= xrv::kMaxHosts && p.selectedHost >= 0 &&
        p.selectedHost <= std::max(0, hosts - 1) && p.clientServerMode >= xrv::shell::kClientMode &&
        p.clientServerMode <= xrv::shell::kServerMode && digitsOnly(p.tcpPort) &&
        std::stoi(p.tcpPort) >= 1 && std::stoi(p.tcpPort) <= 65535;
    if (!inRange) std::abort();
    for (const xrv::HostAddress& host : p.hosts) {
        for (int octet : host.octets) {
            if (octet < 0 || octet > 255) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir dir;
    static int count = 0;
    // A new name each time: QSettings caches a file it read by its path.
    const QString path = dir.filePath(QString::number(++count) + ".ini");
    if (std::FILE* f = std::fopen(path.toLocal8Bit().constData(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        std::abort();
    }
    {
        QSettings settings(path, QSettings::IniFormat);
        check(xrv::xrvset::readProfile(settings));
        check(xrv::xrvnet::readIni(settings));
    }
    std::remove(path.toLocal8Bit().constData());
    return 0;
}
