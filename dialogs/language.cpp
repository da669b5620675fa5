#include "dialogs/language.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace xrv::gui {

void installLanguage(QApplication& application, Language language) {
    if (language == Language::English) {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // English is Qt's own language; the program's English is built into it.
        auto* translator = new QTranslator(&application);
        if (translator->load(QString::fromLatin1(kEnglishCatalogue))) {
            QApplication::installTranslator(translator);
        }
        return;
    }
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    QLocale::setDefault(japanese);
    // Without the translations (their package missing) Qt's own texts stay English.
    auto* translator = new QTranslator(&application);
    if (translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
}

}  // namespace xrv::gui
