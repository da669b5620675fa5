#include "dialogs/about_box.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "dialogs/qt_text.h"

namespace xrv::gui {

void showAboutBox(QWidget* owner, const QString& title, const QPixmap& picture,
                  const Edition& edition) {
    QDialog about(owner);
    about.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&about);
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel(&about);
    icon->setPixmap(picture);
    row->addWidget(icon);
    row->addWidget(new QLabel(qtText(edition.versionLine), &about));
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &about);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &about, &QDialog::accept);
    layout->addWidget(buttons);
    about.exec();
}

}  // namespace xrv::gui
