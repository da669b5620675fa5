/*
 * Presses Set buttons in the calendar, alarm and password dialogs and checks what reaches a
 * simulated switcher over a serial link. A table pairs each press with the line expected in the
 * switcher's log, and one data-driven test runs the rows, each with its own simulator and frame.
 * The simulator must exist before the frame, whose profile needs its device name, and the links
 * must be started before a button is pressed. Results come back by two routes: the recorded
 * notifier's boxes and the simulator's log. A separate test sends a password number and reads it
 * back, since the log shows only asterisks for it.
 */
#include <QTest>

#include "core/send_path.h"
#include "dialogs/alarm_dialogs.h"
#include "dialogs/calendar_dialog.h"
#include "dialogs/password_dialogs.h"
#include "frame_fixture.h"
#include "logged_pty_sim.h"
#include "tests/support/choose_entry.h"
#include "tests/support/qt_test_registry.h"

namespace xrv::xrvset {
namespace {

using testing::choose;
using testing::FrameFixture;
using testing::LoggedPtySim;
using Field = gui::CalendarDialog::Field;
using Item = gui::AlarmSettingsDialog::Item;
using Kind = gui::AlarmFlagsDialog::Kind;

// Year and second give distinct two-digit values, 04 and 58, so a row that sent the wrong field
// would not match its expected line.
constexpr LocalDateTime kNewYearsEve{2004, 12, 31, 23, 59, 58};

// Puts the device in slot 0 and leaves the other settings at their defaults, under which the frame
// uses the serial interface and its first port.
shell::ProgramSettings onCom1(const QString& device) {
    shell::ProgramSettings profile;
    profile.comDevices[0] = device.toStdString();
    return profile;
}

// Builds the per-channel part of the long alarm lines; a count of zero or less gives an empty
// string.
QString repeat(const QString& part, int times) {
    QString out;
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

// One Set press in one of the dialogs, and the line the switcher's log shows for it.
struct SetCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; all they need
    // comes in through the two arguments.
    void (*press)(gui::DialogEnv& env, QWidget* owner);
    QString logged;
};

const std::vector<SetCase>& setCases() {
    // Built on the first call and kept for the whole run, so the row names and the references
    // taken by the tests stay valid.
    static const std::vector<SetCase> cases{
        {"calendar year",
         [](gui::DialogEnv& env, QWidget* owner) {
             gui::CalendarDialog d(env, owner, kNewYearsEve);
             d.show();
             d.fieldSetButton(Field::Year)->click();
         },
         "DSY04"},
        {"calendar second as opened",
         [](gui::DialogEnv& env, QWidget* owner) {
             gui::CalendarDialog d(env, owner, kNewYearsEve);
             d.show();
             d.fieldSetButton(Field::Second)->click();
         },
         "TSS58"},
        {"30-second adjustment",
         [](gui::DialogEnv& env, QWidget* owner) {
             gui::CalendarDialog d(env, owner, kNewYearsEve);
             d.show();
             d.thirtySecondAdjustButton()->click();
         },
         "TSA"},
        {"calendar range",
         [](gui::DialogEnv& env, QWidget* owner) {
             gui::CalendarDialog d(env, owner, kNewYearsEve);
             d.show();
             // List indexes start at 0 and the values sent start at 1: entry 7 goes out as R8.
             choose(d.rangeList(), 7);
             d.rangeSetButton()->click();
         },
         "TSDR8"},
        {"calendar size",
         [](gui::DialogEnv& env, QWidget* owner) {
             gui::CalendarDialog d(env, owner, kNewYearsEve);
             d.show();
             choose(d.sizeList(), 1);
             d.sizeSetButton()->click();
         },
         "TSDSS"},
        {"alarm polarity",
         [](gui::DialogEnv& env, QWidget* owner) {
             gui::AlarmSettingsDialog d(env, owner);
             d.show();
             choose(d.list(Item::Polarity), 1);
             d.itemSetButton(Item::Polarity)->click();
         },
         "AIPB"},
        {"alarm duration",
         [](gui::DialogEnv& env, QWidget* owner) {
             gui::AlarmSettingsDialog d(env, owner);
             d.show();
             // Entry 98 is sent as 99, again one more than the index.
             choose(d.list(Item::Duration), 98);
             d.itemSetButton(Item::Duration)->click();
         },
         "ADT99"},
        {"alarm buzzer",
         [](gui::DialogEnv& env, QWidget* owner) {
             gui::AlarmSettingsDialog d(env, owner);
             d.show();
             choose(d.list(Item::Buzzer), 0);
             d.itemSetButton(Item::Buzzer)->click();
         },
         "ABOOF"},
        {"alarm inputs",
         [](gui::DialogEnv& env, QWidget* owner) {
             gui::AlarmInputDialog d(env, owner);
             d.show();
             // One choice fills every channel: entry 2 becomes "03", repeated 32 times, which
             // makes 64 digits after AIN.
             choose(d.sameChannelList(), 2);
             d.setButton()->click();
         },
         "AIN" + repeat("03", 32)},
        {"alarm outputs",
         [](gui::DialogEnv& env, QWidget* owner) {
             gui::AlarmFlagsDialog d(env, Kind::Outputs, owner);
             d.show();
             // The line carries 32 groups of four flags although only one flag is changed. Flag 1
             // is the second letter of a group, so the group for the channel shown at opening
             // turns from NFFF to NNFF and the other 31 stay NFFF.
             choose(d.flagList(1), 1);
             d.setButton()->click();
         },
         "AOMNNFF" + repeat("NFFF", 31)},
        {"alarm terminals",
         [](gui::DialogEnv& env, QWidget* owner) {
             gui::AlarmFlagsDialog d(env, Kind::Terminals, owner);
             d.show();
             // The channel has to be chosen before the flag, because the flag lists apply to the
             // channel in view. Index 31 is the last of 32 groups and flag 5 the last of six
             // letters, so only the final letter of the line changes to N.
             choose(d.channelList(), 31);
             choose(d.flagList(5), 1);
             d.setButton()->click();
         },
         "AOS" + repeat("NFFFFF", 31) + "NFFFFN"},
        {"operation lock",
         [](gui::DialogEnv& env, QWidget* owner) {
             gui::PasswordDialog d(env, owner);
             d.show();
             choose(d.operationList(), 1);
             d.operationSetButton()->click();
         },
         "POON"},
        {"menu lock",
         [](gui::DialogEnv& env, QWidget* owner) {
             gui::PasswordDialog d(env, owner);
             d.show();
             // Nothing is chosen here, so the line shows the state the dialog opens with, OF.
             d.menuSetButton()->click();
         },
         "PMOF"},
    };
    return cases;
}

// The item dialogs' Set buttons over XRVSET's serial link to the virtual switcher on a
// pseudo-terminal.
class ItemDialogsSwitcherTest : public QObject {
    Q_OBJECT
  private slots:
    void setSendsTheLineAndTheCompletionBoxFollows_data() {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < setCases().size(); ++i) {
            // The row carries an index because a plain int needs no metatype registration, which
            // SetCase would.
            QTest::newRow(setCases()[i].name) << int(i);
        }
    }
    void setSendsTheLineAndTheCompletionBoxFollows() {
        QFETCH(int, index);
        const SetCase& c = setCases()[std::size_t(index)];
        LoggedPtySim sim;
        QVERIFY(!sim.device().isEmpty());
        FrameFixture f(onCom1(sim.device()));
        f.app.startLinks();
        // The dialog is a local of the press function and is already destroyed when this returns,
        // so the completion box has to arrive without it.
        c.press(f.frame.dialogEnv(), &f.frame);
        QVERIFY(QTest::qWaitFor([&] { return !f.notifier.boxes.empty(); }, 5000));
        QCOMPARE(f.notifier.boxes[0].style, boxes::kSerialCompletion);
        QCOMPARE(f.notifier.boxes[0].text, std::string("Success"));
        const QString log = sim.log();
        // The log writes carriage return and line feed as visible escapes, hence the doubled
        // backslashes. Matching them as well proves that the line ends right after the expected
        // text.
        QVERIFY2(log.contains("< " + c.logged + "\\r\\n"), qPrintable(log));
        QCOMPARE(log.count("< "), 1);  // that line alone
    }

    // The switcher's log masks the number, so the read-back shows what arrived.
    void typedNumberReachesTheSwitcherAndReadsBackIdentical() {
        LoggedPtySim sim;
        FrameFixture f(onCom1(sim.device()));
        f.app.startLinks();
        {
            gui::PasswordDialog dialog(f.frame.dialogEnv(), &f.frame);
            dialog.show();
            dialog.numberField()->setFocus();
            // Selecting the old number makes the typed digits replace it instead of being added to
            // it.
            dialog.numberField()->selectAll();
            // The leading zeros matter: a number handled as an integer anywhere on the way would
            // come back as 4711.
            QTest::keyClicks(dialog.numberField(), QStringLiteral("004711"));
            dialog.numberSetButton()->click();
            QVERIFY(QTest::qWaitFor([&] { return !f.notifier.boxes.empty(); }, 5000));
        }
        QCOMPARE(f.notifier.texts(), std::vector<std::string>{"Success"});
        QVERIFY(sim.log().contains("< PN******\\r\\n"));

        // A different number is planted in the image so that the wait below can end only when the
        // switcher's answer has overwritten it, not on the value left from the Set.
        f.app.image.passwordNumber = "730526";
        sendLine(f.app.session, "RPN\r\n");
        QVERIFY(QTest::qWaitFor([&] { return f.app.image.passwordNumber == "004711"; }, 5000));
        gui::PasswordDialog reopened(f.frame.dialogEnv(), &f.frame);
        reopened.show();
        QCOMPARE(reopened.numberField()->text(), QStringLiteral("004711"));
    }
};

XRV_REGISTER_TEST(ItemDialogsSwitcherTest);

}  // namespace
}  // namespace xrv::xrvset

#include "item_dialogs_switcher_test.moc"
