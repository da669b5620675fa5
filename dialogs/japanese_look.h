#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include "dialogs/language.h"

class QApplication;

namespace xrv::gui {

// Which family stands in for a named font: the first of `candidates` the system has, else a
// family that writes Japanese, else the application's default family.
QString presentFamily(const QStringList& candidates);

// "ＭＳ Ｐゴシック" 9 pt, the dialogs' font, on the closest family present.
QFont dialogFont();
// "ＭＳ ゴシック" 9 pt (fixed pitch), the title edit box's font.
QFont fixedTitleFont();

// The look both window programs share, set once before any window opens: the texts of
// `language` (installLanguage), the dialogs' font for every widget, and drop-down lists that
// open as a scrolling window of their visible rows.
void installJapaneseLook(QApplication& application, Language language = Language::Japanese);

}  // namespace xrv::gui
