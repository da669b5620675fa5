/*
 * Converts titles between windows-31j bytes and QString, with a new converter on each call so no
 * state carries over; only encoding reports failure, as nullopt for the whole text.
 */
#include "dialogs/title_text.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace xrv::gui {

namespace {

constexpr const char* kCodePage = "windows-31j";

}  // namespace

QString titleText(const SjisString& title) {
    QStringDecoder decoder(kCodePage);
    return decoder.decode(QByteArray::fromStdString(title.bytes));
}

std::optional<SjisString> titleFromText(const QString& text) {
    QStringEncoder encoder(kCodePage);
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError()) return std::nullopt;
    return SjisString{bytes.toStdString()};
}

}  // namespace xrv::gui
