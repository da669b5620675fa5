/*
 * Puts the output and sequence pattern dialogs through list choices, Set, Recall and Set all, and
 * checks every result in the session behind them. `f.image` holds the stored patterns, `f.work`
 * the state that outlives a dialog (selections, live outputs, run counter), and `f.link` and
 * `f.notifier` record the lines sent and the boxes raised. Tests prepare image and work state
 * before they build a dialog, because it takes its lists and selections from there when it opens.
 * Full Set all runs use shortened ticks and are followed tick by tick with a TickLog.
 */
#include <QTest>

#include "catalogue/patterns.h"
#include "catalogue/timed_run.h"
#include "core/reply_handler.h"
#include "dialogs/output_pattern_dialog.h"
#include "dialogs/sequence_pattern_dialog.h"
#include "session_fixture.h"
#include "tests/support/choose_entry.h"
#include "tests/support/qt_test_registry.h"

namespace xrv::gui {
namespace {

using testing::choose;
using testing::SessionFixture;

// The XRVSET edition with the Set-all ticks shortened, so a 64-pattern run is quick.
Edition fastEdition() {
    // Works on a copy, so the shared edition keeps its normal intervals for the other tests.
    Edition e = kXrvsetEdition;
    e.outputPatternSetAllMs = 2;
    e.sequencePatternSetAllMs = 2;
    return e;
}

// Both ends are included: 3 to 5 gives "I03I04I05", and a `from` above `to` gives an empty string.
std::string inputCodes(int from, int to) {
    std::string out;
    for (int n = from; n <= to; ++n) out += "I" + twoDigits(n);
    return out;
}

// Records, after each tick of a dialog's run, what the progress field shows and how many
// lines went out.
struct TickLog {
    // Qt calls slots in the order they were connected, so a log created after the dialog sees the
    // state its own tick handler has left. The lambda holds `this`, and the connection ends with
    // the dialog, not with the log: the log must not be copied or moved, and no tick may come
    // after it is gone.
    TickLog(ItemDialog& dialog, testing::RecordingLink& link) {
        QObject::connect(&dialog.runTimer(), &QTimer::timeout, &dialog, [&dialog, &link, this] {
            progress << dialog.progressField()->text();
            sent.push_back(link.serial.size());
            // The entry for this tick is already in the list, so its size is the tick's number
            // counted from 1. The check matters because calling an empty std::function throws.
            if (afterTick) afterTick(static_cast<int>(progress.size()));
        });
    }
    QStringList progress;
    std::vector<std::size_t> sent;
    std::function<void(int tick)> afterTick;
};

class OutputPatternDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void opensWithTheRememberedSelectionAndModelSizedLists() {
        SessionFixture f;
        f.work.currentPattern = 3;
        f.work.selections.output = 1;
        f.image.outputPatterns[3][1] = 40;
        DialogEnv env{f.session, {}, {}};
        OutputPatternDialog dialog(env, nullptr);
        dialog.show();
        QCOMPARE(dialog.patternList()->currentText(), QStringLiteral("03"));
        QCOMPARE(dialog.outputList()->currentText(), QStringLiteral("02"));
        // Inputs come first and the 64 SP sources follow, so a stored source number is also the
        // list index. Source 40 is the SP entry 40 - 32 = 8 counted from 0, hence SP09.
        QCOMPARE(dialog.sourceList()->count(), 32 + 64);
        QCOMPARE(dialog.sourceList()->itemText(31), QStringLiteral("IN32"));
        QCOMPARE(dialog.sourceList()->itemText(32), QStringLiteral("SP01"));
        QCOMPARE(dialog.sourceList()->currentIndex(), 40);
        QCOMPARE(dialog.sourceList()->currentText(), QStringLiteral("SP09"));
        // No file path is set, so the caption ends with its separating space.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("アウトプット・パターン File Name "));
        QCOMPARE(dialog.runTimer().interval(), 250);
        QVERIFY(!dialog.slaveList()->isEnabled());
    }

    void sourceChangeWritesTheImageAndRedrawsTheGrid() {
        SessionFixture f;
        DialogEnv env{f.session, {}, {}};
        // Outputs are stored from 0, so 8 selects output 09.
        f.work.selections.output = 8;
        {
            OutputPatternDialog dialog(env, nullptr);
            dialog.show();
            choose(dialog.patternList(), 3);
            QCOMPARE(f.work.currentPattern, 3);
            choose(dialog.sourceList(), 33);
            // Source 33 lies one past the first SP source, which is why the grid shows SP02 below.
            // The change goes into the stored pattern and the live status alike.
            QCOMPARE(f.image.outputPatterns[3][8], 33);
            QCOMPARE(f.work.outputStatus[8], 33);
            QCOMPARE(f.work.modified, 1);
            QCOMPARE(dialog.grid()->cells().size(), 16);
            QCOMPARE(dialog.grid()->cells()[8], QStringLiteral("out09=SP02"));
            QCOMPARE(dialog.grid()->cells()[0], QStringLiteral("out01=IN01"));

            // One choice writes the same source to all slots of the current pattern, and the
            // single-output list has to follow.
            choose(dialog.sameSourceList(), 5);
            for (int k = 0; k < kOutputSlots; ++k) QCOMPARE(f.image.outputPatterns[3][k], 5);
            QCOMPARE(dialog.grid()->cells()[15], QStringLiteral("out16=IN06"));
            QCOMPARE(dialog.sourceList()->currentText(), QStringLiteral("IN06"));

            choose(dialog.patternList(), 4);
            // Pattern 4 still has its own sources, so the bulk change stayed within pattern 3.
            QCOMPARE(dialog.grid()->cells()[15], QStringLiteral("out16=IN16"));
            choose(dialog.outputList(), 2);
            dialog.closeButton()->click();
        }
        // A second dialog on the same session: the first one has been destroyed, so what this one
        // shows can only have come from the session.
        OutputPatternDialog reopened(env, nullptr);
        reopened.show();
        QCOMPARE(reopened.patternList()->currentText(), QStringLiteral("04"));
        QCOMPARE(reopened.outputList()->currentText(), QStringLiteral("03"));
        QCOMPARE(reopened.sameSourceList()->currentText(), QStringLiteral("IN06"));
    }

    void freeShowsTheLiveStatus() {
        SessionFixture f;
        f.work.outputStatus[0] = 7;
        // Different from the live value on purpose. Pattern 0 is "Free" and must show the live
        // source 7 as IN08, not the stored 2, which would read IN03.
        f.image.outputPatterns[0][0] = 2;
        DialogEnv env{f.session, {}, {}};
        OutputPatternDialog dialog(env, nullptr);
        dialog.show();
        QCOMPARE(dialog.patternList()->currentText(), QStringLiteral("Free"));
        QCOMPARE(dialog.grid()->cells()[0], QStringLiteral("out01=IN08"));
    }

    // QTest finds this by its _data suffix and runs the slot of the same name once for each row.
    void setAndRecallSendTheirLines_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("pattern");
        QTest::addColumn<bool>("recall");
        QTest::addColumn<QString>("line");
        QTest::newRow("free switches the outputs")
            << 0 << 0 << false << QString::fromStdString("OS" + inputCodes(1, 16) + "\r\n");
        QTest::newRow("XRV-A pattern 3")
            << 0 << 3 << false << QString::fromStdString("OP03S01I32" + inputCodes(3, 16) + "\r\n");
        // The same stored source 32 is sent as S01 by model 0, which has 32 inputs, but as I33 by
        // model 2, where it is still an input.
        QTest::newRow("XRV-C pattern 3")
            << 2 << 3 << false << QString::fromStdString("OP03I33I32" + inputCodes(3, 16) + "\r\n");
        QTest::newRow("recall free") << 0 << 0 << true << QStringLiteral("OPFR\r\n");
        QTest::newRow("recall 12") << 0 << 12 << true << QStringLiteral("OP12\r\n");
    }
    void setAndRecallSendTheirLines() {
        QFETCH(int, model);
        QFETCH(int, pattern);
        QFETCH(bool, recall);
        QFETCH(QString, line);
        SessionFixture f(kXrvsetEdition, model);
        // Only pattern 3 is changed, so the rows for Free and for recall don't depend on it. The
        // two sources are swapped round the 32-input limit: 32 is the first value past it, 31 the
        // last within it.
        f.image.outputPatterns[3][0] = 32;
        f.image.outputPatterns[3][1] = 31;
        f.work.currentPattern = pattern;
        DialogEnv env{f.session, {}, {}};
        OutputPatternDialog dialog(env, nullptr);
        dialog.show();
        (recall ? dialog.recallButton() : dialog.setButton())->click();
        QCOMPARE(f.link.serial.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(f.link.serial[0]), line);
    }

    void rs485PrefixesTheChosenSlaveAddress() {
        SessionFixture f;
        f.work.rsControl = 1;
        DialogEnv env{f.session, {}, {}};
        OutputPatternDialog dialog(env, nullptr);
        dialog.show();
        QVERIFY(dialog.slaveList()->isEnabled());
        choose(dialog.slaveList(), 9);
        dialog.recallButton()->click();
        // The address goes in front of the command as two digits. at() throws if nothing was sent,
        // where [] would read past the end.
        QCOMPARE(f.link.serial.at(0), std::string("09OPFR\r\n"));
    }

    void setAllSendsTheSixtyFourPatternsOnePerTick() {
        const Edition edition = fastEdition();
        SessionFixture f(edition);
        f.answerRunLines();
        // Index 64 is the last pattern, because index 0 is taken by Free. Source 40 makes the last
        // line recognisable as S09.
        f.image.outputPatterns[64][0] = 40;
        DialogEnv env{f.session, {}, {}};
        OutputPatternDialog dialog(env, nullptr);
        dialog.show();
        TickLog log(dialog, f.link);
        log.afterTick = [&](int) {
            if (!dialog.runActive()) return;  // the last tick ended it
            // While the run is under way nothing leaves the dialog and the lists are inert.
            QVERIFY(!dialog.okButton()->isEnabled());
            QVERIFY(!dialog.closeButton()->isEnabled());
            QTest::keyClick(&dialog, Qt::Key_Escape);
            QVERIFY(!dialog.close());
            // Tries to change the pattern in mid-run; the check on `currentPattern` after the run
            // shows that it had no effect.
            choose(dialog.patternList(), 9);
        };
        dialog.setAllButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !dialog.runActive(); }, 20000));
        QVERIFY(dialog.isVisible());
        QCOMPARE(f.link.serial.size(), std::size_t{64});
        for (int n = 1; n <= 64; ++n) {
            QCOMPARE(QString::fromStdString(f.link.serial[n - 1]).left(4),
                     QStringLiteral("OP%1").arg(n, 2, 10, QChar('0')));
            QCOMPARE(log.sent[n - 1], std::size_t(n));  // one line per tick
            // The field shows the step number until the last tick, which replaces it with two
            // spaces because the run has finished.
            QCOMPARE(log.progress[n - 1], n < 64 ? QString::number(n) : QStringLiteral("  "));
        }
        // Pattern 64 has S09 in its first slot and its initial inputs 02 to 16 in the rest.
        QCOMPARE(f.link.serial[63], "OP64S09" + inputCodes(2, 16) + "\r\n");
        QCOMPARE(f.work.currentPattern, 0);
        QCOMPARE(f.work.setAllCounter, 0);
        QVERIFY(dialog.okButton()->isEnabled());
        QVERIFY(dialog.closeButton()->isEnabled());
        QVERIFY(f.notifier.boxes.empty());
    }

    void errorReplyStopsTheRunAtTheNextTick() {
        const Edition edition = fastEdition();
        SessionFixture f(edition);
        DialogEnv env{f.session, {}, {}};
        OutputPatternDialog dialog(env, nullptr);
        dialog.show();
        TickLog log(dialog, f.link);
        log.afterTick = [&](int tick) {
            // The switcher answers each line; the fifth it refuses.
            if (tick <= 5) handleReplyLine(f.session, tick == 5 ? "E3\r\n" : "GO\r\n");
        };
        dialog.setAllButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !dialog.runActive(); }, 5000));
        QCOMPARE(f.link.serial.size(), std::size_t{5});
        // Six ticks but five lines: the sixth finds the error from the fifth reply, sends nothing
        // and ends the run. The field therefore still shows 5.
        QCOMPARE(log.progress.size(), 6);
        QCOMPARE(dialog.progressField()->text(), QStringLiteral("5"));
        // The flag is cleared with the stop, so the error isn't left standing for the next run.
        QCOMPARE(f.work.replyErrorFlag, 0);
        QVERIFY(dialog.okButton()->isEnabled());
        QCOMPARE(f.notifier.texts(),
                 std::vector<std::string>{"Command Error\nステップ 5（メモリ・パターン05）で中断しました。"});
    }

    void setAllOverTcpWithoutConnectionIsRefused() {
        SessionFixture f;
        f.work.interfaceKind = kInterfaceTcp;
        DialogEnv env{f.session, {}, {}};
        OutputPatternDialog dialog(env, nullptr);
        dialog.show();
        dialog.setAllButton()->click();
        // Refused before the timer starts, so the buttons stay usable and not one line goes out.
        QVERIFY(!dialog.runActive());
        QVERIFY(!dialog.runTimer().isActive());
        QVERIFY(dialog.okButton()->isEnabled());
        QCOMPARE(f.notifier.texts(), std::vector<std::string>{"Socket が接続されていません"});
        QVERIFY(f.link.tcp.empty());
    }
};

class SequencePatternDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void listsAndGridFollowTheModel() {
        // Model 1 has 48 channels, which sets the length of both the channel list and the grid.
        SessionFixture f(kXrvsetEdition, 1);
        DialogEnv env{f.session, {}, {}};
        SequencePatternDialog dialog(env, nullptr);
        dialog.show();
        QCOMPARE(dialog.channelList()->count(), 48);
        QCOMPARE(dialog.timeList()->count(), 100);
        QCOMPARE(dialog.timeList()->itemText(0), QStringLiteral("SKIP"));
        // One entry fewer than the single-channel list because SKIP is missing, so entry k stands
        // for the time k + 1.
        QCOMPARE(dialog.sameTimeList()->count(), 99);
        QCOMPARE(dialog.sameTimeList()->currentText(), QStringLiteral("03"));
        QCOMPARE(dialog.grid()->cells().size(), 48);
        QCOMPARE(dialog.grid()->cells()[47], QStringLiteral("ch48=03"));
        QCOMPARE(dialog.grid()->columnWidth(), 80);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("シーケンス・パターン File Name "));
    }

    void timeChangesWriteTheImage() {
        SessionFixture f;
        DialogEnv env{f.session, {}, {}};
        SequencePatternDialog dialog(env, nullptr);
        dialog.show();
        // Sequence patterns have no Free entry: index 6 is pattern 07, whereas in the output
        // dialog the index is the pattern number.
        choose(dialog.patternList(), 6);
        choose(dialog.channelList(), 4);
        choose(dialog.timeList(), 0);
        QCOMPARE(f.image.sequencePatterns[6][4], 0);
        QCOMPARE(f.work.modified, 1);
        QCOMPARE(dialog.grid()->cells()[4], QStringLiteral("ch05=SKIP"));
        choose(dialog.sameTimeList(), 11);
        // Entry 11 writes 12, as this list starts at 1. Only the 32 channels of model 0 are
        // changed.
        for (int k = 0; k < 32; ++k) QCOMPARE(f.image.sequencePatterns[6][k], 12);
        QCOMPARE(f.image.sequencePatterns[6][32], 3);  // beyond the model: left alone
        QCOMPARE(dialog.timeList()->currentText(), QStringLiteral("12"));
        choose(dialog.patternList(), 0);
        QCOMPARE(dialog.grid()->cells()[4], QStringLiteral("ch05=03"));
    }

    void setRefusesAnAllSkipPattern() {
        SessionFixture f(kXrvsetEdition, 1);
        // A time of 0 means SKIP, so this leaves the pattern without a single channel to step
        // through.
        f.image.sequencePatterns[6].fill(0);
        f.work.selections.sequencePattern = 6;
        DialogEnv env{f.session, {}, {}};
        SequencePatternDialog dialog(env, nullptr);
        dialog.show();
        dialog.setButton()->click();
        QVERIFY(f.link.serial.empty());
        QCOMPARE(f.notifier.texts(),
                 std::vector<std::string>{"全部をスキップに設定することは､できません！"});
        choose(dialog.patternList(), 1);
        dialog.setButton()->click();
        QCOMPARE(f.link.serial.size(), std::size_t{1});
        // 4 characters for "SP02", 48 channels of 2 digits each and the line end of 2: 4 + 96 + 2
        // = 102.
        QCOMPARE(f.link.serial[0].size(), std::size_t{102});
        QCOMPARE(f.link.serial[0].substr(0, 8), std::string("SP020303"));
    }

    void setAllWarnsForAnAllSkipPatternAndGoesOn() {
        const Edition edition = fastEdition();
        SessionFixture f(edition);
        f.answerRunLines();
        f.image.sequencePatterns[6].fill(0);
        DialogEnv env{f.session, {}, {}};
        SequencePatternDialog dialog(env, nullptr);
        dialog.show();
        dialog.setAllButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !dialog.runActive(); }, 20000));
        // 64 patterns less the refused one. The gap shows in the next two checks, where SP06 is
        // followed directly by SP08.
        QCOMPARE(f.link.serial.size(), std::size_t{63});
        QCOMPARE(f.link.serial[5].substr(0, 4), std::string("SP06"));
        QCOMPARE(f.link.serial[6].substr(0, 4), std::string("SP08"));
        // The warning when it came, and at the end the pattern that was not sent.
        QCOMPARE(f.notifier.texts(),
                 (std::vector<std::string>{std::string(kAllSkipText) + "\nシーケンス・パターン07",
                                           std::string(kNotCarriedOutText) + "\n\n" +
                                               std::string(kAllSkipText) +
                                               "\nシーケンス・パターン07"}));
        // The number stays because one pattern was not sent; a run that sends them all ends with
        // the field blank.
        QCOMPARE(dialog.progressField()->text(), QStringLiteral("64"));
    }
};

XRV_REGISTER_TEST(OutputPatternDialogTest);
XRV_REGISTER_TEST(SequencePatternDialogTest);

}  // namespace
}  // namespace xrv::gui

#include "pattern_dialogs_test.moc"
