#include "frame_fixture.h"
#include "logged_pty_sim.h"
#include "tests/support/qt_test_registry.h"
#include "tests/support/sim_process.h"
#include "xrvnet/xrvnet_shell.h"

namespace xrv::xrvset {
namespace {

using testing::FrameFixture;
using testing::LoggedPtySim;
using testing::SimProcess;

// The link in sight follows the link: XRVSET's pane before the clock, XRVNET's line under the
// caption strip, against the virtual switcher.
class LinkStatusTest : public QObject {
    Q_OBJECT
  private slots:
    void serialPaneStandsBeforeTheClock() {
        LoggedPtySim sim;
        shell::ProgramSettings profile;
        profile.comDevices[0] = sim.device().toStdString();
        FrameFixture f(profile);
        f.app.startLinks();
        QTest::qWait(1100);
        const QString expected =
            QStringLiteral("COM1 (") + sim.device() + QStringLiteral(") 9600 8E1");
        QCOMPARE(f.frame.linkText(), expected);
        const QList<QLabel*> panes = f.frame.statusPanes();
        QCOMPARE(panes.at(panes.size() - 2)->text(), expected);
    }

    void clientFollowsConnectAndDisconnect() {
        LoggedPtySim sim({"--listen", "127.0.0.1:0"});
        FrameFixture f;
        f.app.work.interfaceKind = kInterfaceTcp;
        f.app.work.tcpPort = std::to_string(sim.tcpPort());
        const QString host = QStringLiteral("TCP 127.0.0.1:%1 ").arg(sim.tcpPort());
        f.app.client.connectHost(QStringLiteral("127.0.0.1"));
        QVERIFY(QTest::qWaitFor([&] { return f.frame.linkText() == host + "接続中"; }, 5000));
        f.app.client.disconnectHost();
        QCOMPARE(f.frame.linkText(), host + "未接続");
    }

    void serverLineFollowsAUnitsArrivalAndHangUp() {
        testing::RecordingNotifier notifier;
        QTemporaryDir dir;
        shell::ShellApp app(xrvnet::kXrvnetShell, {}, notifier, dir.filePath("xrvnet.ini"));
        shell::MainWindow window(app, {});
        app.work.interfaceKind = kInterfaceTcp;
        app.setClientServerMode(shell::kServerMode);
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        const quint16 port = probe.serverPort();
        probe.close();
        app.work.tcpPort = std::to_string(port);
        QVERIFY(app.server.startServer());
        QTest::qWait(1100);
        QVERIFY2(window.linkText().contains(QStringLiteral(":%1 待ち受け中").arg(port)),
                 qPrintable(window.linkText()));
        QVERIFY(window.linkText().endsWith(QStringLiteral("接続 0台　送信先 なし")));

        auto unit = std::make_unique<SimProcess>(
            QStringList{"--dial", QStringLiteral("127.0.0.1:%1").arg(port)});
        QVERIFY(QTest::qWaitFor([&] { return app.server.peers().size() == 1; }, 5000));
        QVERIFY(window.linkText().endsWith(QStringLiteral("接続 1台　送信先 なし")));
        QVERIFY(app.server.chooseDestination(1));
        const PeerEntry peer = app.server.peers().front();
        QVERIFY(window.linkText().endsWith(
            QStringLiteral("接続 1台　送信先 #1 127.0.0.1:%1").arg(peer.port)));

        unit.reset();  // the unit hangs up: named until another is chosen
        QVERIFY(QTest::qWaitFor([&] { return app.server.peers().empty(); }, 5000));
        QVERIFY2(window.linkText().endsWith(
                     QStringLiteral("接続 0台　送信先 #1 127.0.0.1:%1 切断").arg(peer.port)),
                 qPrintable(window.linkText()));
        app.server.stopServer();
        QTest::qWait(1100);
        QVERIFY2(window.linkText().endsWith(QStringLiteral("接続 0台　送信先 なし")),
                 qPrintable(window.linkText()));
        app.stopLinks();
    }
};

XRV_REGISTER_TEST(LinkStatusTest);

}  // namespace
}  // namespace xrv::xrvset

#include "link_status_test.moc"
