/*
 * Runs the XRVNET window as a TCP server with one peer that keeps sending and one that is quiet,
 * and checks that the operator can still use it. Two scripted visits to the server dialog do the
 * clicking, while a watcher records the message boxes. The program's clock is moved by hand
 * between the visits, so the ten-second limit on boxes is tested without waiting. The server has
 * to be disconnected before the window agrees to close.
 */
#include <QTest>

#include "dialogs/server_dialog.h"
#include "tests/dialogs/box_watcher.h"
#include "tests/support/chattering_peer.h"
#include "tests/support/close_next_dialog.h"
#include "tests/support/operator_input.h"
#include "tests/support/qt_test_registry.h"
#include "window_fixture.h"
#include "xrvnet/xrvnet_shell.h"

namespace xrv::xrvnet {
namespace {

using testing::BoxedProgram;
using testing::BoxWatcher;
using testing::NextDialogCloser;
using testing::ScriptedPeer;

// Double-clicks the row of the unit in `slot`, as the operator's mouse would.
void doubleClickUnit(gui::UnitList* list, int slot) {
    // Rows are matched by slot because their position in the list need not equal it. If no row has
    // the slot, nothing is clicked and the caller's check of the destination fails.
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        if (list->slotAt(item) != slot) continue;
        testing::operatorDoubleClick(list->viewport(), list->visualItemRect(item).center());
        return;
    }
}

// Counts boxes whose whole text equals `text`, over the watcher's lifetime and not since the last
// call.
int countOf(const BoxWatcher& watcher, const char* text) {
    return static_cast<int>(watcher.texts().count(QString::fromUtf8(text)));
}

class ChatteringPeerTest : public QObject {
    Q_OBJECT
  private slots:
    // A unit that never stops talking: its boxes come at most once in ten seconds, and between
    // them the operator chooses another destination, closes the dialog, presses 切断 and exits.
    void leavesTheWindowToTheOperator() {
        BoxedProgram p(kXrvnetShell, "XRVNET", "xrvnet.ini");
        p.app.work.interfaceKind = kInterfaceTcp;
        p.app.setClientServerMode(shell::kServerMode);
        p.app.work.tcpPort = std::to_string(testing::freePort());
        QVERIFY(p.app.server.startServer());
        auto talker = ScriptedPeer::dialling(p.app.server.serverPort(), testing::chatter(1500));
        // The first peer must be registered before the second one dials, which fixes the order in
        // which the two are accepted.
        QVERIFY(QTest::qWaitFor([&] { return p.app.server.peers().size() == 1; }, 5000));
        auto quiet = ScriptedPeer::dialling(p.app.server.serverPort(), {ScriptedPeer::pause(20000)});
        QVERIFY(QTest::qWaitFor([&] { return p.app.server.peers().size() == 2; }, 5000));
        p.window.show();
        p.window.showLinkItems();
        BoxWatcher watcher;

        // The closer is set up before the action is triggered, because its steps run while the
        // dialog is open. A failed QVERIFY in here leaves only the lambda.
        NextDialogCloser first([&](QDialog* opened) {
            auto* dialog = qobject_cast<gui::ServerDialog*>(opened);
            QVERIFY(dialog != nullptr);
            // The first box proves that the talker is being heard; without it the upper limits
            // below would also hold for a silent peer.
            QVERIFY(QTest::qWaitFor([&] { return !watcher.seen.empty(); }, 3000));
            QTest::qWait(800);
            QVERIFY(countOf(watcher, "Socket ＯＫ") <= 1);
            QVERIFY(countOf(watcher, "Socket コマンド") <= 1);
            doubleClickUnit(dialog->unitList(), 1);
            QCOMPARE(p.app.server.destinationPeer(), 1);
            // Choosing the second unit after the first shows that the destination really changes.
            doubleClickUnit(dialog->unitList(), 2);
            QCOMPARE(p.app.server.destinationPeer(), 2);
            testing::operatorClick(dialog->closeButton());
            QVERIFY(!dialog->isVisible());
        });
        p.window.action(shell::Command::TcpIp)->trigger();
        QVERIFY(first.seen());

        // With the dialog closed nothing unasked is shown; exit waits for 切断.
        const std::size_t shown = watcher.seen.size();
        QTest::qWait(300);
        QCOMPARE(watcher.seen.size(), shown);
        QVERIFY(!p.window.close());

        // Moves the program's clock past the ten seconds, so one more box of each kind may appear.
        p.now += std::chrono::seconds(10);
        NextDialogCloser second([&](QDialog* opened) {
            auto* dialog = qobject_cast<gui::ServerDialog*>(opened);
            QVERIFY(dialog != nullptr);
            QTest::qWait(800);
            // The count includes the box from the first visit, so the limit is now 2.
            QVERIFY(countOf(watcher, "Socket ＯＫ") <= 2);
            QVERIFY(countOf(watcher, "Socket コマンド") <= 2);
            // A message box on top would keep clicks from the dialog, so the test waits until the
            // active modal window is something else.
            QVERIFY(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr &&
                                                qobject_cast<QMessageBox*>(
                                                    QApplication::activeModalWidget()) == nullptr; }));
            testing::operatorClick(dialog->disconnectButton());
            QVERIFY(!p.app.server.listening());
            testing::operatorClick(dialog->closeButton());
        });
        p.window.action(shell::Command::TcpIp)->trigger();
        QVERIFY(second.seen());
        // The same call was refused above while the server was listening.
        QVERIFY(p.window.close());
    }
};

XRV_REGISTER_TEST(ChatteringPeerTest);

}  // namespace
}  // namespace xrv::xrvnet

#include "chattering_peer_test.moc"
