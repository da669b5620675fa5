// A connect that has not completed yet holds the link as a connection does.
#include <QTest>

#include "catalogue/link_forms.h"
#include "frame_fixture.h"
#include "tests/support/close_next_dialog.h"
#include "tests/support/pending_listener.h"
#include "tests/support/qt_test_registry.h"

namespace xrv::xrvset {
namespace {

using testing::FrameFixture;

// Covers the time between starting a TCP connect and its completion, when tcpConnecting is set and
// tcpConnected is still 0.
class PendingConnectTest : public QObject {
    Q_OBJECT
  private slots:
    void aConnectUnderWayIsRefusedAsAConnectionUntilItIsGivenUp() {
        testing::PendingListener listener;
        QVERIFY(listener.ready());
        FrameFixture f;
        f.frame.show();
        f.app.work.interfaceKind = kInterfaceTcp;
        f.app.work.tcpPort = std::to_string(listener.port());
        f.app.links.connectHost("127.0.0.1");
        // Runs the event loop for a moment, so a connect that could complete would do so before
        // the state is checked.
        QTest::qWait(100);
        QVERIFY(f.app.session.tcpConnecting);
        QCOMPARE(f.app.work.tcpConnected, 0);

        // Should the interface dialog open after all, it is closed rather than left hanging.
        const testing::NextDialogCloser closer([](QDialog*) {});
        f.frame.action(Command::Interface)->trigger();
        QTest::qWait(50);
        QVERIFY(!closer.seen());
        QVERIFY(!f.frame.close());
        // The same text twice: once from the interface command, once from the attempt to close.
        QCOMPARE(f.notifier.texts(), (std::vector<std::string>{"TCP/IPを切断してください。",
                                                               "TCP/IPを切断してください。"}));

        // Built on the frame's own session and links, so giving up the connect here changes what
        // the frame sees.
        TcpIpForm logic(f.app.session, kXrvsetLinkDialogs, f.app.store, f.app.links,
                          f.app.hosts);
        QVERIFY(!logic.connectEnabled());
        QVERIFY(logic.disconnectEnabled());
        logic.disconnectHost();
        QVERIFY(!f.app.session.tcpConnecting);
        QVERIFY(logic.connectEnabled());
        // Gives a late completion time to arrive. The abandoned connect must not turn into a
        // connection, and the window may then close.
        QTest::qWait(200);
        QCOMPARE(f.app.work.tcpConnected, 0);
        QVERIFY(f.frame.close());
    }
};

XRV_REGISTER_TEST(PendingConnectTest);

}  // namespace
}  // namespace xrv::xrvset

#include "pending_connect_test.moc"
