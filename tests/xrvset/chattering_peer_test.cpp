/*
 * Runs XRVSET against a scripted host that keeps talking and checks that its message boxes stay
 * few enough for the operator to work. The test first counts boxes by their text, then moves the
 * program's own clock to let one more of each through. Last it disconnects through the TCP/IP
 * dialog and closes the window while the host is still there.
 */
#include <QTest>

#include "box_watcher.h"
#include "dialogs/tcp_ip_dialog.h"
#include "tests/support/chattering_peer.h"
#include "tests/support/close_next_dialog.h"
#include "tests/support/operator_input.h"
#include "tests/support/qt_test_registry.h"
#include "xrvset/xrvset_shell.h"

namespace xrv::xrvset {
namespace {

using testing::BoxedProgram;
using testing::BoxWatcher;
using testing::NextDialogCloser;
using testing::ScriptedPeer;

class ChatteringPeerTest : public QObject {
    Q_OBJECT
  private slots:
    // A host that never stops answering: each of its boxes at most once in ten seconds, and
    // between them the operator reaches 切断 and exit.
    void leavesTheWindowToTheOperator() {
        auto peer = ScriptedPeer::listening(testing::chatter(1000));
        BoxedProgram p(kXrvsetShell, "XRVSET", "xrvset.ini");
        p.window.show();
        p.app.work.interfaceKind = kInterfaceTcp;
        p.app.work.tcpPort = std::to_string(peer.port());
        BoxWatcher watcher;
        p.app.client.connectHost(QStringLiteral("127.0.0.1"));
        // Waits for three boxes before counting, since two of them must be the texts checked
        // below.
        QVERIFY(QTest::qWaitFor([&] { return watcher.seen.size() >= 3; }, 5000));
        QTest::qWait(1000);  // a hundred rounds
        QCOMPARE(watcher.texts().count(QStringLiteral("Socket ＯＫ")), 1);
        QCOMPARE(watcher.texts().count(QStringLiteral("Socket Command")), 1);
        // Moves p.now by ten seconds instead of sleeping; one more box of each text takes the
        // total from 3 to 5.
        p.now += std::chrono::seconds(10);
        QVERIFY(QTest::qWaitFor([&] { return watcher.seen.size() >= 5; }, 3000));
        QTest::qWait(300);
        QCOMPARE(watcher.texts().count(QStringLiteral("Socket ＯＫ")), 2);
        QCOMPARE(watcher.texts().count(QStringLiteral("Socket Command")), 2);

        // A QVERIFY that fails in the lambda leaves only the lambda, so this flag carries the
        // result out to the test body.
        bool disconnected = false;
        NextDialogCloser closer([&](QDialog* opened) {
            auto* dialog = qobject_cast<gui::TcpIpDialog*>(opened);
            QVERIFY(dialog != nullptr);
            QVERIFY(QTest::qWaitFor([&] { return dialog->disconnectButton()->isEnabled(); }));
            // A click, as the operator's: a box on screen would swallow it.
            testing::operatorClick(dialog->disconnectButton());
            disconnected = !p.app.client.connected();
            testing::operatorClick(dialog->closeButton());
        });
        p.window.showLinkItems();
        p.window.action(shell::Command::TcpIp)->trigger();
        QVERIFY(closer.seen());
        QVERIFY(disconnected);
        // close() returns false if the window refuses to go, so this is the exit the operator must
        // reach.
        QVERIFY(p.window.close());
    }
};

XRV_REGISTER_TEST(ChatteringPeerTest);

}  // namespace
}  // namespace xrv::xrvset

#include "chattering_peer_test.moc"
