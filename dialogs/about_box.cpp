/*
 * Builds a modal box from the caller's title and picture and the edition's version line, and
 * returns once it is closed.
 */
#include "dialogs/about_box.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "dialogs/message_box.h"
#include "dialogs/qt_text.h"

namespace xrv::gui {

void showAboutBox(QWidget* owner, const QString& title, const QPixmap& picture,
                  const Edition& edition) {
    // The widgets and layouts made with new below end up owned by this local dialog, so they are
    // deleted with it on return.
    QDialog about(owner);
    about.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&about);
    // Room for the caption, which the window manager cuts otherwise.
    layout->addSpacerItem(
        new QSpacerItem(titleBarWidth(about, title), 0, QSizePolicy::Minimum, QSizePolicy::Fixed));
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel(&about);
    icon->setPixmap(picture);
    row->addWidget(icon);
    row->addWidget(new QLabel(qtText(edition.versionLine), &about));
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &about);
    // Pressing OK closes the dialog, which ends exec() below.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &about, &QDialog::accept);
    layout->addWidget(buttons);
    about.exec();
}

}  // namespace xrv::gui
