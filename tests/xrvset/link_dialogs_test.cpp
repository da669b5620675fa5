/*
 * Drives the link and model dialogs and checks three places after each: the values in force in
 * f.app.work, the link itself, and the profile file on disk. The common thread is that OK writes
 * the choice to the profile while CLOSE only puts it in force for the running program. Dialogs
 * opened from the menu are handled by a NextDialogCloser made just before the action is triggered,
 * while others are built directly over the app's state and shown. Message boxes land in the
 * fixture's notifier, so their texts and order can be compared.
 */
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "dialogs/choice_dialog.h"
#include "dialogs/output_pattern_dialog.h"
#include "dialogs/tcp_ip_dialog.h"
#include "frame_fixture.h"
#include "xrvset/profile.h"
#include "logged_pty_sim.h"
#include "tests/support/choose_entry.h"
#include "tests/support/qt_test_registry.h"
#include "tests/support/sim_process.h"

namespace xrv::xrvset {
namespace {

using testing::choose;
using testing::FrameFixture;
using testing::NextDialogCloser;

// Must name the same file as the path FrameFixture hands to its ShellApp, or stored() would read a
// profile the program does not write.
QString profileFile(FrameFixture& f) {
    return f.profileDir.filePath(QStringLiteral("xrvset.ini"));
}

// The raw key as the next start-up finds it; empty when it was never written.
QString stored(FrameFixture& f, const QString& key) {
    QSettings settings(profileFile(f), QSettings::IniFormat);
    return settings.value(QStringLiteral("XRV-A_Section/") + key).toString();
}

void typeAddress(gui::IpAddressField* field, const QString& address) {
    const QStringList octets = address.split('.');
    for (int i = 0; i < 4; ++i) field->octetField(i)->setText(octets[i]);
}

// Emits the list's signal directly rather than sending mouse events, so the row need not be
// visible. The row is made current first, as a real double click would do, and it must exist.
void doubleClickRow(QListWidget* list, int row) {
    QListWidgetItem* item = list->item(row);
    list->setCurrentItem(item);
    emit list->itemDoubleClicked(item);
}

// XRVSET's interface, serial, TCP/IP and model dialogs, opened from the frame's menu and
// driven through their widgets, against the virtual switcher where a link is moved.
class LinkDialogsTest : public QObject {
    Q_OBJECT
  private slots:
    // Follows one connection through its whole life: choose TCP, add a host, connect, send a Set
    // after the dialog has closed, then disconnect from a second dialog. The steps build on each
    // other, so their order matters.
    void tcpIpDialogConnectsToTheSwitcherAndStoresWhatItShould() {
        QTemporaryDir logDir;
        const QString logPath = logDir.filePath(QStringLiteral("sim.log"));
        // Port 0 lets the system pick a free port, which sim.tcpPort() reports later; the log file
        // is what proves that a command arrived.
        testing::SimProcess sim({"--listen", "127.0.0.1:0", "--log", logPath});
        QVERIFY(sim.ready());
        FrameFixture f;
        QVERIFY(!f.frame.action(Command::TcpIp)->isEnabled());

        {
            // The closer has to exist before the action is triggered, since its lambda works on
            // the dialog while that is open. The braces end it before the next dialog gets its
            // own.
            const NextDialogCloser closer([](QDialog* d) {
                auto* dialog = qobject_cast<gui::ChoiceDialog*>(d);
                QVERIFY(dialog);
                QCOMPARE(dialog->windowTitle(), QStringLiteral("インターフェイスの設定"));
                choose(dialog->list(0), 1);
                dialog->okButton()->click();
            });
            f.frame.action(Command::Interface)->trigger();
        }
        QCOMPARE(f.app.work.interfaceKind, kInterfaceTcp);
        QCOMPARE(stored(f, "Interface"), QStringLiteral("1"));
        // Choosing TCP swaps the menu: the TCP/IP item, disabled at the start, becomes available
        // and the serial one does not stay so.
        QVERIFY(f.frame.action(Command::TcpIp)->isEnabled());
        QVERIFY(!f.frame.action(Command::Serial)->isEnabled());
        QVERIFY(!f.app.serial.isOpen());

        const QString port = QString::number(sim.tcpPort());
        {
            const NextDialogCloser closer([&](QDialog* d) {
                auto* dialog = qobject_cast<gui::TcpIpDialog*>(d);
                QVERIFY(dialog);
                QVERIFY(dialog->connectButton()->isEnabled());
                QVERIFY(!dialog->disconnectButton()->isEnabled());
                typeAddress(dialog->addressField(), QStringLiteral("127.0.0.1"));
                dialog->addButton()->click();
                // The list pads each octet to three digits, so 1 is shown as 001.
                QCOMPARE(dialog->hostList()->item(0)->text(), QStringLiteral("127 .000 .000 .001"));
                dialog->portField()->setText(port);
                // The double click is what picks the host to connect to; it also accounts for
                // select_no being 0 in the profile afterwards.
                doubleClickRow(dialog->hostList(), 0);
                dialog->connectButton()->click();
                // Connecting finishes only when events are processed, so the state is polled for
                // up to five seconds before the buttons are checked.
                QVERIFY(QTest::qWaitFor([&] { return f.app.work.tcpConnected == 1; }, 5000));
                QVERIFY(!dialog->connectButton()->isEnabled());
                QVERIFY(dialog->disconnectButton()->isEnabled());
                dialog->okButton()->click();
            });
            f.frame.action(Command::TcpIp)->trigger();
        }
        // Comparing the whole list shows that connecting raised exactly one box, which is why the
        // answer to the Set is later found at index 1.
        QCOMPARE(f.notifier.texts(), std::vector<std::string>{"Socket 接続 OK"});
        QCOMPARE(stored(f, "port_no"), port);
        QCOMPARE(stored(f, "list_count"), QStringLiteral("1"));
        QCOMPARE(stored(f, "select_no"), QStringLiteral("0"));
        // Reads the file back through the program's own reader, so the stored host and interface
        // are proven usable at the next start, not merely present as raw keys.
        const shell::ProgramSettings next = shell::readSettings(kXrvsetShell, profileFile(f));
        QCOMPARE(next.hosts, (std::vector<HostAddress>{{{127, 0, 0, 1}}}));
        QCOMPARE(next.interfaceKind, kInterfaceTcp);

        // The connection outlives the dialog: a Set reaches the switcher.
        {
            // Built directly and shown without blocking, so the test can work its widgets in line
            // and needs no closer.
            gui::OutputPatternDialog pattern(f.frame.dialogEnv(), &f.frame);
            pattern.show();
            // Rows count from 0 and the switcher's sources from 1, so row 4 appears in the log as
            // OSI05.
            choose(pattern.sourceList(), 4);
            pattern.setButton()->click();
            // The second box has to come before the log is opened; reading earlier could miss a
            // command still on its way.
            QVERIFY(QTest::qWaitFor([&] { return f.notifier.boxes.size() == 2; }, 5000));
            QCOMPARE(f.notifier.boxes[1].text, std::string("Socket ＯＫ"));
            QFile log(logPath);
            QVERIFY(log.open(QIODevice::ReadOnly));
            QVERIFY(log.readAll().contains("< OSI05"));
        }

        // While connected the interface stays as it is.
        f.frame.action(Command::Interface)->trigger();
        QCOMPARE(f.notifier.boxes.back().text, std::string("TCP/IPを切断してください。"));

        // CLOSE keeps the port in force but leaves the profile's; 切断 works inside.
        {
            const NextDialogCloser closer([&](QDialog* d) {
                auto* dialog = qobject_cast<gui::TcpIpDialog*>(d);
                // The second dialog starts from the port in force, so the number typed in the
                // first one must be there again.
                QCOMPARE(dialog->portField()->text(), port);
                dialog->portField()->setText(QStringLiteral("2000"));
                dialog->disconnectButton()->click();
                // Checked without waiting: the state must already have changed when the click
                // returns.
                QCOMPARE(f.app.work.tcpConnected, 0);
                QVERIFY(dialog->connectButton()->isEnabled());
                QVERIFY(!dialog->disconnectButton()->isEnabled());
                dialog->closeButton()->click();
            });
            f.frame.action(Command::TcpIp)->trigger();
        }
        QCOMPARE(f.notifier.boxes.back().text, std::string("Socket 切断 OK"));
        // The two values now differ on purpose: 2000 is in force, while the profile still has the
        // port stored by OK.
        QCOMPARE(f.app.work.tcpPort, std::string("2000"));
        QCOMPARE(stored(f, "port_no"), port);
    }

    // The far end drops the link here, and the open dialog must swap its buttons back without a
    // click from the operator.
    void switcherClosingUpdatesTheOpenDialogsButtons() {
        testing::SimProcess sim({"--listen", "127.0.0.1:0"});
        FrameFixture f;
        f.app.work.interfaceKind = kInterfaceTcp;
        f.app.hosts.hosts = {{{127, 0, 0, 1}}};
        f.app.work.tcpPort = std::to_string(sim.tcpPort());
        // The host and port are set before the form and dialog are built, because the dialog fills
        // its address field from them when it opens.
        xrv::TcpIpForm logic(f.app.session, kXrvsetLinkDialogs, f.app.store, f.app.links,
                               f.app.hosts);
        gui::TcpIpDialog dialog(logic, {}, &f.frame);
        dialog.show();
        QCOMPARE(dialog.addressField()->octetField(3)->text(), QStringLiteral("1"));
        dialog.connectButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return dialog.disconnectButton()->isEnabled(); }, 5000));
        // Ends the switcher's process; the loss is noticed through events, hence the polling on
        // the next line.
        sim.stop();
        QVERIFY(QTest::qWaitFor([&] { return dialog.connectButton()->isEnabled(); }, 5000));
        QVERIFY(!dialog.disconnectButton()->isEnabled());
        QCOMPARE(f.app.work.tcpConnected, 0);
    }

    // Keeps two things apart: the host in use, f.app.hosts.selected, and the row highlighted in
    // the list. Deleting goes by the highlighted row.
    void hostListDeleteActsOnTheSelectedRowOnly() {
        FrameFixture f;
        f.app.hosts.hosts = {{{10, 0, 0, 1}}, {{10, 0, 0, 2}}, {{10, 0, 0, 3}}};
        // Index 2 is the third host, so the address field must open with 10.0.0.3.
        f.app.hosts.selected = 2;
        xrv::TcpIpForm logic(f.app.session, kXrvsetLinkDialogs, f.app.store, f.app.links,
                               f.app.hosts);
        gui::TcpIpDialog dialog(logic, {}, &f.frame);
        dialog.show();
        QCOMPARE(dialog.addressField()->address(), (HostAddress{{10, 0, 0, 3}}));
        // Host 2 is in use at this point, yet nothing is deleted, because no row is highlighted.
        dialog.deleteButton()->click();  // no row selected
        QCOMPARE(dialog.hostList()->count(), 3);
        dialog.hostList()->setCurrentRow(2);
        dialog.deleteButton()->click();
        QCOMPARE(dialog.hostList()->count(), 2);
        // With the last of three rows gone, index 2 no longer exists, so both the highlight and
        // the host in use move to 1.
        QCOMPARE(dialog.hostList()->currentRow(), 1);
        QCOMPARE(f.app.hosts.selected, 1);
        QCOMPARE(stored(f, "list_count"), QStringLiteral("2"));
        doubleClickRow(dialog.hostList(), 0);
        QCOMPARE(dialog.addressField()->address(), (HostAddress{{10, 0, 0, 1}}));
        QCOMPARE(stored(f, "select_no"), QStringLiteral("0"));
        // An address with an empty octet must be refused: the list stays at two hosts and the only
        // box is the one about the incomplete address.
        dialog.addressField()->octetField(2)->clear();
        dialog.addButton()->click();
        QCOMPARE(dialog.hostList()->count(), 2);
        QCOMPARE(f.notifier.texts(), std::vector<std::string>{std::string(kAddressIncompleteText)});
    }

    void interfaceCloseAppliesTheChoiceForThisRunOnly() {
        FrameFixture f;
        // A corner click goes before the dialog so that the gesture count of 0 afterwards is
        // checked with a click already made.
        f.frame.cornerClick({1, 1});
        {
            const NextDialogCloser closer([](QDialog* d) {
                auto* dialog = qobject_cast<gui::ChoiceDialog*>(d);
                QCOMPARE(dialog->list(0)->currentIndex(), 0);
                choose(dialog->list(0), 1);
                dialog->closeButton()->click();
            });
            f.frame.action(Command::Interface)->trigger();
        }
        QCOMPARE(f.frame.gesture().count(), 0);
        QCOMPARE(f.app.work.interfaceKind, kInterfaceTcp);
        QVERIFY(f.frame.action(Command::TcpIp)->isEnabled());
        // The key was not written at all, so the reader falls back to serial although TCP is in
        // force in this run.
        QVERIFY(stored(f, "Interface").isEmpty());
        QCOMPARE(shell::readSettings(kXrvsetShell, profileFile(f)).interfaceKind, kInterfaceSerial);
    }

    void interfaceOkOnSerialStartsTheLinkThatWasNotRunning() {
        testing::LoggedPtySim sim;
        shell::ProgramSettings profile;
        // With TCP in the profile, startLinks() leaves the serial port closed even though COM1 has
        // a working device.
        profile.interfaceKind = kInterfaceTcp;
        profile.comDevices[0] = sim.device().toStdString();
        FrameFixture f(profile);
        f.app.startLinks();
        QVERIFY(!f.app.serial.isOpen());
        {
            const NextDialogCloser closer([](QDialog* d) {
                auto* dialog = qobject_cast<gui::ChoiceDialog*>(d);
                choose(dialog->list(0), 0);
                dialog->okButton()->click();
            });
            f.frame.action(Command::Interface)->trigger();
        }
        // OK alone must open the port; startLinks() is not called again after the switch to
        // serial.
        QVERIFY(f.app.serial.isOpen());
        QVERIFY(f.app.serialStarted());
        QCOMPARE(stored(f, "Interface"), QStringLiteral("0"));
    }

    void serialOkMovesTheLinkToThePortInForceAndStoresIt() {
        testing::LoggedPtySim sim;
        shell::ProgramSettings profile;
        // COM1 points to a device that does not exist and COM3 to the simulator, so the link can
        // open only after the port is changed.
        profile.comDevices[0] = QStringLiteral("/nonexistent/xrv-com1").toStdString();
        profile.comDevices[2] = sim.device().toStdString();
        FrameFixture f(profile);
        f.app.startLinks();
        QVERIFY(!f.app.serial.isOpen());
        // Drops whatever the failed start reported, so the empty check after the dialog speaks for
        // the dialog alone.
        f.notifier.boxes.clear();

        {
            const NextDialogCloser closer([](QDialog* d) {
                auto* dialog = qobject_cast<gui::ChoiceDialog*>(d);
                QCOMPARE(dialog->windowTitle(), QStringLiteral("シリアル通信の設定"));
                // Rows count from 0: row 2 is COM 3, uses comDevices[2] and is stored as com_port
                // 2.
                choose(dialog->list(SerialForm::Port), 2);
                choose(dialog->list(SerialForm::Control), 1);
                dialog->okButton()->click();
            });
            f.frame.action(Command::Serial)->trigger();
        }
        QVERIFY(f.notifier.boxes.empty());
        QVERIFY(f.app.serial.isOpen());
        QCOMPARE(stored(f, "com_port"), QStringLiteral("2"));
        QCOMPARE(stored(f, "rs_control"), QStringLiteral("1"));

        // CLOSE: the choice is in force, the link and the profile stay as they were.
        {
            const NextDialogCloser closer([](QDialog* d) {
                auto* dialog = qobject_cast<gui::ChoiceDialog*>(d);
                QCOMPARE(dialog->list(SerialForm::Port)->currentText(), QStringLiteral("COM 3"));
                choose(dialog->list(SerialForm::Port), 0);
                choose(dialog->list(SerialForm::Control), 0);
                dialog->closeButton()->click();
            });
            f.frame.action(Command::Serial)->trigger();
        }
        QCOMPARE(f.app.work.comPort, 0);
        QCOMPARE(f.app.work.rsControl, 0);
        // Port 0 has no device behind it, so a link that is still open shows that CLOSE did not
        // try to move it.
        QVERIFY(f.app.serial.isOpen());
        QCOMPARE(stored(f, "com_port"), QStringLiteral("2"));
        QCOMPARE(stored(f, "rs_control"), QStringLiteral("1"));
    }

    // Each COM number's device beside it in the drop-down, and the shown one's under the list.
    void serialDialogShowsTheDeviceBehindEachComNumberAndWhetherItIsThere() {
        testing::LoggedPtySim sim;
        shell::ProgramSettings profile;
        profile.comDevices[0] = "/nonexistent/xrv-com1";
        profile.comDevices[2] = sim.device().toStdString();
        FrameFixture f(profile);
        {
            const NextDialogCloser closer([&sim](QDialog* d) {
                auto* dialog = qobject_cast<gui::ChoiceDialog*>(d);
                QComboBox* ports = dialog->list(SerialForm::Port);
                // The drop-down's model has two columns: the COM name in column 0, which
                // itemText() gives, and the device note in column 1, which is read here.
                const auto noteOf = [ports](int row) {
                    return ports->model()->index(row, 1).data().toString();
                };
                QCOMPARE(noteOf(0), QStringLiteral("/nonexistent/xrv-com1（なし）"));
                QCOMPARE(noteOf(2), sim.device() + QStringLiteral("（あり）"));
                QCOMPARE(ports->itemText(2), QStringLiteral("COM 3"));
                // The label starts with the note of row 0, the port in force, and must follow the
                // choice to row 2 below.
                QCOMPARE(dialog->note(SerialForm::Port)->text(), noteOf(0));
                choose(ports, 2);
                QCOMPARE(dialog->note(SerialForm::Port)->text(), noteOf(2));
                // The control list has no label of its own, so note() gives null for it and
                // callers have to check before using the result.
                QVERIFY(!dialog->note(SerialForm::Control));
                dialog->closeButton()->click();
            });
            f.frame.action(Command::Serial)->trigger();
        }
        QCOMPARE(f.app.work.comPort, 2);
    }

    // Model numbers count from 0, so row 2 gives XRV-C and row 1 gives XRV-B. The file path
    // follows the caption with no separator between them.
    void modelDialogSetsTheCaptionAfterOkAndClose() {
        FrameFixture f;
        f.app.work.filePath = "/tmp/switcher.dat";
        {
            const NextDialogCloser closer([](QDialog* d) {
                auto* dialog = qobject_cast<gui::ChoiceDialog*>(d);
                QCOMPARE(dialog->windowTitle(), QStringLiteral("モデルの選択"));
                choose(dialog->list(0), 2);
                dialog->okButton()->click();
            });
            f.frame.action(Command::Model)->trigger();
        }
        QCOMPARE(f.frame.windowTitle(),
                 QStringLiteral("Matrix Switcher XRV-C Set Program/tmp/switcher.dat"));
        QCOMPARE(f.app.image.model, 2);
        // Choosing a model counts as a change to the data, so the modified flag must be set.
        QCOMPARE(f.app.work.modified, 1);
        QCOMPARE(stored(f, "xrv_model"), QStringLiteral("2"));

        {
            const NextDialogCloser closer([](QDialog* d) {
                auto* dialog = qobject_cast<gui::ChoiceDialog*>(d);
                QCOMPARE(dialog->list(0)->currentIndex(), 2);
                choose(dialog->list(0), 1);
                dialog->closeButton()->click();
            });
            f.frame.action(Command::Model)->trigger();
        }
        QCOMPARE(f.frame.windowTitle(),
                 QStringLiteral("Matrix Switcher XRV-B Set Program/tmp/switcher.dat"));
        QCOMPARE(f.app.image.model, 1);
        // The model in force is now 1, but CLOSE leaves the 2 stored by the earlier OK.
        QCOMPARE(stored(f, "xrv_model"), QStringLiteral("2"));
    }
};

// The class has Q_OBJECT and is defined in a .cpp file, so the .moc include at the end is needed,
// and it must come after the class.
XRV_REGISTER_TEST(LinkDialogsTest);

}  // namespace
}  // namespace xrv::xrvset

#include "link_dialogs_test.moc"
