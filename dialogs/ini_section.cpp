#include "dialogs/ini_section.h"

#include <QDir>
#include <QStandardPaths>
#include <algorithm>

#include "core/working_values.h"

namespace xrv::gui {

namespace {

QString keyText(std::string_view key) {
    return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

}  // namespace

platform::ComDevicePaths readComDevices(const QSettings& settings) {
    return platform::comDevicePaths([&settings](const std::string& key) {
        return settings.value(QString::fromStdString(key)).toString().trimmed().toStdString();
    });
}

std::string readDefaultPassword(const QSettings& settings) {
    const std::string text = settings.value("default_password").toString().toStdString();
    const bool digits = text.size() == 6 && std::all_of(text.begin(), text.end(), [](char c) {
                            return c >= '0' && c <= '9';
                        });
    return digits ? text : kFactoryPassword;
}

QString userConfigPath(const char* fileName) {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QString::fromUtf8(fileName));
}

IniSectionStore::IniSectionStore(const QString& path, QString section)
    : settings_(path, QSettings::IniFormat), section_(std::move(section)) {}

void IniSectionStore::write(std::string_view key, const QVariant& value) {
    settings_.beginGroup(section_);
    settings_.setValue(keyText(key), value);
    settings_.endGroup();
    settings_.sync();
}

void IniSectionStore::writeInt(std::string_view key, int value) {
    write(key, value);
}

void IniSectionStore::writeText(std::string_view key, std::string_view value) {
    write(key, keyText(value));
}

}  // namespace xrv::gui
