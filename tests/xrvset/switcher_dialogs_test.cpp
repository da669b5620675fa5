// The status monitor and the two run dialogs against the virtual switcher on a pseudo-terminal.
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "cli/difference_lines.h"
#include "core/send_path.h"
#include "core/settings_file.h"
#include "dialogs/run_dialog.h"
#include "dialogs/status_dialog.h"
#include "logged_pty_sim.h"
#include "shown_pixels.h"
#include "switcher_session.h"
#include "tests/support/qt_test_registry.h"
#include "tests/support/random_image.h"

namespace xrv::xrvset {
namespace {

using testing::LoggedPtySim;
using testing::SwitcherSession;

// The model's index, stored as it is in the image; readSwitcher turns the same number into
// xrvctl's letter through "ABC", so 2 gives C.
constexpr int kXrvC = 2;

// XRVSET with a quicker pace; the reply to a step still arrives well before the next tick.
Edition quickEdition(int intervalMs) {
    // Works on a copy and replaces three intervals; everything else, the reply watchdog's time
    // included, stays as in kXrvsetEdition.
    Edition e = kXrvsetEdition;
    e.allItemsMs = intervalMs;
    e.readBackMs = intervalMs;
    e.statusPollMs = intervalMs;
    return e;
}

// Both ends are included: 4 to 6 gives I04I05I06. A `from` above `to` gives an empty string.
std::string inputCodes(int from, int to) {
    std::string out;
    for (int n = from; n <= to; ++n) out += "I" + twoDigits(n);
    return out;
}

// What the switcher holds, read back by xrvctl over its TCP endpoint.
bool readSwitcher(quint16 port, int model, SettingsImage& held) {
    // The directory goes when the function returns, so the pulled file has to be read before that.
    QTemporaryDir dir;
    const QString file = dir.filePath("held.dat");
    QProcess pull;
    pull.start(QStringLiteral(XRVCTL_PATH), {"pull", "--model", QString("ABC").at(model), "--link",
                                             QString("tcp:127.0.0.1:%1").arg(port), file});
    // waitForFinished is also false when xrvctl could not be started, so that case and a pull
    // longer than 30 s both end here.
    if (!pull.waitForFinished(30000) || pull.exitCode() != 0) return false;
    // Defaults go in first, so that nothing the caller left in `held` can pass for a value of the
    // switcher.
    resetImageToDefaults(held, kFactoryPassword);
    const FileReport report = readSettingsFile(file.toStdString(), held, kXrvsetEdition);
    return report.opened && report.complete;
}

// Empty when the images agree, which is what the callers test. Otherwise it gives the first five
// differences at most, to keep the failure message readable.
QString differences(const SettingsImage& a, const SettingsImage& b) {
    QStringList out;
    for (const std::string& d : cli::differenceLines(a, b, kXrvsetEdition))
        out << QString::fromStdString(d);
    return out.mid(0, 5).join('\n');
}

// Each case builds its own simulator and session, so no reply count, box or image value carries
// over to the next one.
class SwitcherDialogsTest : public QObject {
    Q_OBJECT
  private slots:
    void sendAllOfAnXrvCImageReachesTheSwitcherComplete() {
        // Port 0 lets the system pick a free port; sim.tcpPort() tells readSwitcher below which
        // one it was.
        LoggedPtySim sim({"--model", "C", "--listen", "127.0.0.1:0"});
        SwitcherSession s(sim.device(), kXrvC, quickEdition(10));
        s.image = testing::randomImage(kXrvC, 21);
        gui::AllItemsDialog dialog(s.env, nullptr);
        std::size_t boxesDuringTheRun = 0;
        // The count is taken at the moment the dialog finishes, because replies handled after that
        // may still add boxes.
        connect(&dialog, &QDialog::finished, this,
                [&] { boxesDuringTheRun = s.notifier.boxes.size(); });
        dialog.show();
        dialog.startButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 30000));
        // The dialog closes before the last replies are in. One reply for each of the 212 steps
        // shows that the switcher has taken every line, so it can be read back.
        QVERIFY(QTest::qWaitFor([&] { return s.replies == 212; }, 5000));
        // No completion box while the run is under way; the replies it left behind show theirs.
        QCOMPARE(boxesDuringTheRun, std::size_t{0});
        for (const auto& box : s.notifier.boxes) QCOMPARE(box.style, boxes::kSerialCompletion);

        SettingsImage held;
        QVERIFY(readSwitcher(sim.tcpPort(), kXrvC, held));
        const QString differing = differences(s.image, held);
        QVERIFY2(differing.isEmpty(), qPrintable(differing));
    }

    void anErrorReplyAtStep70StopsTheSendAllAtTheNextTick() {
        LoggedPtySim sim({"--model", "C", "--error-at", "70=E3"});
        SwitcherSession s(sim.device(), kXrvC, quickEdition(40));
        s.image = testing::randomImage(kXrvC, 22);
        gui::AllItemsDialog dialog(s.env, nullptr);
        dialog.show();
        dialog.startButton()->click();
        // Waits for the run and not for the window: after a failure the dialog stays up to show
        // where it stopped.
        QVERIFY(QTest::qWaitFor([&] { return !dialog.run().running(); }, 15000));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.stepBox()->text(), QStringLiteral("70"));
        QCOMPARE(dialog.progressBar()->value(), 70);
        QCOMPARE(dialog.progressBar()->maximum(), 212);
        QVERIFY(dialog.closeButton()->isEnabled());
        QCOMPARE(s.work.setAllCounter, 0);
        QCOMPARE(s.notifier.texts(),
                 std::vector<std::string>{"Command Error\nステップ 70（メモリ・パターン06）で中断しました。"});
        const QString log = sim.log();
        // Step 70 is memory pattern 06, so OP06 must have gone out, and OP07, which would be step
        // 71, must not.
        QVERIFY(log.contains("< OP06"));
        QVERIFY(!log.contains("< OP07"));
        dialog.closeButton()->click();
        QVERIFY(!dialog.isVisible());
    }

    void readBackFillsAFreshImageWithWhatTheSwitcherHeld() {
        QTemporaryDir dir;
        const SettingsImage held = testing::randomImage(kXrvC, 23);
        const QString file = dir.filePath("held.dat");
        std::string error;
        QVERIFY(writeSettingsFile(file.toStdString(), held, &error));
        // The simulator starts from the file just written, while the session's image starts from
        // the defaults. Any agreement between the two at the end can only have come over the line.
        LoggedPtySim sim({"--state", file});
        SwitcherSession s(sim.device(), kXrvC, quickEdition(10));
        gui::ReadBackDialog dialog(s.env, nullptr);
        dialog.show();
        dialog.startButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 30000));
        // A read-back takes 214 replies, two more than the send-all's 212. The last of them may
        // arrive after the dialog has closed, and the images are compared only once they are all
        // in.
        QVERIFY(QTest::qWaitFor([&] { return s.replies == 214; }, 5000));
        const QString differing = differences(held, s.image);
        QVERIFY2(differing.isEmpty(), qPrintable(differing));
        // Values taken over from the switcher are no edit by the operator, so the image must not
        // count as modified.
        QCOMPARE(s.work.modified, 0);
        QVERIFY(s.notifier.boxes.empty());
    }

    void monitorShowsTheCrosspointsAndTheSequenceTheSwitcherRuns() {
        LoggedPtySim sim({"--model", "C"});
        SwitcherSession s(sim.device(), kXrvC, quickEdition(20));
        // The codes go by output: I05 puts output 01 on input 05, S03 runs sequence 03 on output
        // 02, I64 puts output 03 on input 64, and outputs 04 to 16 take the input of their own
        // number.
        sendLine(s.session, "OSI05S03I64" + inputCodes(4, 16) + "\r\n");
        // The reply is awaited before polling starts, so the first poll already finds the new
        // crosspoints.
        QVERIFY(QTest::qWaitFor([&] { return s.replies == 1; }, 5000));
        gui::StatusDialog dialog(s.env, nullptr);
        QVERIFY(dialog.startPolling());
        dialog.show();
        const auto shown = [&] { return testing::shownImage(dialog.view()); };
        QVERIFY(QTest::qWaitFor(
            [&] {
                // Output and input count from 0 here: (0, 4) is output 01 on input 05 and (2, 63)
                // is output 03 on input 64. The red label belongs to index 1, output 02, which
                // runs the sequence.
                const QImage now = shown();
                return testing::squareColour(now, 0, 4) == testing::kYellow &&
                       testing::squareColour(now, 2, 63) == testing::kYellow &&
                       testing::redPixels(now, testing::sequenceLabelArea(64, 1)) > 10;
            },
            5000));
        const QImage now = shown();
        QCOMPARE(testing::squareColour(now, 0, 0), testing::kBlue);
        QCOMPARE(testing::squareColour(now, 15, 15), testing::kYellow);
        // The neighbouring outputs run no sequence, so a label drawn one column off would show up
        // here.
        QCOMPARE(testing::redPixels(now, testing::sequenceLabelArea(64, 0)), 0);
        QCOMPARE(testing::redPixels(now, testing::sequenceLabelArea(64, 2)), 0);
    }

    void monitorStopsPollingAfterAnErrorReply() {
        LoggedPtySim sim({"--error-at", "4=E2"});
        SwitcherSession s(sim.device(), 0, quickEdition(50));
        gui::StatusDialog dialog(s.env, nullptr);
        QVERIFY(dialog.startPolling());
        dialog.show();
        QVERIFY(QTest::qWaitFor([&] { return !dialog.pollTimer().isActive(); }, 5000));
        // Three poll intervals of 50 ms, long enough for a poll that had not stopped to reach the
        // simulator's log.
        QTest::qWait(150);
        // The tick that stops the poll still sends its own command, then nothing follows.
        const QString log = sim.log();
        // Four polls up to the one answered with E2 and one from the stopping tick make 5. Both
        // commands are added up, so it does not matter how they take turns.
        QCOMPARE(log.count("< ROS\\r\\n") + log.count("< ROCD\\r\\n"), 5);
        QCOMPARE(s.notifier.texts(), std::vector<std::string>{"Over Run Error"});
        QVERIFY(dialog.isVisible());
    }
};

XRV_REGISTER_TEST(SwitcherDialogsTest);

}  // namespace
}  // namespace xrv::xrvset

#include "switcher_dialogs_test.moc"
