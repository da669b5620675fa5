#include "xrvnet/ini.h"

#include <algorithm>
#include <optional>

#include "dialogs/qt_text.h"
#include "links/serial_link.h"

namespace xrv::xrvnet {

namespace {

// Values are texts of up to 9 characters taken by their leading decimal digits; the port has
// room for 5 characters.
constexpr int kValueRoom = 9;
constexpr int kPortRoom = 5;

const LinkDialogsEdition& kKeys = kXrvnetLinkDialogs;

// QSettings reads an unquoted value with commas as a list; the INI file meant one text.
QString textOf(const QSettings& settings, std::string_view key) {
    const QVariant value = settings.value(gui::qtText(key));
    if (value.typeId() == QMetaType::QStringList) {
        return value.toStringList().join(QLatin1Char(','));
    }
    return value.toString();
}

std::optional<int> leadingNumber(const QSettings& settings, std::string_view key, int room) {
    const QString text = textOf(settings, key).left(room);
    int digits = 0;
    while (digits < text.size() && text.at(digits).isDigit() && text.at(digits).unicode() < 128) {
        ++digits;
    }
    if (digits == 0) return std::nullopt;
    return text.left(digits).toInt();
}

int readInt(const QSettings& settings, std::string_view key, int fallback, int low, int high) {
    const std::optional<int> value = leadingNumber(settings, key, kValueRoom);
    return value && *value >= low && *value <= high ? *value : fallback;
}

std::string readPort(const QSettings& settings, const std::string& fallback) {
    const std::optional<int> port = leadingNumber(settings, kKeys.tcpPortKey, kPortRoom);
    return port && *port >= 1 && *port <= 65535 ? std::to_string(*port) : fallback;
}

// Kept as written: a text the server cannot bind to must be refused there, not read as "any".
std::string readBindAddress(const QSettings& settings) {
    return textOf(settings, kKeys.bindAddressKey).trimmed().toStdString();
}

}  // namespace

shell::ProgramSettings readIni(QSettings& settings) {
    shell::ProgramSettings ini;
    settings.beginGroup(QString::fromLatin1(kIniSection));
    ini.comPort = readInt(settings, kKeys.comPortKey, ini.comPort, 0, kComPortCount - 1);
    ini.interfaceKind = readInt(settings, kKeys.interfaceKey, ini.interfaceKind, 0, 1);
    ini.model = readInt(settings, kKeys.modelKey, ini.model, 0, kModelCount - 1);
    ini.tcpPort = readPort(settings, ini.tcpPort);
    ini.clientServerMode =
        readInt(settings, kKeys.clientServerKey, ini.clientServerMode, shell::kClientMode,
                shell::kServerMode);
    // Hosts 0 .. list_count are kept under their keys; the list holds list_count of them.
    const int hostCount = readInt(settings, kKeys.hostCountKey, 0, 0, kMaxHosts);
    for (int host = 0; host < hostCount; ++host) {
        HostAddress address;
        for (int octet = 0; octet < 4; ++octet) {
            address.octets[octet] = readInt(settings, hostKey(host, octet), 0, 0, 255);
        }
        ini.hosts.push_back(address);
    }
    const int lastHost = std::max(0, hostCount - 1);
    ini.selectedHost = readInt(settings, kKeys.selectedHostKey, 0, 0, lastHost);
    ini.comDevices = gui::readComDevices(settings);
    ini.defaultPassword = gui::readDefaultPassword(settings);
    ini.runOptions = gui::readRunOptions(settings);
    ini.language = gui::readLanguage(settings);
    ini.allowedPeers = textOf(settings, kKeys.allowedPeersKey).trimmed().toStdString();
    ini.bindAddress = readBindAddress(settings);
    settings.endGroup();
    return ini;
}


}  // namespace xrv::xrvnet
