// The run dialogs' "高速": paced by the switcher's replies, against the virtual switcher.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "catalogue/image_diff.h"
#include "catalogue/patterns.h"
#include "catalogue/runs.h"
#include "core/send_path.h"
#include "core/settings_file.h"
#include "dialogs/run_dialog.h"
#include "tcp_switcher.h"
#include "tests/support/qt_test_registry.h"
#include "tests/support/random_image.h"

namespace xrv::gui {
namespace {

using testing::LoggedTcpSim;
using testing::TcpSwitcherSession;

// Runs the send-all and read-back dialogs with the fast box ticked before the start, and lets the
// event loop go until the dialog closes or its run stops. A whole run is compared line by line
// with what sentLines derives from the same image; a faulted one must leave a log that ends at the
// faulted line. Both send-all tests also require pacedByReplies to be off again, so that later
// sends are not paced by the run's rule.
const Edition& editionOf(bool net) {
    return net ? kXrvnetEdition : kXrvsetEdition;
}

// Steps that yield no command are left out, as the run sends nothing for them. chopped(2) removes
// the CR LF, which the log does not hold.
QStringList sentLines(const SettingsImage& image, const Edition& edition) {
    QStringList lines;
    for (int step = 1; step <= allItemsStepCount(inputCount(image)); ++step) {
        const Encoded command = allItemsCommand(image, edition, step);
        if (command) lines << QString::fromStdString(*command.line).chopped(2);
    }
    // The switcher's log masks the number.
    lines.replaceInStrings(QRegularExpression("^PN.*"), QStringLiteral("PN******"));
    return lines;
}

class FastRunTest : public QObject {
    Q_OBJECT
  private slots:
    void fastSendAllReachesTheSwitcherWhole_data() {
        QTest::addColumn<bool>("net");
        QTest::newRow("XRVSET") << false;
        QTest::newRow("XRVNET") << true;
    }
    // The fixed interval would take 180 x 300 or 500 ms; replies pace it in well under that.
    void fastSendAllReachesTheSwitcherWhole() {
        QFETCH(bool, net);
        LoggedTcpSim sim;
        TcpSwitcherSession s(sim.port(), editionOf(net));
        QVERIFY(s.connected);
        s.image = testing::randomImage(0, 7);
        AllItemsDialog dialog(s.env, nullptr);
        dialog.show();
        QVERIFY(!dialog.fastBox()->isChecked());
        dialog.fastBox()->setChecked(true);
        const QStringList expected = sentLines(s.image, s.edition);
        dialog.startButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 20000));
        // The dialog can close before the switcher has logged the last line, so the count is
        // awaited before the contents are compared.
        QVERIFY(QTest::qWaitFor([&] { return sim.received().size() == expected.size(); }, 3000));
        QCOMPARE(sim.received(), expected);
        QCOMPARE(s.work.setAllCounter, 0);
        QVERIFY(!s.session.pacedByReplies);
        for (const auto& box : s.notifier.boxes) QVERIFY(box.shownAtOnce);  // warnings only
    }

    // An error reply ends the fast run at its step: nothing more goes, the dialog stays open.
    void fastSendAllStopsAtAnErrorReply() {
        LoggedTcpSim sim({"--error-at", "70=E3"});
        TcpSwitcherSession s(sim.port(), kXrvnetEdition);
        QVERIFY(s.connected);
        for (auto& pattern : s.image.sequencePatterns) pattern.fill(3);  // nothing refused
        AllItemsDialog dialog(s.env, nullptr);
        dialog.show();
        dialog.fastBox()->setChecked(true);
        dialog.startButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !dialog.run().running(); }, 15000));
        QTest::qWait(100);
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.closeButton()->isEnabled());
        QCOMPARE(s.notifier.texts(),
                 std::vector<std::string>{"Socket Command\nステップ 70（メモリ・パターン06）で中断しました。"});
        QCOMPARE(sim.received().size(), 70);
        QCOMPARE(s.work.replyErrorFlag, 0);
        QVERIFY(!s.session.pacedByReplies);
    }

    void aSecondAnswerFailsTheFastSendAll_data() {
        QTest::addColumn<bool>("net");
        QTest::addColumn<QStringList>("fault");
        for (const bool net : {false, true}) {
            const char* program = net ? "XRVNET" : "XRVSET";
            QTest::newRow(QByteArray(program).append(" answered twice").constData())
                << net << QStringList{"--extra-at", "10"};
            QTest::newRow(QByteArray(program).append(" a stray GO").constData())
                << net << QStringList{"--stray-before", "10=GO"};
        }
    }
    // The answers no longer pair with the commands: the run must stop, not end as finished on
    // answers shifted by one while the last step was refused.
    void aSecondAnswerFailsTheFastSendAll() {
        QFETCH(bool, net);
        QFETCH(QStringList, fault);
        LoggedTcpSim sim(fault + QStringList{"--error-at", "180=E3"});
        TcpSwitcherSession s(sim.port(), editionOf(net));
        QVERIFY(s.connected);
        for (auto& pattern : s.image.sequencePatterns) pattern.fill(3);  // nothing refused
        AllItemsDialog dialog(s.env, nullptr);
        dialog.show();
        dialog.fastBox()->setChecked(true);
        dialog.startButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !s.notifier.boxes.empty(); }, 20000));
        QTest::qWait(400);
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.run().progress().closeDialog);
        QCOMPARE(s.notifier.texts(),
                 std::vector<std::string>{"受信した応答が送信したコマンドと合いません。\n"
                                          "ステップ 10（シーケンス・パターン10）で中断しました。"});
        QCOMPARE(sim.received().size(), 10);
        QVERIFY(!s.session.pacedByReplies);
    }

    void aStateReplyStopsTheFastRunWithItsOwnBoxAndTheStep_data() {
        QTest::addColumn<bool>("net");
        QTest::newRow("XRVSET") << false;
        QTest::newRow("XRVNET") << true;
    }
    void aStateReplyStopsTheFastRunWithItsOwnBoxAndTheStep() {
        QFETCH(bool, net);
        LoggedTcpSim sim({"--state-reply-at", "3=MENU"});
        TcpSwitcherSession s(sim.port(), editionOf(net));
        QVERIFY(s.connected);
        for (auto& pattern : s.image.sequencePatterns) pattern.fill(3);
        AllItemsDialog dialog(s.env, nullptr);
        dialog.show();
        dialog.fastBox()->setChecked(true);
        dialog.startButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !dialog.run().running(); }, 10000));
        QTest::qWait(50);
        QVERIFY(dialog.isVisible());
        QCOMPARE(s.notifier.texts(),
                 std::vector<std::string>{"Socket Menu Display\nステップ 3（シーケンス・パターン03）で中断しました。"});
        QCOMPARE(sim.received().size(), 3);
    }

    void aRefusedStepStopsTheFastRunWithItsBoxAndTheStep_data() {
        QTest::addColumn<bool>("net");
        QTest::newRow("XRVSET") << false;
        QTest::newRow("XRVNET") << true;
    }
    // Nothing could be sent for pattern 5: the fast run ends there, as at a state reply.
    void aRefusedStepStopsTheFastRunWithItsBoxAndTheStep() {
        QFETCH(bool, net);
        LoggedTcpSim sim;
        TcpSwitcherSession s(sim.port(), editionOf(net));
        QVERIFY(s.connected);
        for (auto& pattern : s.image.sequencePatterns) pattern.fill(3);
        s.image.sequencePatterns[4].fill(0);
        AllItemsDialog dialog(s.env, nullptr);
        dialog.show();
        dialog.fastBox()->setChecked(true);
        dialog.startButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !dialog.run().running(); }, 10000));
        QTest::qWait(50);
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.closeButton()->isEnabled());
        QCOMPARE(s.notifier.texts(),
                 std::vector<std::string>{std::string(kAllSkipText) +
                                          "\nステップ 5（シーケンス・パターン05）で中断しました。"});
        QCOMPARE(sim.received().size(), 4);
        QVERIFY(!s.session.pacedByReplies);
        // At fixed pace the same dialog warns and goes on past it, as before.
        dialog.fastBox()->setChecked(false);
        dialog.startButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return dialog.run().nextStep() > 6; }, 10000));
        QCOMPARE(s.notifier.texts().back(),
                 std::string(kAllSkipText) + "\nシーケンス・パターン05");
        dialog.stopButton()->click();
    }

    void aHangUpEndsTheFastRunAtOnceWithTheClosesOwnBox_data() {
        QTest::addColumn<bool>("net");
        QTest::newRow("XRVSET") << false;
        QTest::newRow("XRVNET") << true;
    }
    // Not the reply bound's box seconds later, and no second box after it.
    void aHangUpEndsTheFastRunAtOnceWithTheClosesOwnBox() {
        QFETCH(bool, net);
        LoggedTcpSim sim({"--hangup-at", "40"});
        TcpSwitcherSession s(sim.port(), editionOf(net));
        QVERIFY(s.connected);
        for (auto& pattern : s.image.sequencePatterns) pattern.fill(3);
        AllItemsDialog dialog(s.env, nullptr);
        dialog.show();
        dialog.fastBox()->setChecked(true);
        QElapsedTimer clock;
        clock.start();
        dialog.startButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !dialog.run().running(); }, 10000));
        QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
        for (int k = 0; k < 10; ++k) replyWatchdogTick(s.session);  // well past its bound
        QTest::qWait(100);
        QVERIFY(dialog.isVisible());
        const std::vector<std::string> texts = s.notifier.texts();
        QCOMPARE(texts.size(), std::size_t{1});
        QVERIFY2(QString::fromStdString(texts[0]).endsWith("\nステップ 40（シーケンス・パターン40）で中断しました。"),
                 texts[0].c_str());
        QVERIFY(texts[0].find("No Connect") == std::string::npos);
        QVERIFY(texts[0].find(std::string(kNoAnswerText)) == std::string::npos);
    }

    void fastReadBackTakesTheSwitchersImage_data() {
        QTest::addColumn<bool>("net");
        QTest::newRow("XRVSET") << false;
        QTest::newRow("XRVNET") << true;
    }
    void fastReadBackTakesTheSwitchersImage() {
        QFETCH(bool, net);
        QTemporaryDir dir;
        const SettingsImage held = testing::randomImage(0, 11);
        const QString state = dir.filePath(QStringLiteral("held.dat"));
        QVERIFY(writeSettingsFile(state.toStdString(), held, nullptr));
        LoggedTcpSim sim({"--state", state, "--state-edition", net ? "xrvnet" : "xrvset"});
        TcpSwitcherSession s(sim.port(), editionOf(net));
        QVERIFY(s.connected);
        ReadBackDialog dialog(s.env, nullptr);
        dialog.show();
        dialog.fastBox()->setChecked(true);
        dialog.startButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !dialog.run().running(); }, 20000));
        QCOMPARE(s.notifier.texts(), std::vector<std::string>{});
        QVERIFY(imageDifferences(held, s.image, s.edition).empty());
    }

    // A switcher that falls silent ends the fast run after the bound, with one box.
    void fastReadBackStopsOnceWhenTheSwitcherFallsSilent() {
        QStringList silent;
        for (int line = 30; line <= 200; ++line) silent << "--silent-at" << QString::number(line);
        LoggedTcpSim sim(silent);
        TcpSwitcherSession s(sim.port(), kXrvnetEdition);
        QVERIFY(s.connected);
        ReadBackDialog dialog(s.env, nullptr);
        dialog.show();
        dialog.fastBox()->setChecked(true);
        dialog.startButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !dialog.run().running(); }, 10000));
        QCOMPARE(s.notifier.texts(),
                 std::vector<std::string>{"Answer が､きません\nステップ 30（シーケンス・パターン30）で中断しました。"});
        QCOMPARE(sim.received().size(), 30);
        QVERIFY(dialog.isVisible());
    }
};

XRV_REGISTER_TEST(FastRunTest);

}  // namespace
}  // namespace xrv::gui

#include "fast_run_test.moc"
