/*
 * Reads XRVSET's settings from one INI section into a ProgramSettings, replacing a missing,
 * malformed or out-of-range value with a fallback instead of reporting an error. Unlike XRVNET's
 * reader, which takes leading digits, the numbers here must be valid as a whole: "3abc" is
 * refused, not read as 3.
 */
#include "xrvset/profile.h"

#include <QSettings>
#include <algorithm>

#include "dialogs/qt_text.h"

namespace xrv::xrvset {

namespace {

// Both bounds are inclusive, and a value outside them gives the fallback; it is not clamped to the
// nearer bound.
int readInt(const QSettings& settings, std::string_view key, int fallback, int low, int high) {
    bool ok = false;
    const int value = settings.value(gui::qtText(key)).toString().trimmed().toInt(&ok);
    return ok && value >= low && value <= high ? value : fallback;
}

bool allDigits(const std::string& text) {
    // all_of is true for an empty range, so the empty text needs its own test.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string readPort(const QSettings& settings, const std::string& fallback) {
    const std::string text =
        settings.value(gui::qtText(kXrvsetLinkDialogs.tcpPortKey)).toString().trimmed().toStdString();
    // Has to come before stoi, which throws on text without a number or too large for int; five
    // digits reach 99999 at most.
    if (!allDigits(text) || text.size() > 5) return fallback;
    const int port = std::stoi(text);
    // Returns the text as written, so "00080" keeps its zeros, while "0" and "70000" give the
    // fallback.
    return port >= 1 && port <= 65535 ? text : fallback;
}

}  // namespace

shell::ProgramSettings readProfile(QSettings& settings) {
    shell::ProgramSettings p;
    // The keys up to endGroup, including those read by the gui helpers, resolve inside this
    // section.
    settings.beginGroup(kProfileSection);
    const LinkDialogsEdition& keys = kXrvsetLinkDialogs;
    p.comPort = readInt(settings, keys.comPortKey, p.comPort, 0, platform::kComPortCount - 1);
    p.rsControl = readInt(settings, keys.rsControlKey, p.rsControl, 0, 1);
    p.interfaceKind = readInt(settings, keys.interfaceKey, p.interfaceKind, 0, 1);
    p.tcpPort = readPort(settings, p.tcpPort);
    p.model = readInt(settings, keys.modelKey, p.model, 0, kModelCount - 1);
    p.defaultPassword = gui::readDefaultPassword(settings);
    p.comDevices = gui::readComDevices(settings);
    p.runOptions = gui::readRunOptions(settings);
    p.language = gui::readLanguage(settings);
    const int hostCount = readInt(settings, keys.hostCountKey, 0, 0, kMaxHosts);
    for (int host = 0; host < hostCount; ++host) {
        HostAddress address;
        for (int octet = 0; octet < 4; ++octet) {
            bool ok = false;
            const int value =
                settings.value(gui::qtText(hostKey(host, octet))).toString().trimmed().toInt(&ok);
            // A bad octet becomes 0 and the host stays in the list, so later hosts keep their
            // index: 192, 300, 1, 5 is stored as 192.0.1.5.
            address.octets[octet] = ok && value >= 0 && value <= 255 ? value : 0;
        }
        p.hosts.push_back(address);
    }
    // The cast comes before the subtraction because an unsigned 0 - 1 would wrap. Three hosts
    // allow 0 to 2; an empty list leaves 0, which then names no host.
    const int lastHost = std::max(0, static_cast<int>(p.hosts.size()) - 1);
    p.selectedHost = readInt(settings, keys.selectedHostKey, 0, 0, lastHost);
    settings.endGroup();
    return p;
}


}  // namespace xrv::xrvset
