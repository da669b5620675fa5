// A read-back that stops short asks whether to put the image back as it was.
#include <QTemporaryDir>
#include <QTest>

#include "catalogue/runs.h"
#include "core/settings_file.h"
#include "dialogs/run_dialog.h"
#include "tcp_switcher.h"
#include "tests/support/qt_test_registry.h"

namespace xrv::gui {
namespace {

using testing::LoggedTcpSim;
using testing::paced;
using testing::TcpSwitcherSession;

// Both tests press the dialog's real buttons against a virtual switcher and judge the outcome by
// three things: the questions the notifier recorded, the image, and the modified mark in the
// working values.
class StoppedReadBackTest : public QObject {
    Q_OBJECT
  private slots:
    void theOperatorChoosesWhatStays_data() {
        QTest::addColumn<bool>("putBack");
        QTest::newRow("yes: as before") << true;
        QTest::newRow("no: what was read") << false;
    }
    // The switcher refuses step 70 (memory pattern 6): patterns 1..64 have been read over the
    // image by then.
    void theOperatorChoosesWhatStays() {
        QFETCH(bool, putBack);
        QTemporaryDir dir;
        SettingsImage other;
        resetImageToDefaults(other, kFactoryPassword);
        // The switcher holds 7 where the program's image will hold 3, so a place in a pattern
        // shows by its value whether it was read or kept.
        for (auto& pattern : other.sequencePatterns) pattern.fill(7);
        const std::string state = dir.filePath(QStringLiteral("other.dat")).toStdString();
        std::string error;
        QVERIFY(writeSettingsFile(state, other, &error));
        LoggedTcpSim sim({"--state", QString::fromStdString(state), "--error-at", "70=E3"});
        TcpSwitcherSession s(sim.port(), paced(kXrvsetEdition, 5));
        QVERIFY(s.connected);
        // Filled directly, not through a dialog, so the modified mark stays 0. The copy taken next
        // is what a "yes" has to bring back.
        for (auto& pattern : s.image.sequencePatterns) pattern.fill(3);
        const SettingsImage before = s.image;
        QCOMPARE(s.work.modified, 0);

        ReadBackDialog dialog(s.env, nullptr);
        dialog.show();
        // The answer has to be in place before the start, because the question comes up while the
        // run is ending.
        s.notifier.answer = putBack;
        dialog.startButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !dialog.run().running(); }, 15000));
        QCOMPARE(s.notifier.questions, std::vector<std::string>{std::string(kStoppedShortQuestion)});
        QVERIFY(dialog.isVisible());
        if (putBack) {
            QVERIFY(s.image == before);
            QCOMPARE(s.work.modified, 0);
        } else {
            // Looks at the places up to the image's input count, in each pattern. A 3 left
            // anywhere among them would mean that a read pattern had been put back.
            for (const auto& pattern : s.image.sequencePatterns) {
                for (int i = 0; i < inputCount(s.image); ++i) QCOMPARE(pattern[i], 7);
            }
            QCOMPARE(s.work.modified, 1);
        }
    }

    // A read-back that reads everything, and one stopped before it asked anything, ask nothing.
    void aWholeReadBackAsksNothing() {
        LoggedTcpSim sim;
        TcpSwitcherSession s(sim.port(), paced(kXrvnetEdition, 2));
        QVERIFY(s.connected);
        ReadBackDialog dialog(s.env, nullptr);
        dialog.show();
        dialog.startButton()->click();
        // Start and stop follow each other without a return to the event loop, so no timer tick
        // can fall between them. The same dialog then has to be able to start again.
        dialog.stopButton()->click();  // before the first tick
        QVERIFY(!dialog.run().running());
        dialog.startButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 15000));
        QVERIFY(s.notifier.questions.empty());
        QCOMPARE(s.work.modified, 0);
    }
};

XRV_REGISTER_TEST(StoppedReadBackTest);

}  // namespace
}  // namespace xrv::gui

#include "stopped_read_back_test.moc"
