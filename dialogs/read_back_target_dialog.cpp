#include "dialogs/read_back_target_dialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "core/models.h"

namespace xrv::gui {

ReadBackTargetDialog::ReadBackTargetDialog(const QString& folder, int model, QWidget* parent)
    : QDialog(parent),
      folder_(new QLineEdit(QDir::toNativeSeparators(folder), this)),
      browse_(new QPushButton(QCoreApplication::translate("ReadBackTargetDialog", "参照..."), this)),
      model_(new QComboBox(this)) {
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QCoreApplication::translate("ReadBackTargetDialog", "選択した装置から読み込み"));
    for (const ModelRow& row : kModels) model_->addItem(QString::fromUtf8(row.name));
    model_->setCurrentIndex(validModel(model) ? model : 0);
    folder_->setMinimumWidth(folder_->fontMetrics().averageCharWidth() * 48);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folder_, 1);
    folderRow->addWidget(browse_);
    auto* form = new QFormLayout(this);
    form->addRow(QCoreApplication::translate("ReadBackTargetDialog", "保存先のフォルダ"), folderRow);
    form->addRow(QCoreApplication::translate("ReadBackTargetDialog", "モデル"), model_);
    form->addRow(new QLabel(QCoreApplication::translate("ReadBackTargetDialog", "装置ごとに「アドレス-番号.dat」を保存します。"), this));
    form->addRow(buttons);

    const auto showFolder = [this] { ok_->setEnabled(QFileInfo(this->folder()).isDir()); };
    connect(folder_, &QLineEdit::textChanged, this, showFolder);
    connect(browse_, &QPushButton::clicked, this, [this] {
        const QString chosen = QFileDialog::getExistingDirectory(
            this, QCoreApplication::translate("ReadBackTargetDialog", "保存先のフォルダ"), this->folder());
        if (!chosen.isEmpty()) folder_->setText(QDir::toNativeSeparators(chosen));
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    showFolder();
}

QString ReadBackTargetDialog::folder() const {
    return QDir::cleanPath(QDir::fromNativeSeparators(folder_->text().trimmed()));
}

}  // namespace xrv::gui
