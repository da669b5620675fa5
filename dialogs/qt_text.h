#pragma once

#include <QCoreApplication>
#include <QString>
#include <string>
#include <string_view>

#include "core/message.h"

namespace xrv::gui {

// A UTF-8 text of the catalogue or an edition as Qt shows it, as it stands: values, keys, paths.
inline QString qtText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A text marked for translation (XRV_TEXT, QT_TRANSLATE_NOOP) in the chosen language, looked
// up under the context its mark names; the text itself where there is no translation.
inline QString shownText(const char* context, std::string_view text) {
    if (text.empty()) return {};
    return QCoreApplication::translate(context, std::string(text).c_str());
}

// An edition's own text: its context is the program's name.
inline QString editionText(std::string_view programName, std::string_view text) {
    return shownText(std::string(programName).c_str(), text);
}

// A catalogue text that a dialog of the program `programName` shows: the dialog family's own
// text stands under `context`, an edition's own text under the program's name.
inline QString dialogText(std::string_view programName, const char* context, std::string_view text) {
    const QString own = shownText(context, text);
    return own != qtText(text) ? own : editionText(programName, text);
}

// A message of the Qt-free code in the chosen language: each template under its own context,
// its arguments filled in after. A text handed as it stands is looked up under "Messages",
// where the catalogue's constant texts are marked; a peer's reply or a path is not found there
// and stays as it is.
inline QString shownMessage(const Message& message) {
    return QString::fromStdString(message.render([](const char* context, const std::string& text) {
        return QCoreApplication::translate(context ? context : "Messages", text.c_str()).toStdString();
    }));
}

}  // namespace xrv::gui
