#pragma once

#include <QString>
#include <optional>
#include <string_view>

class QApplication;

namespace xrv::gui {

// The language the window programs show. Japanese unless chosen otherwise, whatever the
// system's locale says.
enum class Language { Japanese, English };

// "ja" or "en", as --lang and the "language" key of the profile and INI file take them.
constexpr std::optional<Language> languageNamed(std::string_view name) {
    if (name == "ja") return Language::Japanese;
    if (name == "en") return Language::English;
    return std::nullopt;
}

// The programs' English, built into them.
inline constexpr const char* kEnglishCatalogue = ":/i18n/xrv_en.qm";

// Loads the program's and Qt's own texts of `language`, before any window opens. Japanese is
// the texts' source language: it needs only Qt's Japanese for the standard buttons.
void installLanguage(QApplication& application, Language language);

}  // namespace xrv::gui
