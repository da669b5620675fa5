/*
 * Triggers the link commands of a main window after shell::installLinkDialogs has put dialogs
 * behind them, and checks which dialog comes up and what it does to the listening server. Settings
 * go into the fixture first, the hooks are installed next, and commands are triggered last. A
 * NextDialogCloser has to exist before trigger(), because it is what acts on the dialog.
 */
#include "shell/link_dialogs.h"

#include <QDialog>
#include <QTest>

#include "dialogs/choice_dialog.h"
#include "dialogs/server_dialog.h"
#include "tests/support/choose_entry.h"
#include "tests/support/close_next_dialog.h"
#include "tests/support/qt_test_registry.h"
#include "window_fixture.h"

namespace xrv::xrvnet {
namespace {

using testing::freePort;
using testing::NextDialogCloser;
using testing::WindowFixture;

using ServerButton = QPushButton* (gui::ServerDialog::*)() const;

class LinkDialogHooksTest : public QObject {
    Q_OBJECT
  private slots:
    // Each opens its dialog; only the client/server and the client TCP/IP dialog start the
    // hidden gesture's count again.
    void eachLinkItemOpensItsDialogForTheModeInForce() {
        shell::ProgramSettings ini;
        ini.interfaceKind = kInterfaceTcp;
        WindowFixture f(ini);
        shell::installLinkDialogs(f.window, f.app);
        f.window.show();
        const auto opened = [&](Command command) {
            QAction* item = f.window.action(command);
            // A disabled QAction ignores trigger(), so no dialog would come up; returning here
            // also leaves the gesture count alone.
            if (!item->isEnabled()) return QStringLiteral("greyed");
            // Five clicks give a count that a reset visibly turns to 0, yet stay below the ten
            // that open the read-back dialog.
            for (int i = 0; i < 5; ++i) f.window.cornerClick({1, 1});
            QString seen;
            {
                const NextDialogCloser closer([&seen](QDialog* d) {
                    seen = QString::fromLatin1(d->metaObject()->className());
                });
                item->trigger();
            }
            // Read before the click at (100, 100), which would turn a kept 5 into 0 as well.
            const int count = f.window.gesture().count();
            f.window.cornerClick({100, 100});  // a click elsewhere starts the count again
            return seen + QStringLiteral(" count %1").arg(count);
        };
        QCOMPARE(opened(Command::Interface), QStringLiteral("xrv::gui::ChoiceDialog count 5"));
        QCOMPARE(opened(Command::ClientServer), QStringLiteral("xrv::gui::ChoiceDialog count 0"));
        QCOMPARE(opened(Command::Model), QStringLiteral("xrv::gui::ChoiceDialog count 5"));
        QCOMPARE(opened(Command::TcpIp), QStringLiteral("xrv::gui::TcpIpDialog count 0"));
        f.app.setClientServerMode(kServerMode);
        // The hooks were installed in client mode, so this shows that the mode is looked up when
        // the item is triggered.
        QCOMPARE(opened(Command::TcpIp), QStringLiteral("xrv::gui::ServerDialog count 5"));
        QCOMPARE(opened(Command::Serial), QStringLiteral("greyed"));  // TCP/IP in force
    }

    // The server listens from the start and after 接続; after 切断 no other dialog starts it
    // again, while leaving server mode stops it.
    void aServerStoppedWithDisconnectStaysStoppedUntilConnect() {
        QTemporaryDir dir;
        shell::ProgramSettings ini;
        ini.interfaceKind = kInterfaceTcp;
        ini.clientServerMode = kServerMode;
        ini.tcpPort = std::to_string(freePort());
        // Nothing exists at this path in the new directory, so the switch to serial at the end
        // can't open a real port.
        ini.comDevices[0] = dir.filePath(QStringLiteral("no-such-device")).toStdString();
        WindowFixture f(ini);
        shell::installLinkDialogs(f.window, f.app);
        const auto press = [&](ServerButton button) {
            // The cast gives null for another dialog, so press() may be called only in server
            // mode, where TCP/IP opens a ServerDialog.
            const NextDialogCloser closer([button](QDialog* d) {
                (qobject_cast<gui::ServerDialog*>(d)->*button)()->click();
            });
            f.window.action(Command::TcpIp)->trigger();
        };
        // Entry -1 opens and closes the dialog without a choice.
        const auto choose = [&](Command command, int entry) {
            const NextDialogCloser closer([entry](QDialog* d) {
                if (entry < 0) return;
                testing::choose(qobject_cast<gui::ChoiceDialog*>(d)->list(0), entry);
            });
            f.window.action(command)->trigger();
        };
        const auto untouched = [&] {
            choose(Command::Interface, -1);
            choose(Command::ClientServer, -1);
        };
        f.app.startLinks();
        QVERIFY(f.app.server.listening());

        press(&gui::ServerDialog::disconnectButton);
        QVERIFY(!f.app.server.listening());
        untouched();
        QVERIFY(!f.app.server.listening());

        press(&gui::ServerDialog::connectButton);
        QVERIFY(f.app.server.listening());
        untouched();
        QVERIFY(f.app.server.listening());

        choose(Command::ClientServer, kClientMode);
        QVERIFY(!f.app.server.listening());
        // Going back to server mode doesn't start the server by itself; the connect button has to
        // be pressed.
        choose(Command::ClientServer, kServerMode);
        QVERIFY(!f.app.server.listening());

        // The server must listen again first, or the check after the switch to serial would prove
        // nothing.
        press(&gui::ServerDialog::connectButton);
        QVERIFY(f.app.server.listening());
        choose(Command::Interface, kInterfaceSerial);
        QVERIFY(!f.app.server.listening());
    }
};

XRV_REGISTER_TEST(LinkDialogHooksTest);

}  // namespace
}  // namespace xrv::xrvnet

#include "link_dialog_hooks_test.moc"
