/*
 * Checks the password dialog and the slave address dialog against a session fixture. Edits are
 * expected in the session at once, while lines go out only when a Set button is pressed. Lock and
 * number edits belong to the image and mark it modified. The slave address is kept in the work
 * state instead, where a dialog opened later picks it up. Recorded link lines and notifier boxes
 * show what was sent or refused.
 */
#include "dialogs/password_dialogs.h"

#include <QRegularExpression>
#include <QTest>

#include "catalogue/password.h"
#include "session_fixture.h"
#include "tests/support/choose_entry.h"
#include "tests/support/qt_test_registry.h"

namespace xrv::gui {
namespace {

using testing::choose;
using testing::SessionFixture;

// Types `text` key by key, as the operator would (also characters without a key code).
void type(QLineEdit* field, const QString& text) {
    // The text of the key event carries the character, so input without a key code, such as a
    // full-width digit, also reaches the field. Nothing here filters it; that is left to the field
    // under test.
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void clearField(QLineEdit* field) {
    // The field is emptied with a real key press rather than clear(), so that the dialog sees it
    // as an edit by the user.
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
}

class PasswordDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void opensOnTheImageWithTheNumberMaskedUntilShown() {
        SessionFixture f;
        // The two locks are given different values, so a mix-up of the lists would show.
        f.image.menuLock = 1;
        f.image.passwordNumber = "012345";
        DialogEnv env{f.session, {}, {}};
        PasswordDialog dialog(env, nullptr);
        dialog.show();
        QCOMPARE(dialog.operationList()->currentText(), QStringLiteral("OFF"));
        QCOMPARE(dialog.menuList()->currentText(), QStringLiteral("ON"));
        QCOMPARE(dialog.numberField()->text(), QStringLiteral("012345"));
        // The mask must keep one symbol per digit and show no digit. Only the displayed text
        // changes; text() still returns the number.
        const auto masked = [&] {
            const QString shown = dialog.numberField()->displayText();
            return shown.size() == 6 && !shown.contains(QRegularExpression("[0-9]"));
        };
        QVERIFY(masked());
        QVERIFY(!dialog.showNumberBox()->isChecked());
        dialog.showNumberBox()->click();
        QCOMPARE(dialog.numberField()->displayText(), QStringLiteral("012345"));
        dialog.showNumberBox()->click();
        QVERIFY(masked());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("パスワード設定  File Name "));
        // The group title is found through the list's parent, which is the box around it.
        auto* slaveGroup = qobject_cast<QGroupBox*>(dialog.slaveList()->parentWidget());
        QCOMPARE(slaveGroup->title(), QStringLiteral("Slave Address"));
        // Opening the dialog and toggling the display are not edits, so the image stays
        // unmodified.
        QCOMPARE(f.work.modified, 0);
    }

    void numberTakesSixDigitsOnlyAndSetSendsThemWithTheLeadingZero() {
        SessionFixture f;
        DialogEnv env{f.session, {}, {}};
        PasswordDialog dialog(env, nullptr);
        dialog.show();
        QLineEdit* field = dialog.numberField();
        clearField(field);
        // Clearing the field empties the number in the image too, before any Set.
        QCOMPARE(f.image.passwordNumber, std::string());
        QCOMPARE(f.work.modified, 1);
        // The letter, the space, the hyphen and the full-width 4 are dropped one by one. 0, 1, 2,
        // 3, 4 and 5 remain, which makes six digits.
        type(field, QStringLiteral("01a2 3-４45"));
        QCOMPARE(field->text(), QStringLiteral("012345"));
        QCOMPARE(field->cursorPosition(), 6);
        type(field, QStringLiteral("7"));  // a seventh digit is not taken
        QCOMPARE(field->text(), QStringLiteral("012345"));
        QCOMPARE(f.image.passwordNumber, std::string("012345"));
        dialog.numberSetButton()->click();
        // The number is kept as text, so the leading zero survives into the line.
        QCOMPARE(f.link.serial, std::vector<std::string>{"PN012345\r\n"});
        QVERIFY(f.notifier.boxes.empty());
    }

    void fewerThanSixDigitsAsksForSixAndSendsNothing() {
        SessionFixture f;
        DialogEnv env{f.session, {}, {}};
        PasswordDialog dialog(env, nullptr);
        dialog.show();
        clearField(dialog.numberField());
        type(dialog.numberField(), QStringLiteral("9876"));
        dialog.numberSetButton()->click();
        QVERIFY(f.link.serial.empty());
        QCOMPARE(f.notifier.texts(), std::vector<std::string>{std::string(kPasswordDigitsText)});
        // The short number is refused for sending, but the image already holds it, since typing
        // writes it there.
        QCOMPARE(f.image.passwordNumber, std::string("9876"));
    }

    void locksWriteTheImageAndTheirSetsSendThem() {
        SessionFixture f;
        DialogEnv env{f.session, {}, {}};
        PasswordDialog dialog(env, nullptr);
        dialog.show();
        // The first two presses send the locks as they stand, both OFF. The pair after the changes
        // sends ON.
        dialog.operationSetButton()->click();
        dialog.menuSetButton()->click();
        choose(dialog.operationList(), 1);
        choose(dialog.menuList(), 1);
        // The image has the new value as soon as the entry is chosen, before the Set button is
        // pressed.
        QCOMPARE(f.image.operationLock, 1);
        QCOMPARE(f.image.menuLock, 1);
        QCOMPARE(f.work.modified, 1);
        dialog.operationSetButton()->click();
        dialog.menuSetButton()->click();
        dialog.numberSetButton()->click();
        // Nothing was typed into the number field, so the last line carries the number that was in
        // the image on opening.
        QCOMPARE(f.link.serial, (std::vector<std::string>{"POOF\r\n", "PMOF\r\n", "POON\r\n",
                                                          "PMON\r\n", "PN730526\r\n"}));
    }
};

class SlaveAddressDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void listWorksOnAnyLineAndItsSetSendsNothing() {
        SessionFixture f;  // RS-232C
        f.work.filePath = "/tmp/a.dat";
        f.work.slaveAddress = 3;
        DialogEnv env{f.session, {}, {}};
        SlaveAddressDialog dialog(env, nullptr);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("スレーブ・アドレス File Name /tmp/a.dat"));
        // Unlike the list in the password dialog, this one can be used without RS-485.
        QVERIFY(dialog.slaveList()->isEnabled());
        QCOMPARE(dialog.slaveList()->count(), 32);
        QCOMPARE(dialog.slaveList()->currentText(), QStringLiteral("03"));
        QCOMPARE(qobject_cast<QGroupBox*>(dialog.slaveList()->parentWidget())->title(),
                 QStringLiteral("Slave address"));
        // This dialog has no OK button, so the getter returns null and callers must not use it
        // unchecked.
        QVERIFY(!dialog.okButton());
        choose(dialog.slaveList(), 5);
        QCOMPARE(f.work.slaveAddress, 5);
        // The choice has already taken effect through the list, so pressing Set adds no traffic
        // and no box.
        dialog.addressSetButton()->click();
        QVERIFY(f.link.serial.empty());
        QVERIFY(f.notifier.boxes.empty());
        dialog.closeButton()->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(f.work.modified, 0);  // the address is no part of the image
    }

    void onRs485TheNextCommandCarriesTheChosenAddress() {
        SessionFixture f;
        f.work.rsControl = 1;
        DialogEnv env{f.session, {}, {}};
        {
            // The first dialog is closed and destroyed before the second opens, so the address can
            // only pass through the session.
            SlaveAddressDialog dialog(env, nullptr);
            dialog.show();
            choose(dialog.slaveList(), 5);
            dialog.closeButton()->click();
        }
        PasswordDialog password(env, nullptr);
        password.show();
        QCOMPARE(password.slaveList()->currentText(), QStringLiteral("05"));
        password.menuSetButton()->click();
        // On RS-485 the two-digit address stands in front of the command, here 05 before PMOF.
        QCOMPARE(f.link.serial, std::vector<std::string>{"05PMOF\r\n"});
    }
};

XRV_REGISTER_TEST(PasswordDialogTest);
XRV_REGISTER_TEST(SlaveAddressDialogTest);

}  // namespace
}  // namespace xrv::gui

#include "password_dialogs_test.moc"
