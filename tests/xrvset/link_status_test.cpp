/*
 * Compares the link text shown in the main window with the real state of a serial link, a TCP
 * client and a TCP server. Each test changes the link through the app's objects and then reads
 * linkText(), or the status pane itself. Some changes are expected to show at once and are checked
 * directly, while others are given a little over a second first.
 */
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
        // Device 0 is shown as COM1; the speed and format are the program's defaults, as the
        // profile does not set them.
        const QString expected =
            QStringLiteral("接続中 COM1 (") + sim.device() + QStringLiteral(") 9600 8E1");
        QCOMPARE(f.frame.linkText(), expected);
        const QList<QLabel*> panes = f.frame.statusPanes();
        // The clock is the last pane, so the link's is the one before it.
        QCOMPARE(panes.at(panes.size() - 2)->text(), expected);
    }

    void clientFollowsConnectAndDisconnect() {
        LoggedPtySim sim({"--listen", "127.0.0.1:0"});
        FrameFixture f;
        f.app.work.interfaceKind = kInterfaceTcp;
        f.app.work.tcpPort = std::to_string(sim.tcpPort());
        const QString host = QStringLiteral(" TCP 127.0.0.1:%1").arg(sim.tcpPort());
        f.app.client.connectHost(QStringLiteral("127.0.0.1"));
        QVERIFY(QTest::qWaitFor([&] { return f.frame.linkText() == "接続中" + host; }, 5000));
        f.app.client.disconnectHost();
        // Read with no wait, so the text must change within disconnectHost(); the host and port
        // stay visible after the link is gone.
        QCOMPARE(f.frame.linkText(), "未接続" + host);
    }

    // Built by hand because FrameFixture makes an XRVSET window. The notifier and directory are
    // declared before the app, and the app before the window, so each outlives what uses it.
    void serverLineFollowsAUnitsArrivalAndHangUp() {
        testing::RecordingNotifier notifier;
        QTemporaryDir dir;
        shell::ShellApp app(xrvnet::kXrvnetShell, {}, notifier, dir.filePath("xrvnet.ini"));
        shell::MainWindow window(app, {});
        app.work.interfaceKind = kInterfaceTcp;
        app.setClientServerMode(shell::kServerMode);
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        // The port has to be read before close(), after which serverPort() gives 0, and the probe
        // must be closed so that the server can take the port.
        const quint16 port = probe.serverPort();
        probe.close();
        app.work.tcpPort = std::to_string(port);
        QVERIFY(app.server.startServer());
        QTest::qWait(1100);
        QVERIFY2(window.linkText().startsWith(
                     QStringLiteral("待ち受け中 サーバー 0.0.0.0:%1　").arg(port)),
                 qPrintable(window.linkText()));
        QVERIFY(window.linkText().endsWith(QStringLiteral("接続 0台　送信先 なし")));

        auto unit = std::make_unique<SimProcess>(
            QStringList{"--dial", QStringLiteral("127.0.0.1:%1").arg(port)});
        QVERIFY(QTest::qWaitFor([&] { return app.server.peers().size() == 1; }, 5000));
        // A unit's arrival does not make it the destination; that stays at none until
        // chooseDestination(1) names slot 1.
        QVERIFY(window.linkText().endsWith(QStringLiteral("接続 1台　送信先 なし")));
        QVERIFY(app.server.chooseDestination(1));
        // A copy, because the entry leaves peers() when the unit hangs up, while its port is still
        // needed for the text expected afterwards.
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
        // Once stopped, the line drops the listening address and goes straight on to the count of
        // units.
        QVERIFY2(window.linkText().startsWith(QStringLiteral("停止中 サーバー　接続 0台")),
                 qPrintable(window.linkText()));
        app.stopLinks();
    }

    // The state stands first and whole; RS-485 shows its slave address; a long device path
    // gives way in its middle.
    void serialPaneKeepsItsStateWithALongPathAndShowsRs485() {
        // Long enough that the whole text cannot fit the pane, which forces the shortening checked
        // below.
        const QString device =
            QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10KXYZW-if00-port0");
        shell::ProgramSettings profile;
        profile.comDevices[0] = device.toStdString();
        profile.rsControl = 1;
        FrameFixture f(profile);
        f.notifier.boxes.clear();
        f.app.startLinks();  // the device is not there: 未接続
        // Shown with two digits, so 5 becomes 05 at the end of the text.
        f.app.work.slaveAddress = 5;
        f.frame.show();
        QTest::qWait(1100);
        const QString text = f.frame.linkText();
        QVERIFY2(text.startsWith(QStringLiteral("未接続 COM1 (/dev/")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("…")), qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral("port0) 9600 8E1 RS-485 アドレス 05")),
                 qPrintable(text));
        // Measures the text in the pane's own font against its inner width, so the shortened text
        // must really fit and not be clipped at the edge.
        const QLabel* pane = f.frame.statusPanes().at(f.frame.statusPanes().size() - 2);
        QVERIFY2(pane->fontMetrics().horizontalAdvance(text) <= pane->contentsRect().width(),
                 qPrintable(QString::number(pane->contentsRect().width())));
    }
};

XRV_REGISTER_TEST(LinkStatusTest);

}  // namespace
}  // namespace xrv::xrvset

#include "link_status_test.moc"
