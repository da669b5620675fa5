/*
 * Tests the machinery that item dialogs share, apart from any real settings dialog: where ItemGrid
 * puts and paints its cells, and how ItemDialog opens, runs a Set all and stays open until the run
 * ends. ProbeDialog supplies a caption and a run whose items come from small lambdas. A click on
 * Set all starts a timer, a tick takes one item, and the encoded line ends up in the fixture's
 * `link.serial`, where tests count it. Fixture, environment and dialog are declared in that order,
 * so the dialog is destroyed before the session it works on.
 */
#include "dialogs/item_dialog.h"

#include <QKeyEvent>
#include <QTest>

#include "box_watcher.h"
#include "dialogs/gui_notifier.h"
#include "dialogs/message_box.h"
#include "session_fixture.h"
#include "tests/support/choose_entry.h"
#include "tests/support/qt_test_registry.h"

namespace xrv::gui {
namespace {

using testing::choose;

// Where the file path is appended it follows the text directly, so the trailing space is what
// separates them: "Probe File Name " and "/tmp/a.dat" make "Probe File Name /tmp/a.dat".
inline constexpr CaptionText kProbeCaption{
    .names = {.xrvset = {.text = "Probe File Name ", .appendsFilePath = true, .peerText = {}},
              .xrvnet = {.text = "Probe", .appendsFilePath = false, .peerText = "Probe "}},
};

// The machinery alone: a Set all of `steps` items, each refused (a box) or sent.
class ProbeDialog : public ItemDialog {
  public:
    // The ItemDialog base is constructed before `logic_` and `run_`, so they are handed to it in
    // the body, once they exist. `steps` and `refuse` are captured by value because the lambdas
    // are called long after the constructor has returned.
    ProbeDialog(DialogEnv& env, int steps, bool refuse = false)
        : ItemDialog(env, nullptr),
          logic_(env.session, kProbeCaption),
          run_(env.session, {.intervalMs = 1,
                             .count = [steps] { return steps; },
                             .item =
                                 [refuse](int n) {
                                     // The item number in the text makes the box of each refused
                                     // item different from the others.
                                     return refuse ? Encoded::refused("refused " + std::to_string(n))
                                                   : Encoded::of("PROBE\r\n");
                                 },
                             .itemName = [](int n) { return std::to_string(n); }}) {
        attach(logic_);
        addGrid(160);
        addButtons({}, &run_);
    }
    void refresh() override { ++refreshes; }
    void onSet() override { ++sets; }

    int refreshes = 0;
    int sets = 0;

  private:
    xrv::ItemForm logic_;
    SetAllRun run_;
};

class ItemDialogTest : public QObject {
    Q_OBJECT
  private slots:
    // Cells run down a column of eight before the next column starts: x = 10 + column width * (i /
    // 8) and y = 16 + 20 * (i % 8). Cell 63 with columns of 80 is column 7, row 7, which gives
    // (570, 156).
    void gridCellsStandInColumnsOfEight() {
        const ItemGrid wide(ItemGrid::Style::Drawn, columnsOf(160));
        QCOMPARE(wide.cellOrigin(0), QPoint(10, 16));
        QCOMPARE(wide.cellOrigin(7), QPoint(10, 156));
        QCOMPARE(wide.cellOrigin(8), QPoint(170, 16));
        const ItemGrid narrow(ItemGrid::Style::Drawn, columnsOf(80));
        QCOMPARE(narrow.cellOrigin(63), QPoint(570, 156));
    }

    void drawnGridWritesEachCellInItsColumn() {
        ItemGrid grid(ItemGrid::Style::Drawn, columnsOf(160));
        QStringList cells;
        for (int i = 0; i < 9; ++i)
            cells << QStringLiteral("out%1=IN01").arg(i + 1, 2, 10, QChar('0'));
        // Nine cells fill the first column and put a single one in the second, so the places of
        // cell 9 and of a third column must stay blank.
        grid.setCells(cells);
        const QImage image = grid.grab().toImage();
        // True as soon as one pixel in the area is darker than mid-grey, which tells text from the
        // white ground without depending on the font. Widget coordinates serve as image pixels, so
        // this assumes a device pixel ratio of 1.
        const auto inked = [&](QRect area) {
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (qGray(image.pixel(x, y)) < 128) return true;
            return false;
        };
        QVERIFY(inked(QRect(10, 16, 60, 14)));    // cell 0
        QVERIFY(inked(QRect(170, 16, 60, 14)));   // cell 8 heads the second column
        QVERIFY(!inked(QRect(170, 36, 60, 14)));  // no cell 9
        QVERIFY(!inked(QRect(330, 16, 60, 14)));  // no third column
        QCOMPARE(image.pixelColor(600, 100), QColor(Qt::white));
    }

    void headedGridWritesItsHeadingsAndStartsLower() {
        GridGeometry geometry = columnsOf(320);
        geometry.top = 26;
        // The reference is a sample cell that shows where the values stand. Its first OFF starts
        // at character 6 and the second at 6 + 4 = 10, each 3 characters long, so heading 1
        // belongs over characters 6 to 8 and heading 2 over 10 to 12.
        geometry.headings = {.count = 2,
                             .y = 6,
                             .reference = "ch.01=OFF OFF ",
                             .firstValue = 6,
                             .valueStride = 4,
                             .valueLength = 3};
        ItemGrid grid(ItemGrid::Style::Drawn, geometry);
        // The ninth cell opens a second column, which is needed for the second set of headings.
        grid.setCells(QStringList(9, QStringLiteral("ch.01=OFF OFF ")));
        const QImage image = grid.grab().toImage();
        const auto inked = [&](QRect area) {
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (qGray(image.pixel(x, y)) < 128) return true;
            return false;
        };
        QVERIFY(inked(QRect(10, 6, 300, 14)));   // the first column's headings
        QVERIFY(inked(QRect(330, 6, 300, 14)));  // and the second's
        // This area lies left of the first value, over the "ch.01=" part, and ends above the cells
        // at y = 26.
        QVERIFY(!inked(QRect(10, 2, 20, 20)));   // nothing before them on their line
        QVERIFY(inked(QRect(10, 26, 60, 14)));   // cell 0 below them
        QCOMPARE(grid.cellOrigin(8), QPoint(330, 26));
        // Cells 0 and 8 head neighbouring columns, so the same heading is exactly one column width
        // further right.
        QCOMPARE(grid.headingOrigin(8, 1).x() - grid.headingOrigin(0, 1).x(), 320);

        ItemGrid labels(ItemGrid::styleFor(kXrvnetEdition), geometry);
        labels.setCells({"ch.01=OFF OFF "});
        QStringList headings;
        for (QLabel* label : labels.findChildren<QLabel*>()) {
            // In the label style cells and headings are all QLabels; only the text tells them
            // apart.
            if (label->text().startsWith("ch.")) continue;
            headings << label->text();
            // Headings are numbered from 1 on screen and from 0 in headingOrigin().
            QCOMPARE(label->pos(), labels.headingOrigin(0, label->text().toInt() - 1));
        }
        QCOMPARE(headings, (QStringList{"1", "2"}));  // a column without cells has none
    }

    void labelGridShowsTheSameCellsAsStaticTexts() {
        ItemGrid grid(ItemGrid::styleFor(kXrvnetEdition), columnsOf(80));
        grid.setCells({"ch.01=03", "ch.02=03", "ch.03=03", "ch.04=03", "ch.05=03", "ch.06=03",
                       "ch.07=03", "ch.08=03", "ch.09=00"});
        const QList<QLabel*> labels = grid.findChildren<QLabel*>();
        QCOMPARE(labels.size(), 9);
        QCOMPARE(labels[8]->text(), QStringLiteral("ch.09=00"));
        QCOMPARE(labels[8]->pos(), QPoint(90, 16));
        // Fewer cells than before: the existing labels are reused and the surplus ones hidden, not
        // deleted, which is why the pointers fetched above can still be read here.
        grid.setCells({"ch.01=05"});
        QCOMPARE(labels[0]->text(), QStringLiteral("ch.01=05"));
        QVERIFY(labels[8]->isHidden());
    }

    void dialogDestroyedMidRunLeavesNoRunBehind() {
        testing::SessionFixture f;
        DialogEnv env{f.session, {}, {}};
        {
            ProbeDialog dialog(env, 1000);
            dialog.show();
            dialog.setAllButton()->click();
            // No events have been processed since the click, so the 1000-step run can't have ended
            // by itself before the dialog goes out of scope.
            QVERIFY(f.work.setAllCounter != 0);
        }
        // The counter lives in the session and outlasts the dialog. Left non-zero, it would still
        // report a run that no timer drives any more.
        QCOMPARE(f.work.setAllCounter, 0);
    }

    void slaveListFollowsRs485() {
        testing::SessionFixture f;
        DialogEnv env{f.session, {}, {}};
        f.work.slaveAddress = 9;
        {
            ProbeDialog dialog(env, 3);
            dialog.show();
            QVERIFY(!dialog.slaveList()->isEnabled());
            QCOMPARE(dialog.slaveList()->count(), 32);
        }
        // Changed between two dialogs, so the second one is built with RS-485 already on.
        f.work.rsControl = 1;
        ProbeDialog dialog(env, 3);
        dialog.show();
        QVERIFY(dialog.slaveList()->isEnabled());
        QCOMPARE(dialog.slaveList()->currentText(), QStringLiteral("09"));
        // The 32 entries stand for the addresses 0 to 31, so entry number and address are the
        // same.
        choose(dialog.slaveList(), 31);
        QCOMPARE(f.work.slaveAddress, 31);
    }

    void captionIsPrefixAndFilePath() {
        testing::SessionFixture f;
        f.work.filePath = "/tmp/a.dat";
        DialogEnv env{f.session, {}, {}};
        ProbeDialog dialog(env, 3);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Probe File Name /tmp/a.dat"));
    }

    void dialogIsWideEnoughForItsCaption() {
        testing::SessionFixture f;
        f.work.filePath =
            "/home/operator/settings/concert-hall-b/2026-season/matrix-switcher-main-stage-"
            "and-foyer-monitors-final-revision.dat";
        DialogEnv env{f.session, {}, {}};
        ProbeDialog dialog(env, 3);
        dialog.show();
        QVERIFY(dialog.width() >= titleBarWidth(dialog, dialog.windowTitle()));
        // The room for the caption takes no height: the grid stays at the top.
        QCOMPARE(dialog.grid()->y(), dialog.layout()->contentsMargins().top());
    }

    void openingRunsTheOpenedHook() {
        testing::SessionFixture f;
        int opened = 0;
        DialogEnv env{f.session, [&] { ++opened; }, {}};
        ProbeDialog dialog(env, 3);
        dialog.show();
        QCOMPARE(opened, 1);
    }

    // Nothing appears or moves under a second click on Set all, and the dialog keeps its size:
    // a double click runs the Set all to its end.
    void aDoubleClickOnSetAllRunsToTheEnd() {
        testing::SessionFixture f;
        DialogEnv env{f.session, {}, {}};
        ProbeDialog dialog(env, 64);
        dialog.show();
        const QSize size = dialog.size();
        QPushButton* setAll = dialog.setAllButton();
        // Kept in dialog coordinates from before the run, so that the later lookup asks what is
        // now under a pointer that has not moved.
        const QPoint at = setAll->mapTo(&dialog, setAll->rect().center());
        QTest::mouseClick(setAll, Qt::LeftButton);
        QVERIFY(dialog.runActive());
        // A few ticks of the 1 ms timer, enough for a layout change caused by the run to show.
        QTest::qWait(5);
        QCOMPARE(dialog.childAt(at), setAll);
        QTest::mouseDClick(setAll, Qt::LeftButton, {}, setAll->mapFrom(&dialog, at));
        QCOMPARE(dialog.size(), size);
        QVERIFY(QTest::qWaitFor([&] { return !dialog.runActive(); }, 5000));
        // Exactly one line per step: the double click neither started the run over nor cut it
        // short.
        QCOMPARE(f.link.serial.size(), std::size_t{64});
    }

    // "中止" ends a Set all where it is; the dialog can be left at once.
    void stopEndsTheSetAllWhereItIs() {
        testing::SessionFixture f;
        DialogEnv env{f.session, {}, {}};
        ProbeDialog dialog(env, 500);
        dialog.show();
        QVERIFY(!dialog.stopButton()->isEnabled());
        dialog.setAllButton()->click();
        QVERIFY(dialog.stopButton()->isEnabled());
        QVERIFY(QTest::qWaitFor([&] { return f.link.serial.size() >= 5; }));
        dialog.stopButton()->click();
        // Sampled right after the stop. With a 1 ms interval, a timer still running would add
        // lines during the 30 ms wait.
        const std::size_t sent = f.link.serial.size();
        QTest::qWait(30);
        QCOMPARE(f.link.serial.size(), sent);
        QVERIFY(!dialog.runActive());
        QVERIFY(!dialog.stopButton()->isEnabled());
        QVERIFY(dialog.closeButton()->isEnabled());
        QVERIFY(dialog.close());
    }

    void runBlocksEveryWayOut() {
        testing::SessionFixture f;
        DialogEnv env{f.session, {}, {}};
        ProbeDialog dialog(env, 50);
        dialog.show();
        dialog.setAllButton()->click();
        QVERIFY(dialog.runActive());
        QVERIFY(!dialog.okButton()->isEnabled());
        QVERIFY(!dialog.closeButton()->isEnabled());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.close());
        QVERIFY(dialog.isVisible());
        // Called directly, these get past the disabled buttons, so the dialog itself has to refuse
        // them during a run.
        dialog.accept();
        dialog.reject();
        QVERIFY(dialog.isVisible());
        QVERIFY(QTest::qWaitFor([&] { return !dialog.runActive(); }, 10000));
        QVERIFY(dialog.okButton()->isEnabled());
        QVERIFY(dialog.closeButton()->isEnabled());
        QVERIFY(dialog.close());
    }

    void tickShowingABoxIsNotEnteredAgain() {
        // A real notifier instead of the fixture's recording one: its modal boxes run an event
        // loop, and only there can the run's timer fire again inside its own tick.
        GuiNotifier notifier("XRVSET");
        testing::SessionFixture f(kXrvsetEdition, 0, &notifier);
        f.answerRunLines();
        DialogEnv env{f.session, {}, {}};
        ProbeDialog dialog(env, 3, true);
        testing::BoxWatcher watcher;
        // Keep each box open long enough for the 1 ms timer to fire inside it.
        std::function<void()> linger = [&] {
            QTest::qWait(20);
            watcher.whileNextBoxOpen(linger);
        };
        watcher.whileNextBoxOpen(linger);
        dialog.show();
        dialog.setAllButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !dialog.runActive(); }, 10000));
        // One box per item: no tick ran twice while its box was open.
        QCOMPARE(watcher.seen.size(), std::size_t{3});
        // Nothing was sent: the run is not finished, so the field keeps its last step.
        QCOMPARE(dialog.progressField()->text(), QStringLiteral("3"));
    }
};

XRV_REGISTER_TEST(ItemDialogTest);

}  // namespace
}  // namespace xrv::gui

#include "item_dialog_test.moc"
