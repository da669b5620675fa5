/*
 * Clicks, presses keys and measures times on the send-all and read-back dialogs against a recorded
 * link, with no device. A RunKind column lets one test body serve both, through makeDialog and the
 * accessors of RunDialog. The fixture's link keeps the lines sent, and its working values hold
 * setAllCounter, which has to be 0 again once a run is over. With answerRunLines the reply comes
 * back from inside the write of a run's line and the finished run closes its dialog; without it
 * the dialog stays open at the end. Fixture, environment and dialog are declared in that order, so
 * that they go in reverse.
 */
#include <QElapsedTimer>
#include <QMap>
#include <QTest>
#include <memory>

#include "dialogs/run_dialog.h"
#include "session_fixture.h"
#include "tests/support/qt_test_registry.h"

namespace xrv::gui {
namespace {

using testing::SessionFixture;

enum class RunKind { AllItems, ReadBack };

// Works on a copy, so the shared edition constants stay as they are. At 1 ms a step a run takes a
// fraction of the time it needs at 300 ms, where 180 steps last 54 seconds.
Edition fastEdition(const Edition& base = kXrvsetEdition) {
    Edition e = base;
    e.allItemsMs = 1;
    e.readBackMs = 1;
    return e;
}

std::unique_ptr<RunDialog> makeDialog(RunKind kind, DialogEnv& env) {
    if (kind == RunKind::AllItems) return std::make_unique<AllItemsDialog>(env, nullptr);
    return std::make_unique<ReadBackDialog>(env, nullptr);
}

void addKinds() {
    QTest::addColumn<RunKind>("kind");
    QTest::newRow("send-all") << RunKind::AllItems;
    QTest::newRow("read-back") << RunKind::ReadBack;
}

// In window coordinates, so that widgets with different parents can be compared; pos() would be
// relative to the parent.
QPoint placeOf(const QWidget* w) {
    return w->mapTo(w->window(), QPoint(0, 0));
}

class RunDialogsTest : public QObject {
    Q_OBJECT
  private slots:
    void showsItsControls_data() {
        QTest::addColumn<RunKind>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("note");
        QTest::addColumn<int>("steps");
        QTest::newRow("send-all") << RunKind::AllItems << "全項目の設定"
                                  << "設定" << QString() << 180;
        QTest::newRow("read-back") << RunKind::ReadBack << "設定項目の読み込み"
                                   << "読み込み"
                                   << "メインテナンス以外で読み込みを行なわないでください。" << 182;
    }
    void showsItsControls() {
        QFETCH(RunKind, kind);
        QFETCH(QString, title);
        QFETCH(QString, start);
        QFETCH(QString, note);
        QFETCH(int, steps);
        SessionFixture f;
        f.work.filePath = "/tmp/a.dat";  // not part of these captions
        DialogEnv env{f.session, {}, {}};
        const auto dialog = makeDialog(kind, env);
        dialog->show();
        QCOMPARE(dialog->windowTitle(), title);
        QCOMPARE(dialog->startButton()->text(), start);
        QCOMPARE(dialog->closeButton()->text(), QStringLiteral("CLOSE"));
        QVERIFY(dialog->stepBox()->isReadOnly());
        QVERIFY(dialog->stepBox()->text().isEmpty());
        QVERIFY(placeOf(dialog->stepBox()).x() < placeOf(dialog->startButton()).x());
        QVERIFY(placeOf(dialog->progressBar()).y() > placeOf(dialog->startButton()).y());
        QCOMPARE(dialog->progressBar()->maximum(), steps);
        QCOMPARE(dialog->progressBar()->value(), 0);
        QCOMPARE(dialog->runTimer().interval(), 300);
        if (note.isEmpty()) {
            // An empty note in the table means there is no label at all, so note() is null and
            // must not be followed.
            QVERIFY(!dialog->note());
        } else {
            QCOMPARE(dialog->note()->text(), note);
            QVERIFY(placeOf(dialog->note()).y() > placeOf(dialog->progressBar()).y());
        }
    }

    // A dialog open when its destination goes stops naming it.
    void captionFollowsTheDestination() {
        SessionFixture f(kXrvnetEdition);
        std::string peer = "192.0.2.7";
        DialogEnv env{f.session, {}, [&peer] { return peer; }};
        AllItemsDialog dialog(env, nullptr);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("全項目の設定 192.0.2.7"));
        // No signal goes with this change: the dialog has to ask the callback again by itself, and
        // an empty answer drops the space before the address as well.
        peer.clear();
        QVERIFY(QTest::qWaitFor([&] { return dialog.windowTitle() == QStringLiteral("全項目の設定"); },
                                2000));
    }

    // "中止" is there only while the run is; it ends the run where it is and nothing more goes.
    void stopEndsTheRunWhereItIs_data() { addKinds(); }
    void stopEndsTheRunWhereItIs() {
        QFETCH(RunKind, kind);
        const Edition edition = fastEdition();
        SessionFixture f(edition);
        DialogEnv env{f.session, {}, {}};
        const auto dialog = makeDialog(kind, env);
        dialog->show();
        QVERIFY(!dialog->stopButton()->isEnabled());
        dialog->startButton()->click();
        QVERIFY(dialog->stopButton()->isEnabled());
        // Ten lines of 180 or 182: well into the run and far from its end, so it is the click that
        // stops it.
        QVERIFY(QTest::qWaitFor([&] { return f.link.serial.size() >= 10; }));
        dialog->stopButton()->click();
        // Read after the click with no event loop in between, so no tick can slip in before the
        // two values are noted.
        const std::size_t sent = f.link.serial.size();
        const QString step = dialog->stepBox()->text();
        QTest::qWait(50);  // fifty of the run's ticks
        QCOMPARE(f.link.serial.size(), sent);
        QVERIFY(!dialog->run().running());
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->stepBox()->text(), step);
        QVERIFY(dialog->closeButton()->isEnabled());
        QVERIFY(!dialog->stopButton()->isEnabled());
        QCOMPARE(f.work.setAllCounter, 0);
    }

    // Beside the step, the item of that step as the operator names it, step by step.
    void theItemFollowsTheSteps_data() { addKinds(); }
    void theItemFollowsTheSteps() {
        QFETCH(RunKind, kind);
        const Edition edition = fastEdition();
        SessionFixture f(edition);
        DialogEnv env{f.session, {}, {}};
        const auto dialog = makeDialog(kind, env);
        dialog->show();
        QMap<int, QString> items;
        // Notes the item under its step number at each tick; the guard leaves out a tick that
        // finds the run already over.
        connect(&dialog->runTimer(), &QTimer::timeout, dialog.get(), [&] {
            if (dialog->run().running()) items[dialog->stepBox()->text().toInt()] = dialog->item()->text();
        });
        dialog->startButton()->click();
        // Nothing answers: the run ends at its last step and stays open saying so.
        QVERIFY(QTest::qWaitFor([&] { return !dialog->run().running(); }, 20000));
        QCOMPARE(items.value(5), QStringLiteral("シーケンス・パターン05"));
        QCOMPARE(items.value(70), QStringLiteral("メモリ・パターン06"));
        QCOMPARE(items.value(129), QStringLiteral("入力タイトル表示"));
        QCOMPARE(items.value(138), QStringLiteral("アラーム継続時間"));
        // Input titles start at step 149 when sending and at 151 when reading back, where step 149
        // fetches the state: 149 + 30 = 179 is input 31 and 151 + 31 = 182 is input 32.
        if (kind == RunKind::AllItems) {
            QCOMPARE(items.value(149), QStringLiteral("入力01"));
            QCOMPARE(items.value(179), QStringLiteral("入力31"));
        } else {
            QCOMPARE(items.value(149), QStringLiteral("入出力の状態"));
            QCOMPARE(items.value(151), QStringLiteral("入力01"));
            QCOMPARE(items.value(182), QStringLiteral("入力32"));
        }
    }

    // Where the run's lines go: the slave address on RS-485, the unit in XRVNET's server mode.
    void namesWhereItSends() {
        // A recording link whose peer text the test can change. The fixture's own link has a fixed
        // type, so the objects for this case are put together by hand below.
        struct NamedLink : testing::RecordingLink {
            std::string peerText(bool) const override { return text; }
            std::string text;
        };
        {
            SessionFixture f;
            f.work.rsControl = 1;
            f.work.slaveAddress = 5;
            DialogEnv env{f.session, {}, {}};
            AllItemsDialog sendAll(env, nullptr);
            sendAll.show();
            QCOMPARE(sendAll.destination()->text(), QStringLiteral("送信先: スレーブ 05"));
            f.work.slaveAddress = 12;
            ReadBackDialog readBack(env, nullptr);
            readBack.show();
            QCOMPARE(readBack.destination()->text(), QStringLiteral("読み込み元: スレーブ 12"));
        }
        SettingsImage image;
        WorkingValues work;
        NamedLink link;
        link.text = "#3 127.0.0.1:50321";
        testing::RecordingNotifier notifier;
        Session session(image, work, kXrvnetEdition, notifier, link);
        resetToDefaults(image, work, kXrvnetEdition, kFactoryPassword);
        work.interfaceKind = kInterfaceTcp;
        DialogEnv env{session, {}, {}};
        AllItemsDialog dialog(env, nullptr);
        dialog.show();
        QCOMPARE(dialog.destination()->text(), QStringLiteral("送信先: #3 127.0.0.1:50321"));
        link.text.clear();  // the unit has gone
        // No event loop runs between the click and the check, so the start itself has to read the
        // link's peer text again.
        dialog.startButton()->click();
        QCOMPARE(dialog.destination()->text(), QStringLiteral("送信先: （なし）"));
    }

    // Nothing appears, moves or grows during a run: the second click of a double click on the
    // start button lands on the start button again, and the run goes to its end.
    void aDoubleClickOnStartRunsToTheEnd_data() {
        QTest::addColumn<RunKind>("kind");
        QTest::addColumn<bool>("net");
        QTest::newRow("XRVSET send-all") << RunKind::AllItems << false;
        QTest::newRow("XRVNET send-all") << RunKind::AllItems << true;
        QTest::newRow("XRVSET read-back") << RunKind::ReadBack << false;
        QTest::newRow("XRVNET read-back") << RunKind::ReadBack << true;
    }
    void aDoubleClickOnStartRunsToTheEnd() {
        QFETCH(RunKind, kind);
        QFETCH(bool, net);
        const Edition edition = fastEdition(net ? kXrvnetEdition : kXrvsetEdition);
        SessionFixture f(edition);
        // answerRunLines replies to the last serial line, so XRVNET has to send by the serial side
        // here too.
        f.work.interfaceKind = kInterfaceSerial;
        f.answerRunLines();
        DialogEnv env{f.session, {}, {}};
        const auto dialog = makeDialog(kind, env);
        dialog->show();
        const QSize size = dialog->size();
        QPushButton* start = dialog->startButton();
        // The spot is kept in dialog coordinates, as a hand's second click hits the same place
        // whatever stands there by then.
        const QPoint at = start->mapTo(dialog.get(), start->rect().center());
        QTest::mouseClick(start, Qt::LeftButton);
        QVERIFY(dialog->run().running());
        QTest::qWait(5);
        QCOMPARE(dialog->childAt(at), start);
        QTest::mouseDClick(start, Qt::LeftButton, {}, start->mapFrom(dialog.get(), at));
        // At 1 ms a tick, 20 ms are far short of 180 steps: a run that is over here was stopped by
        // the second click.
        QTest::qWait(20);
        QVERIFY(dialog->run().running());
        QCOMPARE(dialog->size(), size);
        QVERIFY(QTest::qWaitFor([&] { return !dialog->isVisible(); }, 20000));
        const std::size_t lines = f.link.serial.size() + f.link.tcp.size();
        QCOMPARE(lines, std::size_t(kind == RunKind::AllItems ? 180 : 182));
    }

    // Neither the close button, Escape, the close box nor a second start interferes with the
    // run; the dialog closes itself once it is over.
    void cannotBeLeftWhileRunningAndClosesItselfAtTheEnd_data() { addKinds(); }
    void cannotBeLeftWhileRunningAndClosesItselfAtTheEnd() {
        QFETCH(RunKind, kind);
        const Edition edition = fastEdition();
        SessionFixture f(edition);
        f.answerRunLines();
        DialogEnv env{f.session, {}, {}};
        const auto dialog = makeDialog(kind, env);
        dialog->show();
        QStringList steps;
        int checks = 0;
        // Runs once per tick, after the step has been shown: the first one noted is "1". A failing
        // check returns from this slot, not from the test method; the test is still counted as
        // failed.
        connect(&dialog->runTimer(), &QTimer::timeout, dialog.get(), [&] {
            if (!dialog->run().running()) return;
            steps << dialog->stepBox()->text();
            QCOMPARE(dialog->progressBar()->value(), steps.size());
            // Tries the ways out at steps 1, 51, 101 and 151, which gives the 4 checks compared
            // below; that count shows that the slot did run.
            if (steps.size() % 50 != 1) return;
            ++checks;
            QVERIFY(!dialog->closeButton()->isEnabled());
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
            QVERIFY(!dialog->close());
            dialog->closeButton()->click();
            dialog->startButton()->click();
            QVERIFY(dialog->isVisible());
        });
        dialog->startButton()->click();
        QVERIFY(!dialog->closeButton()->isEnabled());
        QVERIFY(QTest::qWaitFor([&] { return !dialog->isVisible(); }, 20000));
        const int n = kind == RunKind::AllItems ? 180 : 182;
        QCOMPARE(checks, 4);
        QCOMPARE(f.link.serial.size(), std::size_t(n));
        QCOMPARE(steps.first(), QStringLiteral("1"));
        // The last answer of send-all ends the run within tick 180, before the slot looks, so 179
        // steps are noted; read-back is still running after tick 182, so it gives the full 182.
        QCOMPARE(steps.size(), kind == RunKind::AllItems ? n - 1 : n);
        // Even a complete run ends with Rejected, so result() is no sign of success or failure.
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QVERIFY(dialog->stepBox()->text().isEmpty());
        QCOMPARE(dialog->progressBar()->value(), 0);
        QVERIFY(dialog->closeButton()->isEnabled());
        QCOMPARE(f.work.setAllCounter, 0);
    }

    void startWithoutTcpConnectionIsRefused_data() { addKinds(); }
    void startWithoutTcpConnectionIsRefused() {
        QFETCH(RunKind, kind);
        SessionFixture f;
        f.work.interfaceKind = kInterfaceTcp;
        DialogEnv env{f.session, {}, {}};
        const auto dialog = makeDialog(kind, env);
        dialog->show();
        dialog->startButton()->click();
        // The whole list is compared, so the refusal brings exactly one box. The timer check after
        // it shows that the run was turned down before its first tick.
        QCOMPARE(f.notifier.texts(), std::vector<std::string>{"Socket が接続されていません"});
        QVERIFY(!dialog->runTimer().isActive());
        QVERIFY(dialog->stepBox()->text().isEmpty());
        QVERIFY(dialog->closeButton()->isEnabled());
        QCOMPARE(f.work.setAllCounter, 0);
    }

    // The real pace: the first step one period after the start, then one every 300 ms. A dialog
    // destroyed mid-run leaves no run behind.
    void stepsEveryThreeHundredMilliseconds_data() { addKinds(); }
    void stepsEveryThreeHundredMilliseconds() {
        QFETCH(RunKind, kind);
        SessionFixture f;
        DialogEnv env{f.session, {}, {}};
        {
            // This block ends while the run is at step 2, which destroys the dialog; the fixture
            // lives on, so the counter can be checked afterwards.
            const auto dialog = makeDialog(kind, env);
            dialog->show();
            QElapsedTimer clock;
            // Started before the click, so both times take in the whole first period: about 300
            // and 600 ms are expected, with 270 and 540 as the floor, a tenth less. The ceiling of
            // 1500 leaves room for a busy machine.
            clock.start();
            dialog->startButton()->click();
            QVERIFY(QTest::qWaitFor([&] { return f.link.serial.size() == 1; }, 2000));
            const qint64 first = clock.elapsed();
            QVERIFY(QTest::qWaitFor([&] { return f.link.serial.size() == 2; }, 2000));
            const qint64 second = clock.elapsed();
            // A coarse timer may fire a few per cent early.
            QVERIFY2(first >= 270 && second >= 540 && second < 1500,
                     qPrintable(QStringLiteral("%1 ms, %2 ms").arg(first).arg(second)));
            QCOMPARE(dialog->stepBox()->text(), QStringLiteral("2"));
        }
        QCOMPARE(f.work.setAllCounter, 0);
    }
};

XRV_REGISTER_TEST(RunDialogsTest);

}  // namespace
}  // namespace xrv::gui

#include "run_dialogs_test.moc"
