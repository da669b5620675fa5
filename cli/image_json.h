#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QStringList>

#include "core/settings_image.h"

namespace xrv::cli {

// The image as JSON text: one key per field in file order, named as in SettingsImage; tables as
// (nested) arrays; each title as {"text": UTF-8, "sjis": its code page 932 bytes in hex}.
QByteArray imageToJson(const SettingsImage& image);

// The reverse. Every field must be present and in range; a title takes "sjis" when given, else
// "text". On failure `image` is unspecified and `errors` names each offending key.
bool imageFromJson(const QJsonObject& json, SettingsImage& image, QStringList& errors);

// For JSON text that parsed: "line L: key \"K\" appears twice in one object" for the first key
// an object holds twice, else empty. QJsonDocument would keep the last value without a word.
QString duplicateKeyError(const QByteArray& json);

}  // namespace xrv::cli
