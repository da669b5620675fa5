#include "dialogs/about_box.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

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
    const std::string_view version = edition.versionLine;
    row->addWidget(new QLabel(
        QString::fromUtf8(version.data(), static_cast<qsizetype>(version.size())), &about));
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &about);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &about, &QDialog::accept);
    layout->addWidget(buttons);
    about.exec();
}

}  // namespace xrv::gui
