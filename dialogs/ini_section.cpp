#include "dialogs/ini_section.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

#include "core/regular_file.h"
#include "core/text_mark.h"
#include "core/working_values.h"
#include "dialogs/qt_text.h"

namespace xrv::gui {

namespace {

constexpr const char* kWriteFailedText = XRV_TEXT("Messages", "設定ファイルに書き込めません。");

}  // namespace

platform::ComDevicePaths readComDevices(const QSettings& settings) {
    return platform::comDevicePaths([&settings](const std::string& key) {
        // A missing key gives an empty string, and blanks around a path are cut off.
        return settings.value(QString::fromStdString(key)).toString().trimmed().toStdString();
    });
}

std::string readDefaultPassword(const QSettings& settings) {
    const std::string text = settings.value("default_password").toString().toStdString();
    // The size counts UTF-8 bytes: "012345" passes and "12345" does not, while two full-width
    // digits also make six bytes but fail the range test.
    const bool digits = text.size() == 6 && std::all_of(text.begin(), text.end(), [](char c) {
                            return c >= '0' && c <= '9';
                        });
    return digits ? text : kFactoryPassword;
}

RunOptions readRunOptions(const QSettings& settings) {
    const auto flag = [&settings](std::string_view key) {
        return settings.value(qtText(key)).toString().trimmed() == QStringLiteral("1");
    };
    return {.fast = flag(kFastRunsKey), .checkAfterSending = flag(kCheckAfterSendKey)};
}

Language readLanguage(const QSettings& settings) {
    const QString name = settings.value(QStringLiteral("language")).toString().trimmed();
    return languageNamed(name.toStdString()).value_or(Language::Japanese);
}

QString userConfigPath(const char* fileName) {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QString::fromUtf8(fileName));
}

IniSectionStore::IniSectionStore(const QString& path, QString section, Notifier& notifier,
                                 BoxStyle warning)
    : path_(path),
      section_(std::move(section)),
      notifier_(notifier),
      warning_(warning) {}

void IniSectionStore::write(std::string_view key, const QVariant& value) {
    // QSettings opens whatever the path names, and would wait on a FIFO for a writer.
    QSettings::Status status = QSettings::AccessError;
    if (!QFileInfo::exists(path_) || isRegularFile(path_.toStdString())) {
        QSettings settings(path_, QSettings::IniFormat);
        settings.beginGroup(section_);
        settings.setValue(qtText(key), value);
        settings.endGroup();
        settings.sync();
        status = settings.status();
    }
    // A FormatError tells of the file as it was read, not of this write.
    if (status != QSettings::AccessError || failureTold_) return;
    failureTold_ = true;
    notifier_.show(warning_,
                   Message::joined({kWriteFailedText, QDir::toNativeSeparators(path_).toStdString()}));
}

void IniSectionStore::writeInt(std::string_view key, int value) {
    write(key, value);
}

void IniSectionStore::writeText(std::string_view key, std::string_view value) {
    write(key, qtText(value));
}

}  // namespace xrv::gui
