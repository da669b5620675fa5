/*
 * Runs the program's frame with COM1 on a simulated switcher and works the output pattern dialog
 * through its widgets, following a click to the line in the simulator's log and back to the box
 * its reply raises. The simulator has to exist first, since its device name goes into the profile
 * the frame is built from, and startLinks must open the port before a dialog sends. The cases take
 * a good reply, silence, an error reply during a run, and a reply whose box is left open.
 */
#include <QElapsedTimer>

#include "box_watcher.h"
#include "dialogs/gui_notifier.h"
#include "dialogs/output_pattern_dialog.h"
#include "frame_fixture.h"
#include "logged_pty_sim.h"
#include "tests/support/choose_entry.h"
#include "tests/support/qt_test_registry.h"

namespace xrv::xrvset {
namespace {

using testing::choose;
using testing::FrameFixture;
using testing::LoggedPtySim;

// Both ends are included, so 2 to 16 gives the fifteen codes I02 to I16.
std::string inputCodes(int from, int to) {
    std::string out;
    for (int n = from; n <= to; ++n) out += "I" + twoDigits(n);
    return out;
}

// Entry 0 is COM1; the rest of the profile keeps its default values.
shell::ProgramSettings onCom1(const QString& device) {
    shell::ProgramSettings profile;
    profile.comDevices[0] = device.toStdString();
    return profile;
}

// XRVSET's serial link to the virtual switcher on a pseudo-terminal, driven through the real
// frame and output pattern dialog.
class SwitcherLinkTest : public QObject {
    Q_OBJECT
  private slots:
    void setSwitchesTheSwitcherAndTheCompletionBoxFollows() {
        LoggedPtySim sim;
        QVERIFY(!sim.device().isEmpty());
        FrameFixture f(onCom1(sim.device()));
        f.app.startLinks();
        QVERIFY(f.app.serial.isOpen());
        gui::OutputPatternDialog dialog(f.frame.dialogEnv(), &f.frame);
        dialog.show();
        choose(dialog.sourceList(), 4);  // Free, output 01 to IN05
        dialog.setButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !f.notifier.boxes.empty(); }, 5000));
        QCOMPARE(f.notifier.boxes[0].style, boxes::kSerialCompletion);
        QCOMPARE(f.notifier.boxes[0].text, std::string("Success"));
        // Output 01 takes I05 from the list, and the other fifteen outputs keep the input of their
        // own number. The log spells out the line end as visible characters, hence the doubled
        // backslashes.
        const QString sent = QString::fromStdString("< OSI05" + inputCodes(2, 16) + "\\r\\n");
        QVERIFY2(sim.log().contains(sent), qPrintable(sim.log()));
        QCOMPARE(f.app.work.replyPending, 0);

        dialog.accept();
        QVERIFY(f.frame.close());  // the exit procedure closes the port
        QVERIFY(!f.app.serial.isOpen());
    }

    void watchdogReportsNoConnectWhenTheSwitcherIsSilent() {
        // The simulator still logs a command starting with OP but does not answer it, so the case
        // can show that the request arrived and only the reply is lacking.
        LoggedPtySim sim({"--silent-for", "OP"});
        FrameFixture f(onCom1(sim.device()));
        f.app.startLinks();
        gui::OutputPatternDialog dialog(f.frame.dialogEnv(), &f.frame);
        dialog.show();
        QElapsedTimer clock;
        clock.start();
        dialog.recallButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !f.notifier.boxes.empty(); }, 6000));
        // The clock starts before the click, so a box in under 2.9 s means the watchdog gave up
        // too early. The upper limit is the 6 s wait above.
        QVERIFY(clock.elapsed() >= 2900);
        QCOMPARE(f.notifier.boxes[0].style, boxes::kError);
        QCOMPARE(f.notifier.boxes[0].text, std::string("No Connect"));
        QVERIFY(sim.log().contains("< OPFR\\r\\n"));
        // Giving up must also end the wait for the reply, not just show the box.
        QCOMPARE(f.app.work.replyPending, 0);
    }

    void errorReplyStopsSetAllAtTheNextTick() {
        // The run sends one pattern a line from OP01 on, so the sixth line is OP06 and its error
        // must be found by the tick that would send OP07.
        LoggedPtySim sim({"--error-at", "6=E3"});
        FrameFixture f(onCom1(sim.device()));
        f.app.startLinks();
        gui::OutputPatternDialog dialog(f.frame.dialogEnv(), &f.frame);
        dialog.show();
        dialog.setAllButton()->click();
        QVERIFY(dialog.runActive());
        QVERIFY(QTest::qWaitFor([&] { return !dialog.runActive(); }, 10000));
        QCOMPARE(dialog.progressField()->text(), QStringLiteral("6"));
        QCOMPARE(f.notifier.texts(),
                 std::vector<std::string>{"Command Error\nステップ 6（メモリ・パターン06）で中断しました。"});
        const QString log = sim.log();
        QVERIFY(log.contains("< OP06"));
        QVERIFY(!log.contains("< OP07"));
        QVERIFY(dialog.okButton()->isEnabled());
    }

    // The operator leaves a reply's box open; the replies after it are still handled, so an
    // error reply stops the run while that box is open.
    void aBoxLeftOpenDoesNotHoldBackLaterReplies() {
        LoggedPtySim sim({"--state-reply-at", "1=ALARM", "--error-at", "3=E3"});
        // A real notifier takes the place of the fixture's recording one, because the case needs a
        // box that is truly open on the screen.
        gui::GuiNotifier notifier("XRVSET");
        shell::ShellApp app(kXrvsetShell, onCom1(sim.device()), notifier,
                            shell::settingsPath(kXrvsetShell));
        shell::MainWindow frame(app, {});
        notifier.setMainWindow(&frame);
        app.startLinks();
        gui::OutputPatternDialog dialog(frame.dialogEnv(), &frame);
        dialog.show();
        testing::BoxWatcher watcher;
        bool stoppedWhileOpen = false;
        // Set up before the click. The callback runs while the ALARM box is open, and its qWaitFor
        // keeps events going, so ticks and replies have to get through beside the box.
        watcher.whileNextBoxOpen(
            [&] { stoppedWhileOpen = QTest::qWaitFor([&] { return !dialog.runActive(); }, 5000); });
        dialog.setAllButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return watcher.seen.size() == 2; }, 10000));
        QVERIFY(stoppedWhileOpen);
        QCOMPARE(watcher.texts(),
                 (QStringList{"ALARM", "Command Error\nステップ 3（メモリ・パターン03）で中断しました。"}));
        QCOMPARE(dialog.progressField()->text(), QStringLiteral("3"));
        // Looks for OP05 and not OP04, so one more line sent after the third does not fail the
        // case.
        QVERIFY(!sim.log().contains("< OP05"));
    }
};

XRV_REGISTER_TEST(SwitcherLinkTest);

}  // namespace
}  // namespace xrv::xrvset

#include "switcher_link_test.moc"
