#pragma once

#include <QSettings>
#include <QString>
#include <string>

#include "catalogue/link_dialogs.h"
#include "platform/com_ports.h"

namespace xrv::gui {

// What both programs' INI files hold beside their own keys, range-checked like the rest:
// the device behind COM1..COM6 (platform::comDevicePaths) and the password number New gives
// the image ("default_password", six digits, default 730526).
platform::ComDevicePaths readComDevices(const QSettings& settings);
std::string readDefaultPassword(const QSettings& settings);

// The file in the user's configuration folder.
QString userConfigPath(const char* fileName);

// What the dialogs store, written into one section of an INI file at once.
class IniSectionStore : public SettingsStore {
  public:
    IniSectionStore(const QString& path, QString section);
    void writeInt(std::string_view key, int value) override;
    void writeText(std::string_view key, std::string_view value) override;

  private:
    void write(std::string_view key, const QVariant& value);
    QSettings settings_;
    QString section_;
};

}  // namespace xrv::gui
