// The item dialogs, a run dialog and the status monitor of both programs over the TCP client
// link to the virtual switcher. XRVNET waits inside each send for its answer.
#include <QElapsedTimer>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include "catalogue/runs.h"
#include "core/send_path.h"
#include "dialogs/alarm_dialogs.h"
#include "dialogs/message_box.h"
#include "dialogs/output_pattern_dialog.h"
#include "dialogs/password_dialogs.h"
#include "dialogs/run_dialog.h"
#include "dialogs/status_dialog.h"
#include "dialogs/title_dialog.h"
#include "shown_pixels.h"
#include "tcp_switcher.h"
#include "tests/support/choose_entry.h"
#include "tests/support/qt_test_registry.h"
#include "tests/support/random_image.h"

namespace xrv::gui {
namespace {

using testing::choose;
using testing::LoggedTcpSim;
using testing::paced;
using testing::TcpSwitcherSession;

// Pairs a simulated switcher process with a TCP session in each test, works a dialog through its
// own widgets, and compares what both ends hold afterwards: the lines the switcher logged, the box
// texts and styles the notifier recorded, and the session's image and working values. The
// simulator comes first because the session needs its port, and the dialog comes last because it
// is built on the session's environment. A click under XRVNET returns with the answer already
// handled, so results can be compared at once. XRVSET answers and timed runs need the event loop,
// so those checks go through qWaitFor.
const Edition& editionOf(bool net) {
    return net ? kXrvnetEdition : kXrvsetEdition;
}

// Joins the fixed part of an XRVNET caption to the address of the simulated peer. A blank between
// the two belongs to the argument, since the password dialog's caption has none and the others do.
QString peerCaption(const char* text) {
    return QString::fromUtf8(text) + QString::fromLatin1(testing::kPeerAddress);
}

// Keeps the row order and the padding blanks, so a list holding "Make " does not match "Make".
QStringList entriesOf(const QComboBox* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->itemText(i);
    return out;
}

// Looks no further than the direct parent. A list nested deeper, or without a group box, gives an
// empty string, which fails the caption comparison instead of dereferencing null.
QString groupCaptionOf(const QWidget* list) {
    const auto* group = qobject_cast<const QGroupBox*>(list->parentWidget());
    return group ? group->title() : QString();
}

// Maps to window coordinates, so that widgets with different parents can be compared by position.
QPoint placeOf(const QWidget* w) {
    return w->mapTo(w->window(), QPoint(0, 0));
}

// The error reply's box, naming the step it answered and its item.
QString stoppedAtTitle5() {
    return QStringLiteral("Socket Command\nステップ 5（入力05）で中断しました。");
}

class DialogsOverTcpTest : public QObject {
    Q_OBJECT
  private slots:
    void outputPatternSetReachesTheSwitcherAndItsAnswerFollows_data() {
        QTest::addColumn<bool>("net");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("textFields");
        QTest::newRow("XRVSET") << false << QStringLiteral("アウトプット・パターン File Name ") << 0;
        QTest::newRow("XRVNET") << true << peerCaption("アウトプット・パターンの設定 ") << 16;
    }
    void outputPatternSetReachesTheSwitcherAndItsAnswerFollows() {
        QFETCH(bool, net);
        QFETCH(QString, caption);
        QFETCH(int, textFields);
        LoggedTcpSim sim;
        TcpSwitcherSession s(sim.port(), editionOf(net));
        QVERIFY(s.connected);
        OutputPatternDialog dialog(s.env, nullptr);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), caption);
        QCOMPARE(dialog.grid()->findChildren<QLabel*>().size(), textFields);
        QCOMPARE(dialog.progressField() != nullptr, true);
        // The edition is used without paced() here, so this reads the interval the program itself
        // runs at.
        QCOMPARE(dialog.runTimer().interval(), net ? 500 : 250);

        // Rows count from 0 in both lists: row 3 goes out as OP03, and row 32 is the first source
        // after 32 others.
        choose(dialog.patternList(), 3);
        choose(dialog.sourceList(), 32);  // SP01 on an XRV-A
        QCOMPARE(dialog.grid()->cells().at(0), QStringLiteral("out01=SP01"));
        dialog.setButton()->click();
        // XRVNET's Set returns with its answer handled; XRVSET's answer comes later.
        QCOMPARE(s.notifier.boxes.size(), std::size_t(net ? 1 : 0));
        // Already true for XRVNET, so it returns at once; for XRVSET it runs the event loop until
        // the answer raises its box.
        QVERIFY(QTest::qWaitFor([&] { return !s.notifier.boxes.empty(); }, 5000));
        QCOMPARE(s.notifier.boxes[0].style, net ? boxes::kNetNotice : boxes::kSuccess);
        QCOMPARE(s.notifier.boxes[0].text, std::string("Socket ＯＫ"));
        const QStringList lines = sim.received();
        QCOMPARE(lines.size(), 1);
        // S01 is the source just chosen for out01, and I02 is out02 as it stood before, so one
        // change sends the whole pattern.
        QVERIFY2(lines[0].startsWith("OP03S01I02"), qPrintable(lines[0]));
    }

    void titleSetAllSendsEveryInputOrStopsAtAnError_data() {
        QTest::addColumn<bool>("net");
        QTest::addColumn<int>("errorAt");  // 0: none
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("XRVNET complete") << true << 0 << QStringList();
        QTest::newRow("XRVNET error") << true << 5
                                      << QStringList{stoppedAtTitle5(), "Erro Flag"};
        QTest::newRow("XRVSET error") << false << 5 << QStringList{stoppedAtTitle5()};
    }
    void titleSetAllSendsEveryInputOrStopsAtAnError() {
        QFETCH(bool, net);
        QFETCH(int, errorAt);
        QFETCH(QStringList, texts);
        QStringList faults;
        if (errorAt > 0) faults << "--error-at" << QString("%1=E3").arg(errorAt);
        LoggedTcpSim sim(faults);
        // XRVSET does not wait for its answers: its pace leaves them time to arrive.
        TcpSwitcherSession s(sim.port(), paced(editionOf(net), net ? 5 : 100));
        QVERIFY(s.connected);
        TitleDialog dialog(s.env, nullptr);
        dialog.show();
        QCOMPARE(dialog.windowTitle(),
                 net ? peerCaption("タイトルの設定 ") : QStringLiteral("タイトル設定 File Name "));
        QCOMPARE(dialog.setAllButton()->text(), net ? QStringLiteral("全設定")
                                                    : QStringLiteral("全ch.設定"));
        if (net) QCOMPARE(dialog.grid()->findChildren<QLabel*>().size(), 16);

        dialog.setAllButton()->click();
        QVERIFY(dialog.runActive());
        QVERIFY(!dialog.okButton()->isEnabled());
        QVERIFY(QTest::qWaitFor([&] { return !dialog.runActive(); }, 20000));
        QVERIFY(dialog.okButton()->isEnabled());
        QVERIFY(dialog.closeButton()->isEnabled());
        const QStringList lines = sim.received();
        const int sent = errorAt > 0 ? errorAt : 32;
        QCOMPARE(lines.size(), sent);
        QVERIFY(lines.last().startsWith("CT" + QString::number(sent).rightJustified(2, '0')));
        QCOMPARE(dialog.progressField()->text(),
                 errorAt > 0 ? QString::number(errorAt) : QStringLiteral("  "));
        QStringList shown;
        for (const auto& box : s.notifier.boxes) shown << QString::fromStdString(box.text);
        QCOMPARE(shown, texts);
        if (errorAt > 0 && net) QCOMPARE(s.notifier.boxes.back().style, boxes::kNetError);
    }

    void alarmSettingsShowXrvnetsTextsAndSetReachesTheSwitcher() {
        LoggedTcpSim sim;
        TcpSwitcherSession s(sim.port(), kXrvnetEdition);
        QVERIFY(s.connected);
        using Item = AlarmSettingsDialog::Item;
        AlarmSettingsDialog dialog(s.env, nullptr);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), peerCaption("アラームの設定 "));
        QVERIFY(!dialog.slaveList());
        QCOMPARE(groupCaptionOf(dialog.list(Item::Polarity)), QStringLiteral("Input polarity"));
        QCOMPARE(groupCaptionOf(dialog.list(Item::Duration)), QStringLiteral("Duration time"));
        QCOMPARE(groupCaptionOf(dialog.list(Item::Buzzer)), QStringLiteral("Buzzer out"));
        QCOMPARE(groupCaptionOf(dialog.list(Item::Return)), QStringLiteral("Alarm return"));
        // The padding differs from list to list and is part of the expected text: "Make " has its
        // blank behind, " ON" has it in front.
        QCOMPARE(entriesOf(dialog.list(Item::Polarity)), (QStringList{"Make ", "Break"}));
        QCOMPARE(entriesOf(dialog.list(Item::Display)), (QStringList{"OFF", " ON"}));
        QCOMPARE(dialog.list(Item::Duration)->itemText(0), QStringLiteral("01"));
        QCOMPARE(dialog.list(Item::Duration)->currentText(), QStringLiteral("10"));

        choose(dialog.list(Item::Polarity), 1);
        dialog.itemSetButton(Item::Polarity)->click();
        // Row 0 reads "01", so row 98 stands for 99 and goes out as ADT99.
        choose(dialog.list(Item::Duration), 98);
        dialog.itemSetButton(Item::Duration)->click();
        QCOMPARE(sim.received(), (QStringList{"AIPB", "ADT99"}));
        QCOMPARE(s.notifier.texts(), (std::vector<std::string>{"Socket ＯＫ", "Socket ＯＫ"}));
        // Two Sets leave the value at 1, so it marks that something changed and does not count the
        // changes.
        QCOMPARE(s.work.modified, 1);
    }

    void passwordDialogShowsXrvnetsTextsAndTheNumberReadsBack() {
        LoggedTcpSim sim;
        TcpSwitcherSession s(sim.port(), kXrvnetEdition);
        QVERIFY(s.connected);
        {
            // The block destroys the dialog before the image is overwritten below, so the
            // read-back is tested on the session alone.
            PasswordDialog dialog(s.env, nullptr);
            dialog.show();
            QCOMPARE(dialog.windowTitle(), peerCaption("パスワードの設定"));
            QVERIFY(!dialog.slaveList());
            QCOMPARE(entriesOf(dialog.operationList()), (QStringList{"OFF", "ON "}));
            QCOMPARE(entriesOf(dialog.menuList()), (QStringList{"OFF", "ON "}));
            choose(dialog.operationList(), 1);
            dialog.operationSetButton()->click();
            dialog.numberField()->setFocus();
            // With everything selected, the typed digits replace what the field held instead of
            // being added to it.
            dialog.numberField()->selectAll();
            QTest::keyClicks(dialog.numberField(), QStringLiteral("004711"));
            dialog.numberSetButton()->click();
        }
        // The switcher's log masks the number.
        QCOMPARE(sim.received(), (QStringList{"POON", "PN******"}));
        QCOMPARE(s.notifier.texts(), (std::vector<std::string>{"Socket ＯＫ", "Socket ＯＫ"}));
        // Plants values that differ from the ones just sent, so the comparisons below can succeed
        // only if the two replies were written into the image.
        s.image.passwordNumber = "730526";
        s.image.operationLock = 0;
        // No event loop runs between these requests and the comparisons: XRVNET's sendLine comes
        // back with the reply already applied.
        sendLine(s.session, "RPN\r\n");
        sendLine(s.session, "RPO\r\n");
        QCOMPARE(s.image.passwordNumber, std::string("004711"));
        QCOMPARE(s.image.operationLock, 1);
    }

    // Every step goes out once and in order although the switcher answers slower than the
    // run's pace: a tick never starts while the send of the one before waits.
    void sendAllCompletesAtTheSwitchersPaceWithEveryStepOnce() {
        // Answers are delayed by 3 while the run ticks at 1, so ticks fall due while a send is
        // still waiting.
        LoggedTcpSim sim({"--delay", "3"});
        TcpSwitcherSession s(sim.port(), paced(kXrvnetEdition, 1));
        QVERIFY(s.connected);
        s.image = testing::randomImage(0, 31);
        AllItemsDialog dialog(s.env, nullptr);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), peerCaption("全項目の設定 "));
        // The dialog has to be wide enough for its caption, which the peer address makes longer.
        QVERIFY(dialog.width() >= titleBarWidth(dialog, dialog.windowTitle()));
        QCOMPARE(dialog.startButton()->text(), QStringLiteral("全項目設定"));
        QCOMPARE(dialog.closeButton()->text(), QStringLiteral("閉じる"));
        QVERIFY(placeOf(dialog.stepBox()).x() > placeOf(dialog.startButton()).x());
        QVERIFY(!dialog.note());

        QStringList expected;
        // Builds the expected log from the same step function and image. A step that yields no
        // command adds no line, and chopped(2) takes off the CR LF, which the log does not hold.
        for (int step = 1; step <= allItemsStepCount(32); ++step) {
            const Encoded command = allItemsCommand(s.image, s.edition, step);
            if (command) expected << QString::fromStdString(*command.line).chopped(2);
        }
        // The switcher's log masks the number.
        expected.replaceInStrings(QRegularExpression("^PN.*"), QStringLiteral("PN******"));
        dialog.startButton()->click();
        // A completed run closes its dialog by itself, so the dialog disappearing is the sign of
        // success.
        QVERIFY(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 30000));
        QCOMPARE(s.work.setAllCounter, 0);
        QCOMPARE(sim.received(), expected);
        // The random image may hold patterns that are refused, so boxes are allowed as long as
        // they are warnings; an error style would mean a failed send.
        for (const auto& box : s.notifier.boxes) QCOMPARE(box.style, boxes::kNetWarning);
    }

    void sendAllStopsAtTheTickAfterAnErrorReply() {
        LoggedTcpSim sim({"--error-at", "70=E3"});
        TcpSwitcherSession s(sim.port(), paced(kXrvnetEdition, 5));
        QVERIFY(s.connected);
        for (auto& pattern : s.image.sequencePatterns) pattern.fill(3);  // nothing refused
        AllItemsDialog dialog(s.env, nullptr);
        dialog.show();
        dialog.startButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !dialog.run().running(); }, 15000));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.stepBox()->text(), QStringLiteral("70"));
        QCOMPARE(dialog.progressBar()->value(), 70);
        QVERIFY(dialog.closeButton()->isEnabled());
        QCOMPARE(s.notifier.texts(),
                 std::vector<std::string>{"Socket Command\nステップ 70（メモリ・パターン06）で中断しました。"});
        const QStringList lines = sim.received();
        QCOMPARE(lines.size(), 70);
        QVERIFY(lines.last().startsWith("OP06"));
        dialog.closeButton()->click();
        QVERIFY(!dialog.isVisible());
    }

    void monitorShowsTheRoutingAndStopsAtAnErrorWithoutAFurtherPoll() {
        LoggedTcpSim sim({"--error-at", "6=E2"});
        TcpSwitcherSession s(sim.port(), paced(kXrvnetEdition, 20));
        QVERIFY(s.connected);
        sendLine(s.session, "OSI05I02I03I04I05I06I07I08I09I10I11I12I13I14I15I16\r\n");
        StatusDialog dialog(s.env, nullptr);
        QCOMPARE(dialog.windowTitle(), peerCaption("入出力の状態 "));
        // XRVNET draws on the dialog itself, in no frame.
        QCOMPARE(dialog.view()->pos(), QPoint(0, 0));
        QVERIFY(dialog.findChildren<QFrame*>().isEmpty());
        QVERIFY(dialog.startPolling());
        dialog.show();
        QVERIFY(QTest::qWaitFor([&] { return !dialog.pollTimer().isActive(); }, 5000));
        const QImage shown = testing::shownImage(dialog.view());
        QCOMPARE(testing::squareColour(shown, 0, 4), testing::kYellow);
        QCOMPARE(testing::squareColour(shown, 0, 0), testing::kBlue);
        QCOMPARE(testing::squareColour(shown, 15, 15), testing::kYellow);
        // Red headings, black numbers.
        QVERIFY(testing::redPixels(shown, QRect(192, 0, 32, 16)) > 10);
        QCOMPARE(testing::redPixels(shown, QRect(32, 16, 512, 16)), 0);
        // Time for about five more ticks at a pace of 20 ms, so a poll sent after the stop would
        // show up in the log.
        QTest::qWait(100);
        // Line 6 was the fifth poll; XRVNET sends nothing at the tick that stops.
        const QStringList lines = sim.received();
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines.mid(1), (QStringList{"ROS", "ROCD", "ROS", "ROCD", "ROS"}));
        // The first box answers the OS line sent before the dialog was built; the polls that
        // succeed raise none.
        QCOMPARE(s.notifier.texts(), (std::vector<std::string>{"Socket ＯＫ", "Socket Over run"}));
        QVERIFY(dialog.isVisible());
    }

    // The wait blocks on the socket alone: no timer of the program runs meanwhile.
    void aSilentSwitcherEndsTheSendWithinItsBound() {
        LoggedTcpSim sim({"--silent-at", "1"});
        TcpSwitcherSession s(sim.port(), kXrvnetEdition);
        QVERIFY(s.connected);
        OutputPatternDialog dialog(s.env, nullptr);
        dialog.show();
        int ticks = 0;
        QTimer clock;
        // If the send ran an event loop while it waited, a 10 ms timer would fire some 300 times
        // in three seconds. The count is read before control returns to an event loop, so it must
        // still be 0.
        connect(&clock, &QTimer::timeout, this, [&] { ++ticks; });
        clock.start(10);
        QElapsedTimer elapsed;
        elapsed.start();
        dialog.setButton()->click();
        const qint64 took = elapsed.elapsed();
        QCOMPARE(ticks, 0);
        QVERIFY2(took >= 2900 && took < 4000, qPrintable(QString::number(took)));
        QCOMPARE(s.notifier.texts(), std::vector<std::string>{"Answer が､きません"});
        QCOMPARE(s.notifier.boxes[0].style, boxes::kNetWarning);

        dialog.recallButton()->click();
        QCOMPARE(s.notifier.texts().back(), std::string("Socket ＯＫ"));
        QCOMPARE(sim.received().size(), 2);
        QCOMPARE(s.work.tcpConnected, 1);
    }

    // A receive of nothing: the peer has gone, and the link is closed as its close event would.
    void aSwitcherThatHangsUpDuringTheWaitClosesTheLink() {
        LoggedTcpSim sim({"--hangup-at", "2"});
        TcpSwitcherSession s(sim.port(), kXrvnetEdition);
        QVERIFY(s.connected);
        PasswordDialog dialog(s.env, nullptr);
        dialog.show();
        dialog.menuSetButton()->click();
        QElapsedTimer elapsed;
        elapsed.start();
        dialog.operationSetButton()->click();
        // Well under the wait of about three seconds that silence takes, so the hang-up itself
        // must have ended the send.
        QVERIFY(elapsed.elapsed() < 2000);
        QCOMPARE(s.notifier.texts(), (std::vector<std::string>{"Socket ＯＫ", "Socket 切断"}));
        QCOMPARE(s.work.tcpConnected, 0);
        QVERIFY(!s.client.connected());
        // With the link closed this Set raises the not-connected box and sends nothing, so the log
        // still holds two lines.
        dialog.menuSetButton()->click();
        QCOMPARE(s.notifier.texts().back(), std::string("Socket が接続されていません"));
        QCOMPARE(sim.received(), (QStringList{"PMOF", "POOF"}));
    }
};

XRV_REGISTER_TEST(DialogsOverTcpTest);

}  // namespace
}  // namespace xrv::gui

#include "dialogs_over_tcp_test.moc"
