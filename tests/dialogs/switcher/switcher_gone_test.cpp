// A switcher that goes away, falls silent or answers late, and a peer that floods: what the
// run dialogs, the status monitor and the boxes do, against the virtual switcher.
#include <QMainWindow>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "catalogue/patterns.h"
#include "catalogue/runs.h"
#include "core/send_path.h"
#include "dialogs/gui_notifier.h"
#include "dialogs/run_dialog.h"
#include "dialogs/server_dialog.h"
#include "dialogs/status_dialog.h"
#include "box_watcher.h"
#include "links/tcp_server_link.h"
#include "tcp_switcher.h"
#include "tests/support/qt_test_registry.h"
#include "tests/xrvset/logged_pty_sim.h"
#include "tests/xrvset/switcher_session.h"

namespace xrv::gui {
namespace {

using testing::LoggedTcpSim;
using testing::paced;
using testing::TcpSwitcherSession;

// Turns the "net" column of the data tables into an edition. It returns a reference to the shared
// constant, so a test that needs other timings takes a copy through quick() or paced().
const Edition& editionOf(bool net) {
    return net ? kXrvnetEdition : kXrvsetEdition;
}

// An edition whose runs go at `intervalMs` and whose answer wait ends after `waitMs`.
Edition quick(bool net, int intervalMs, int waitMs = 300) {
    // The copy is the test's own, so changing the answer wait here leaves the shared edition
    // constants as they are for the other tests.
    Edition e = paced(editionOf(net), intervalMs);
    e.answerWaitMs = waitMs;
    return e;
}

// "--silent-at" for every line from `first` on, so that the switcher never answers again.
QStringList silentFrom(int first) {
    // One flag and one number for each line up to 230. From 15 that makes 216 pairs, or 432
    // arguments. A run that sent more than 230 lines would get answers again after that.
    QStringList args;
    for (int line = first; line <= 230; ++line) args << "--silent-at" << QString::number(line);
    return args;
}

// Starts with a line break because it is appended to the text that gives the reason. The 15 has to
// agree with the "15" in the faults of the tests that use it, as the step and the pattern number
// are both spelled out here.
const std::string kStoppedAt15 = "\nステップ 15（シーケンス・パターン15）で中断しました。";

// Lets the flood test build a ServerDialog, which wants a store, without any setting being written
// anywhere.
class NoStore : public SettingsStore {
  public:
    void writeInt(std::string_view, int) override {}
    void writeText(std::string_view, std::string_view) override {}
};

// The tests share a pattern: start a virtual switcher with a fault at a known line, start a run or
// the monitor, wait for it to stop, then wait a little longer so that a surplus box or line would
// show. The notifier's texts are compared as whole lists, which checks the wording and the number
// of boxes at once.
class SwitcherGoneTest : public QObject {
    Q_OBJECT
  private slots:
    void sendAllWhoseSwitcherGoesStaysOpenWithOneBox_data() {
        QTest::addColumn<bool>("net");
        QTest::addColumn<QStringList>("fault");
        QTest::addColumn<QString>("text");
        QTest::newRow("XRVSET hang-up") << false << QStringList{"--hangup-at", "15"}
                                        << QStringLiteral("Socket 切断 OK");
        QTest::newRow("XRVNET hang-up") << true << QStringList{"--hangup-at", "15"}
                                        << QStringLiteral("Socket 切断");
        // Silence is noticed in two ways: XRVSET goes by the reply watchdog that the test ticks,
        // XRVNET by its answer wait of 300 ms. Hence the different texts for the same fault.
        QTest::newRow("XRVSET silence") << false << silentFrom(15) << QStringLiteral("No Connect");
        QTest::newRow("XRVNET silence") << true << silentFrom(15)
                                        << QStringLiteral("Answer が､きません");
    }
    void sendAllWhoseSwitcherGoesStaysOpenWithOneBox() {
        QFETCH(bool, net);
        QFETCH(QStringList, fault);
        QFETCH(QString, text);
        LoggedTcpSim sim(fault);
        TcpSwitcherSession s(sim.port(), quick(net, 20));
        QVERIFY(s.connected);
        for (auto& pattern : s.image.sequencePatterns) pattern.fill(3);  // nothing refused
        // XRVSET's reply watchdog, at a quicker pace than the frame's.
        QTimer watchdog;
        // Nothing else in this test ticks the watchdog, so without this timer the XRVSET silence
        // row would have nothing to end its run. The timer is declared after the session it uses
        // and so is destroyed before it.
        connect(&watchdog, &QTimer::timeout, this, [&] { replyWatchdogTick(s.session); });
        watchdog.start(20);
        AllItemsDialog dialog(s.env, nullptr);
        dialog.show();
        dialog.startButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !dialog.run().running(); }, 15000));
        // Time for some fifteen further ticks of the run and the watchdog. If either were still
        // going, a second box would appear and the comparison below would fail.
        QTest::qWait(300);
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.closeButton()->isEnabled());
        const std::vector<std::string> shown = s.notifier.texts();
        QVERIFY2(shown == std::vector<std::string>{text.toStdString() + kStoppedAt15},
                 shown.empty() ? "no box" : shown.front().c_str());
        QVERIFY(sim.received().size() >= 15);
        if (net) QCOMPARE(sim.received().size(), 15);
        dialog.closeButton()->click();
        QVERIFY(!dialog.isVisible());
    }

    // Server mode: the unit the send-all goes to hangs up; the server keeps its other units.
    void serverSendAllToAUnitThatGoesStopsOnce() {
        // The session is put together by hand because TcpSwitcherSession connects as a client,
        // while here the program listens. The reset comes before the patterns, interface and port
        // are set, so that it cannot undo them.
        SettingsImage image;
        WorkingValues work;
        testing::RecordingNotifier notifier;
        ActiveLink link;
        const Edition edition = quick(true, 5);
        Session session(image, work, edition, notifier, link);
        installReplyRoutes(session);
        resetToDefaults(image, work, edition, kFactoryPassword);
        for (auto& pattern : image.sequencePatterns) pattern.fill(3);
        work.interfaceKind = kInterfaceTcp;
        work.tcpPort = "0";
        TcpServerLink server(session);
        link.attachServer(&server);
        link.setTcpMode(ActiveLink::TcpMode::Server);
        {
            // Listening on port 0 lets the system pick a free port. The inner scope closes the
            // probe before startServer() binds the same number, which replaces the "0" set above.
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            work.tcpPort = std::to_string(probe.serverPort());
        }
        QVERIFY(server.startServer());
        const QString address = QStringLiteral("127.0.0.1:%1").arg(server.serverPort());
        testing::SimProcess unit({"--dial", address, "--hangup-at", "15"});
        QVERIFY(QTest::qWaitFor([&] { return server.peerConnected(); }, 5000));
        // The server can hold several units, so the one that has just connected is chosen as the
        // destination before the send-all starts.
        QVERIFY(server.choosePeerAtRow(0));
        DialogEnv env{session, {}, [&] { return server.destinationAddress().toStdString(); }};
        AllItemsDialog dialog(env, nullptr);
        dialog.show();
        dialog.startButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !dialog.run().running(); }, 15000));
        QTest::qWait(100);
        QCOMPARE(notifier.texts(), std::vector<std::string>{"Socket 切断" + kStoppedAt15});
        QVERIFY(dialog.closeButton()->isEnabled());
        QVERIFY(dialog.isVisible());
        QVERIFY(server.listening());
    }

    // The switcher hangs up at its fourth line, and exactly four lines may arrive. The box carries
    // no step sentence, unlike that of a send-all, since polling has no steps to name.
    void monitorWhoseDestinationGoesStopsWithOneBoxAndClosesAtOnce() {
        LoggedTcpSim sim({"--hangup-at", "4"});
        TcpSwitcherSession s(sim.port(), quick(true, 20));
        QVERIFY(s.connected);
        StatusDialog dialog(s.env, nullptr);
        QVERIFY(dialog.startPolling());
        dialog.show();
        QVERIFY(QTest::qWaitFor([&] { return !dialog.pollTimer().isActive(); }, 5000));
        QTest::qWait(200);
        QCOMPARE(s.notifier.texts(), std::vector<std::string>{"Socket 切断"});
        QCOMPARE(sim.received().size(), 4);
        // The limit of 100 ms lies well below the answer wait of 300 ms, so a close that first sat
        // out a wait for the lost switcher would fail here.
        QElapsedTimer closing;
        closing.start();
        dialog.reject();
        QVERIFY(!dialog.isVisible());
        QVERIFY(closing.elapsed() < 100);
    }

    // The run's own warning holds the run: nothing goes to the switcher while it is open.
    void anAllSkipWarningHoldsTheSendAllUntilDismissed() {
        LoggedTcpSim sim;
        TcpSwitcherSession s(sim.port(), quick(false, 10));
        QVERIFY(s.connected);
        for (auto& pattern : s.image.sequencePatterns) pattern.fill(3);
        // Zero is SKIP, so index 4, which the texts call pattern 05, is skipped at every input
        // while the other patterns hold a valid 3.
        s.image.sequencePatterns[4].fill(0);
        AllItemsDialog dialog(s.env, nullptr);
        dialog.show();
        // Starts at -1, a value the callback cannot produce, so the comparison with 0 also fails
        // if the warning never came up and nothing was measured.
        qsizetype receivedUnderWarning = -1;
        s.notifier.whileShown = [&] {
            const qsizetype before = sim.received().size();
            QTest::qWait(200);  // twenty of the run's ticks
            receivedUnderWarning = sim.received().size() - before;
        };
        dialog.startButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return dialog.closeButton()->isEnabled(); }, 15000));
        QCOMPARE(receivedUnderWarning, qsizetype{0});
        // Pattern 5 was not sent, so the run is no finished one: it says so and stays open.
        QVERIFY(dialog.isVisible());
        QCOMPARE(s.notifier.texts(),
                 (std::vector<std::string>{std::string(kAllSkipText) + "\nシーケンス・パターン05",
                                           std::string(kNotCarriedOutText) + "\n\n" +
                                               std::string(kAllSkipText) +
                                               "\nシーケンス・パターン05"}));
        // One line fewer than the full count for 32 inputs, because pattern 05 is left out. The
        // wait allows for lines that reach the switcher's log after the run has ended.
        QVERIFY(QTest::qWaitFor(
            [&] { return sim.received().size() == allItemsStepCount(32) - 1; }, 5000));
    }

    // A late answer and a line of another item that come in one receive with the answer: the
    // wait takes only the reply of its own item, and the other line is unrequested data.
    void aLateReadBackReplyIsNeverTheAnswerOfTheNextRequest() {
        LoggedTcpSim sim({"--coalesce-at", "3"});
        TcpSwitcherSession s(sim.port(), quick(true, 20, 300));
        QVERIFY(s.connected);
        s.client.setUnrequestedDataShown(true);
        // 64 digits are two for each of 32 inputs, so the switcher's pattern 1 holds 11 throughout
        // and its pattern 2 holds 22.
        sendLine(s.session, "SP01" + std::string(64, '1') + "\r\n");
        sendLine(s.session, "SP02" + std::string(64, '2') + "\r\n");
        // With the image's patterns cleared, a value other than 0 can only have come from a reply.
        // The boxes are cleared too, so that the list below holds only what the two requests
        // raise.
        s.image.sequencePatterns[0].fill(0);
        s.image.sequencePatterns[1].fill(0);
        s.notifier.boxes.clear();
        sendLine(s.session, "RSP01\r\n");  // held back by the switcher: no answer in time
        sendLine(s.session, "RSP02\r\n");  // both replies come in its wait
        // The late SP01 reply must not reach the image, so the place stays 0. It shows up only as
        // the "Socket コマンド" box, while RSP02 gets its 22.
        QCOMPARE(s.image.sequencePatterns[0][0], 0);
        QCOMPARE(s.image.sequencePatterns[1][0], 22);
        QCOMPARE(s.notifier.texts(),
                 (std::vector<std::string>{"Answer が､きません", "Socket コマンド"}));
    }

    // A peer that floods the program: the boxes are as many as their different texts.
    void aFloodingPeerRaisesOneBoxPerText_data() {
        QTest::addColumn<bool>("net");
        QTest::newRow("XRVSET client, GO lines") << false;
        QTest::newRow("XRVNET server, garbage") << true;
    }
    void aFloodingPeerRaisesOneBoxPerText() {
        QFETCH(bool, net);
        QMainWindow main;
        // The real notifier is used here, not the recording one, because the test is about boxes
        // that open and queue. The watcher notes the boxes seen.
        GuiNotifier notifier(net ? "XRVNET" : "XRVSET");
        notifier.setMainWindow(&main);
        testing::BoxWatcher watcher;
        SettingsImage image;
        WorkingValues work;
        ActiveLink link;
        Session session(image, work, editionOf(net), notifier, link);
        installReplyRoutes(session);
        resetToDefaults(image, work, editionOf(net), kFactoryPassword);
        work.interfaceKind = kInterfaceTcp;
        QTcpServer peerSide;
        // Needed in both rows. The client row connects to this server and is flooded from its
        // side. The server row only borrows its port number and closes it before the program's own
        // server starts there.
        QVERIFY(peerSide.listen(QHostAddress::LocalHost, 0));
        TcpClientLink client(session);
        TcpServerLink server(session);
        std::unique_ptr<QTcpSocket> own;
        QTcpSocket* peer = nullptr;
        std::unique_ptr<ServerDialog> dialog;
        NoStore store;
        if (net) {
            link.attachServer(&server);
            link.setTcpMode(ActiveLink::TcpMode::Server);
            work.tcpPort = std::to_string(peerSide.serverPort());
            peerSide.close();
            QVERIFY(server.startServer());
            dialog = std::make_unique<ServerDialog>(session, kXrvnetLinkDialogs, store, server,
                                                    nullptr);
            dialog->show();
            own = std::make_unique<QTcpSocket>();
            own->connectToHost(QHostAddress::LocalHost, server.serverPort());
            QVERIFY(QTest::qWaitFor([&] { return server.peerConnected(); }, 5000));
            peer = own.get();
        } else {
            link.attachClient(&client);
            work.tcpPort = std::to_string(peerSide.serverPort());
            client.connectHost(QStringLiteral("127.0.0.1"));
            QVERIFY(QTest::qWaitFor([&] { return peerSide.hasPendingConnections(); }, 5000));
            peer = peerSide.nextPendingConnection();
            QVERIFY(QTest::qWaitFor([&] { return work.tcpConnected == 1; }, 5000));
        }
        // About a megabyte either way: 1,048,576 bytes without a single line end for the server,
        // or 250,000 GO lines of 4 bytes, which is 1,000,000 bytes, for the client.
        const QByteArray flood = net ? QByteArray(1 << 20, 'Z') : QByteArray("GO\r\n").repeated(250000);
        peer->write(flood);
        std::size_t mostWaiting = 0;
        QElapsedTimer elapsed;
        elapsed.start();
        // The queue may grow and shrink again, so its length is sampled about every 5 ms and the
        // peak is kept. A look at the end alone could miss a pile-up.
        while (elapsed.elapsed() < 1500) {
            QTest::qWait(5);
            mostWaiting = std::max(mostWaiting, notifier.waiting());
        }
        QVERIFY2(mostWaiting <= 2, qPrintable(QString::number(mostWaiting)));
        QVERIFY2(watcher.seen.size() < 50, qPrintable(QString::number(watcher.seen.size())));
        // Garbage without a line end never completes a line, so the buffer has to stay below its
        // capacity even when far more has arrived.
        QVERIFY(session.tcpLines.buffered() < session.tcpLines.capacity());
        if (dialog) dialog->close();
    }
    // A fixed-pace send-all whose switcher leaves one command unanswered, over a
    // pseudo-terminal and over TCP: the later answers keep the watchdog quiet, so only the
    // count can tell.
    void aSendAllWithAnAnswerMissingStaysOpenSayingSo_data() {
        QTest::addColumn<bool>("net");
        QTest::addColumn<bool>("tcp");
        QTest::addColumn<QString>("box");
        // One silent line gives a count of one. Three rows share this text because their runs go
        // on to the end and only then find that an answer is missing.
        const QString count = QStringLiteral("応答のないコマンドがありました（1件）。");
        QTest::newRow("XRVSET pty") << false << false << count;
        QTest::newRow("XRVNET pty") << true << false << count;
        QTest::newRow("XRVSET TCP") << false << true << count;
        // XRVNET's answer wait knows the step it waited for.
        QTest::newRow("XRVNET TCP") << true << true
                                    << QStringLiteral("Answer が､きません\nステップ 5（シーケンス・パターン05）で中断しました。");
    }
    void aSendAllWithAnAnswerMissingStaysOpenSayingSo() {
        QFETCH(bool, net);
        QFETCH(bool, tcp);
        QFETCH(QString, box);
        const Edition edition = testing::paced(net ? kXrvnetEdition : kXrvsetEdition, 10);
        const QStringList fault{"--silent-at", "5"};
        // The owners stand in this order so that the sessions, declared last, are destroyed before
        // the virtual switchers they talk to. Only one pair is filled, and the raw pointers below
        // refer into it, so the rest of the test need not know the transport.
        std::unique_ptr<testing::LoggedPtySim> pty;
        std::unique_ptr<testing::LoggedTcpSim> sim;
        std::unique_ptr<testing::SwitcherSession> serial;
        std::unique_ptr<testing::TcpSwitcherSession> client;
        Session* session = nullptr;
        DialogEnv* env = nullptr;
        testing::RecordingNotifier* notifier = nullptr;
        if (tcp) {
            sim = std::make_unique<testing::LoggedTcpSim>(fault);
            client = std::make_unique<testing::TcpSwitcherSession>(sim->port(), edition);
            QVERIFY(client->connected);
            session = &client->session;
            env = &client->env;
            notifier = &client->notifier;
        } else {
            // The virtual switcher comes first because the session opens the device name that it
            // reports.
            pty = std::make_unique<testing::LoggedPtySim>(fault);
            serial = std::make_unique<testing::SwitcherSession>(pty->device(), 0, edition);
            session = &serial->session;
            env = &serial->env;
            notifier = &serial->notifier;
        }
        for (auto& pattern : session->image.sequencePatterns) pattern.fill(3);  // nothing refused
        AllItemsDialog dialog(*env, nullptr);
        dialog.show();
        dialog.startButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !dialog.run().running(); }, 20000));
        QTest::qWait(50);
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.closeButton()->isEnabled());
        QCOMPARE(notifier->texts(), std::vector<std::string>{box.toStdString()});
    }
    void aVanishedSerialDeviceEndsTheRunAtOnceWithItsOwnBox_data() {
        QTest::addColumn<bool>("fast");
        QTest::newRow("fixed pace") << false;
        QTest::newRow("高速") << true;
    }
    // The other end of the pseudo-terminal goes away mid-run: the device's failure, at once,
    // and nothing more is sent into it.
    void aVanishedSerialDeviceEndsTheRunAtOnceWithItsOwnBox() {
        QFETCH(bool, fast);
        testing::SimProcess sim({"--pty"});
        QVERIFY(sim.ready());
        testing::SwitcherSession s(sim.device(), 0, testing::paced(kXrvsetEdition, 20));
        for (auto& pattern : s.image.sequencePatterns) pattern.fill(3);
        AllItemsDialog dialog(s.env, nullptr);
        dialog.show();
        dialog.fastBox()->setChecked(fast);
        dialog.startButton()->click();
        // Waiting for step 20 makes sure that the run is well under way when the device vanishes,
        // at the fixed pace and with 高速 alike.
        QVERIFY(QTest::qWaitFor([&] { return dialog.run().lastStep() >= 20; }, 10000));
        sim.process().kill();
        QElapsedTimer clock;
        clock.start();
        QVERIFY(QTest::qWaitFor([&] { return !dialog.run().running(); }, 10000));
        // The 10 s above only keep the test from hanging. This is the real limit: the failure
        // itself has to end the run, not some long timeout.
        QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
        // The 200 ms that follow would be ten ticks of the fixed 20 ms pace, so a run still
        // sending into the dead device would have moved past this step.
        const int stoppedAt = dialog.run().lastStep();
        QTest::qWait(200);
        QCOMPARE(dialog.run().lastStep(), stoppedAt);
        QVERIFY(!s.serial.isOpen());
        const std::vector<std::string> texts = s.notifier.texts();
        QCOMPARE(texts.size(), std::size_t{1});
        // Only the first line of the text is fixed here. The step sentence is looked for
        // separately, as the step reached differs from run to run.
        QVERIFY2(texts[0].starts_with("Miss! File Open\n"), texts[0].c_str());
        QVERIFY2(QString::fromStdString(texts[0]).contains("で中断しました。"), texts[0].c_str());

        // No run starts on the dead port: the device's failure is told again, nothing is sent.
        dialog.startButton()->click();
        // The second box names the device's failure but has no step sentence, which shows that the
        // start was turned down before any step and not broken off later.
        QTest::qWait(100);
        QVERIFY(!dialog.run().running());
        QCOMPARE(s.notifier.texts().size(), std::size_t{2});
        QVERIFY(s.notifier.texts()[1].starts_with("Miss! File Open\n"));
        QVERIFY(!QString::fromStdString(s.notifier.texts()[1]).contains("で中断しました。"));
    }
};

XRV_REGISTER_TEST(SwitcherGoneTest);

}  // namespace
}  // namespace xrv::gui

#include "switcher_gone_test.moc"
