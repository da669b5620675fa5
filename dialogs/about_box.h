#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

#include "core/edition.h"

namespace xrv::gui {

// The about box: the program's picture, its version line and OK.
void showAboutBox(QWidget* owner, const QString& title, const QPixmap& picture,
                  const Edition& edition);

}  // namespace xrv::gui
