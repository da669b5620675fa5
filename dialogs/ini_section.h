#pragma once

#include <QSettings>
#include <QString>
#include <string>

#include "catalogue/link_forms.h"
#include "catalogue/runs.h"
#include "core/notifier.h"
#include "dialogs/language.h"
#include "platform/com_ports.h"

namespace xrv::gui {

// What both programs' INI files hold beside their own keys, range-checked like the rest:
// the device behind COM1..COM6 (platform::comDevicePaths) and the password number New gives
// the image ("default_password", six digits, default 730526).
platform::ComDevicePaths readComDevices(const QSettings& settings);
std::string readDefaultPassword(const QSettings& settings);
// The run dialogs' options: "fast_runs" and "check_after_send", 0 or 1 (default 0).
RunOptions readRunOptions(const QSettings& settings);
// The windows' language: "language", ja or en (default ja).
Language readLanguage(const QSettings& settings);

// The file in the user's configuration folder.
QString userConfigPath(const char* fileName);

// What the dialogs store, written into one section of an INI file at once. A write that does
// not reach the file is told once, in the program's warning style; the choice still applies
// for this run, as the working values hold it.
class IniSectionStore : public SettingsStore {
  public:
    IniSectionStore(const QString& path, QString section, Notifier& notifier, BoxStyle warning);
    void writeInt(std::string_view key, int value) override;
    void writeText(std::string_view key, std::string_view value) override;

  private:
    void write(std::string_view key, const QVariant& value);
    QString path_;
    QString section_;
    Notifier& notifier_;
    BoxStyle warning_;
    bool failureTold_ = false;
};

}  // namespace xrv::gui
