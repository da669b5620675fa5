/*
 * Builds the dialog for the two locks and the password number, and the one for the slave address.
 * Every edit goes to the form, which may refuse a number; the field is then put back to what the
 * form holds. The buttons call the form's set methods.
 */
#include "dialogs/password_dialogs.h"

#include <QCoreApplication>

#include "dialogs/item_lists.h"

namespace xrv::gui {

PasswordDialog::PasswordDialog(DialogEnv& env, QWidget* parent)
    : ItemDialog(env, parent), logic_(env.session) {
    attach(logic_);
    QHBoxLayout* row = addRow();
    QGroupBox* group = nullptr;
    operationList_ = addList(
        row, "Operation", logic_.lockEntries(),
        [this](int index) { logic_.chooseOperation(index); }, &group);
    // `group` is reused: addList() points it at the box it has just made, so each button must be
    // added before the next addList() call.
    operationSet_ = addGroupSetButton(group, [this] { logic_.setOperation(); });
    menuList_ = addList(
        row, "Menu", logic_.lockEntries(), [this](int index) { logic_.chooseMenu(index); }, &group);
    menuSet_ = addGroupSetButton(group, [this] { logic_.setMenu(); });

    group = new QGroupBox(QStringLiteral("Number"), this);
    auto* numberLayout = new QVBoxLayout(group);
    numberLayout->setContentsMargins(6, 4, 6, 4);
    numberField_ = new QLineEdit(group);
    numberField_->setMaxLength(kPasswordLength);
    numberField_->setEchoMode(QLineEdit::Password);
    numberField_->setInputMethodHints(Qt::ImhDigitsOnly);
    numberLayout->addWidget(numberField_);
    // textEdited comes only from the operator's typing, so the setText() calls in editNumber() and
    // refresh() do not lead back here.
    connect(numberField_, &QLineEdit::textEdited, this, &PasswordDialog::editNumber);
    showNumberBox_ = new QCheckBox(QCoreApplication::translate("PasswordDialog", "番号を表示"), group);
    numberLayout->addWidget(showNumberBox_);
    connect(showNumberBox_, &QCheckBox::toggled, this, [this](bool shown) {
        numberField_->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    });
    numberSet_ = addGroupSetButton(group, [this] { logic_.setNumber(); });
    row->addWidget(group);

    addCloseButtons({}, true);
}

void PasswordDialog::editNumber(const QString& text) {
    if (logic_.editNumber(text.toStdString())) return;
    // A refused edit leaves the stored number in the field, the caret where it was.
    const QString kept = QString::fromStdString(logic_.number());
    // Typing x inside "12" gives "1x2" with the caret at 2; one character too many moves it back
    // to 1, between the digits.
    const int caret = numberField_->cursorPosition() - int(text.size() - kept.size());
    numberField_->setText(kept);
    numberField_->setCursorPosition(std::clamp(caret, 0, int(kept.size())));
}

void PasswordDialog::refresh() {
    showSelection(operationList_, logic_.operationIndex());
    showSelection(menuList_, logic_.menuIndex());
    const QString number = QString::fromStdString(logic_.number());
    // setText() sends the caret to the end, so an unchanged number is left alone.
    if (numberField_->text() != number) numberField_->setText(number);
}

SlaveAddressDialog::SlaveAddressDialog(DialogEnv& env, QWidget* parent)
    : ItemDialog(env, parent), logic_(env.session) {
    attach(logic_);
    // This is the class's own setButton_, which the inherited setButton() does not return;
    // addressSetButton() does.
    setButton_ = new QPushButton(QCoreApplication::translate("PasswordDialog", "設定"), this);
    connect(setButton_, &QPushButton::clicked, this, [this] { logic_.set(); });
    addCloseButtons({setButton_}, false);
}

}  // namespace xrv::gui
