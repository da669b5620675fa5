#pragma once

#include <QString>
#include <optional>

#include "core/settings_image.h"

namespace xrv::gui {

// Titles are code page 932 bytes whatever the machine's locale.
QString titleText(const SjisString& title);
// nullopt when the text holds a character that code page 932 cannot hold.
std::optional<SjisString> titleFromText(const QString& text);

}  // namespace xrv::gui
