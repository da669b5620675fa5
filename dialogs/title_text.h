#pragma once

#include <QString>
#include <optional>
#include <string_view>

#include "core/settings_image.h"

#ifdef Q_OS_WIN
#include "platform/code_page_932.h"
#else
#include <QStringDecoder>
#include <QStringEncoder>
#endif

// Titles are code page 932 bytes whatever the machine's locale. Qt converts them where it has
// ICU; on Windows, where it has none, the system does. Inline so that xrvctl, which has no
// widgets, converts as the window programs do.
namespace xrv::gui {

// The programs check this once at start and refuse to run without it: every title would
// read as empty and be refused.
bool haveTitleConverter();
inline constexpr std::string_view kNoTitleConverterText =
    "No converter for code page 932 (windows-31j): titles can be neither shown nor stored.";

QString titleText(const SjisString& title);
// nullopt when the text holds a character that code page 932 cannot hold.
std::optional<SjisString> titleFromText(const QString& text);

#ifdef Q_OS_WIN

inline bool haveTitleConverter() {
    return platform::haveCodePage932();
}

inline QString titleText(const SjisString& title) {
    return QString::fromStdU16String(platform::decodeCodePage932(title.bytes));
}

inline std::optional<SjisString> titleFromText(const QString& text) {
    std::optional<std::string> bytes = platform::encodeCodePage932(text.toStdU16String());
    if (!bytes) return std::nullopt;
    return SjisString{std::move(*bytes)};
}

#else

inline constexpr const char* kTitleCodePage = "windows-31j";

inline bool haveTitleConverter() {
    return QStringEncoder(kTitleCodePage).isValid() && QStringDecoder(kTitleCodePage).isValid();
}

inline QString titleText(const SjisString& title) {
    QStringDecoder decoder(kTitleCodePage);
    return decoder.decode(QByteArray::fromStdString(title.bytes));
}

inline std::optional<SjisString> titleFromText(const QString& text) {
    QStringEncoder encoder(kTitleCodePage);
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError()) return std::nullopt;
    return SjisString{bytes.toStdString()};
}

#endif

}  // namespace xrv::gui
