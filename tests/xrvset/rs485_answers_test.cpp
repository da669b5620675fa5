// A unit on an RS-485 line whose answers carry its address but nothing an answer needs: a bare
// address, a line that means nothing, "GO" to a read request. No door may take them for answers.
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "catalogue/image_diff.h"
#include "catalogue/runs.h"
#include "core/send_path.h"
#include "dialogs/output_pattern_dialog.h"
#include "dialogs/run_dialog.h"
#include "logged_pty_sim.h"
#include "switcher_session.h"
#include "tests/support/random_image.h"
#include "tests/support/qt_test_registry.h"

namespace xrv::gui {
namespace {

constexpr int kAddress = 2;
// The reply watchdog's box on RS-485 names the unit that did not answer.
const std::string kNoAnswer = "No Connect\nスレーブ 02: 応答がありません";

// Unit 02 answers every line of a run with `answer` (after its address) alone.
QStringList answeringWith(const QString& answer) {
    QStringList arguments{"--rs485", "02"};
    for (int line = 1; line <= readBackStepCount(32) + 1; ++line) arguments << "--reply-at" << QString("%1=%2").arg(line).arg(answer);
    return arguments;
}

Edition quickSerial() {
    Edition e = kXrvsetEdition;
    e.outputPatternSetAllMs = e.allItemsMs = e.readBackMs = 20;
    e.replyWatchdogMs = 20;
    return e;
}

// XRVSET on RS-485 to unit 02, with its reply watchdog running at the edition's pace.
struct Rs485Unit {
    explicit Rs485Unit(const QString& answer)
        : sim(answeringWith(answer)), s(sim.device(), 0, quickSerial()) {
        s.work.rsControl = 1;
        s.work.slaveAddress = kAddress;
        for (auto& pattern : s.image.sequencePatterns) pattern.fill(3);  // nothing refused
        QObject::connect(&watchdog, &QTimer::timeout, [this] { replyWatchdogTick(s.session); });
        watchdog.start(s.edition.replyWatchdogMs);
    }
    testing::LoggedPtySim sim;
    testing::SwitcherSession s;
    QTimer watchdog;
};

class Rs485AnswersTest : public QObject {
    Q_OBJECT
  private slots:
    void setCommandsAnsweredWithNoAnswer_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("bare address") << QString();
        QTest::newRow("02XX") << QStringLiteral("XX");
    }
    // A Set shows its failure; a fixed-pace Set all and a fast send-all stop naming the step.
    void setCommandsAnsweredWithNoAnswer() {
        QFETCH(QString, answer);
        {
            Rs485Unit unit(answer);
            OutputPatternDialog dialog(unit.s.env, nullptr);
            dialog.show();
            dialog.setButton()->click();
            QVERIFY(QTest::qWaitFor([&] { return !unit.s.notifier.boxes.empty(); }, 5000));
            QCOMPARE(unit.s.notifier.texts(), std::vector<std::string>{kNoAnswer});
            QTest::qWait(100);
            QCOMPARE(unit.s.notifier.boxes.size(), std::size_t{1});
        }
        {
            Rs485Unit unit(answer);
            OutputPatternDialog dialog(unit.s.env, nullptr);
            dialog.show();
            dialog.setAllButton()->click();
            QVERIFY(QTest::qWaitFor([&] { return !dialog.runActive(); }, 5000));
            QCOMPARE(unit.s.notifier.texts(),
                     std::vector<std::string>{kNoAnswer + "\nステップ 1（メモリ・パターン01）で中断しました。"});
            QVERIFY(dialog.isVisible());
        }
        {
            Rs485Unit unit(answer);
            AllItemsDialog dialog(unit.s.env, nullptr);
            dialog.show();
            dialog.fastBox()->setChecked(true);
            dialog.startButton()->click();
            QVERIFY(QTest::qWaitFor([&] { return !dialog.run().running(); }, 5000));
            QTest::qWait(50);
            QCOMPARE(unit.s.notifier.texts(),
                     std::vector<std::string>{"受信した応答が送信したコマンドと合いません。\n"
                                              "ステップ 1（シーケンス・パターン01）で中断しました。"});
            QVERIFY(dialog.isVisible());
            QVERIFY(dialog.closeButton()->isEnabled());
        }
    }

    void readRequestsAnsweredWithGo_data() {
        QTest::addColumn<bool>("fast");
        QTest::newRow("fixed pace") << false;
        QTest::newRow("高速") << true;
    }
    // "GO" is no reply to a read request: the read-back stops at its first step, and nothing
    // is written into the image.
    void readRequestsAnsweredWithGo() {
        QFETCH(bool, fast);
        Rs485Unit unit(QStringLiteral("GO"));
        unit.s.image = testing::randomImage(0, 3);  // unlike what the unit holds
        const SettingsImage before = unit.s.image;
        ReadBackDialog dialog(unit.s.env, nullptr);
        dialog.show();
        dialog.fastBox()->setChecked(fast);
        dialog.startButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !dialog.run().running(); }, 10000));
        QTest::qWait(50);
        // At fixed pace the run cannot stop on a line; it counts what answered nothing.
        QCOMPARE(unit.s.notifier.texts(),
                 std::vector<std::string>{
                     fast ? "受信した応答が送信したコマンドと合いません。\n"
                            "ステップ 1（シーケンス・パターン01）で中断しました。"
                          : "応答のないコマンドがありました（182件）。\n"
                            "最初はステップ 1（シーケンス・パターン01）です。"});
        QVERIFY(dialog.isVisible());
        QVERIFY(imageDifferences(before, unit.s.image, unit.s.edition).empty());
    }
};

XRV_REGISTER_TEST(Rs485AnswersTest);

}  // namespace
}  // namespace xrv::gui

#include "rs485_answers_test.moc"
