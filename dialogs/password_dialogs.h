#pragma once

#include <QCheckBox>

#include "catalogue/password_forms.h"
#include "dialogs/item_dialog.h"

namespace xrv::gui {

// "パスワードの設定": the two locks and the password number, each with its "設定". The number
// is a secret: dots unless the operator ticks the box that shows it.
class PasswordDialog : public ItemDialog {
    Q_OBJECT
  public:
    PasswordDialog(DialogEnv& env, QWidget* parent);

    QComboBox* operationList() const { return operationList_; }
    QComboBox* menuList() const { return menuList_; }
    QLineEdit* numberField() const { return numberField_; }
    QCheckBox* showNumberBox() const { return showNumberBox_; }
    QPushButton* operationSetButton() const { return operationSet_; }
    QPushButton* menuSetButton() const { return menuSet_; }
    QPushButton* numberSetButton() const { return numberSet_; }

  protected:
    void refresh() override;

  private:
    void editNumber(const QString& text);

    xrv::PasswordForm logic_;
    QComboBox* operationList_;
    QComboBox* menuList_;
    QLineEdit* numberField_;
    QCheckBox* showNumberBox_;
    QPushButton* operationSet_;
    QPushButton* menuSet_;
    QPushButton* numberSet_;
};

// "スレーブ・アドレス": the RS-485 address list alone; its "設定" sends nothing.
class SlaveAddressDialog : public ItemDialog {
    Q_OBJECT
  public:
    SlaveAddressDialog(DialogEnv& env, QWidget* parent);

    QPushButton* addressSetButton() const { return setButton_; }

  protected:
    void refresh() override {}  // its one list is the slave address list of every dialog

  private:
    xrv::SlaveAddressForm logic_;
    QPushButton* setButton_;
};

}  // namespace xrv::gui
