/*
 * Drives GuiNotifier through real modal message boxes and checks what the operator would see:
 * caption, icon, text, owner window, order, and whether any of it is cut off. A BoxWatcher plays
 * the operator. It records a box in `seen`, answers it, and can run a hook while the next box is
 * open, which is how a test raises a second box from inside the first. show() returns before its
 * box appears, so tests spin the event loop with qWaitFor, whereas ask() and showNow() come back
 * with their box already dismissed.
 */
#include "dialogs/gui_notifier.h"

#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QTest>

#include "box_watcher.h"
#include "tests/support/qt_test_registry.h"

namespace xrv::gui {
namespace {

using testing::BoxWatcher;

// What the box draws: empty when its whole text and its caption fit, else what is cut.
QString clipping(const QMessageBox& box) {
    // Qt gives the text label of a QMessageBox this object name. If it can't be found, the
    // non-empty result makes the callers fail instead of passing without a measurement.
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label) return QStringLiteral("no text label");
    const QRect room = label->contentsRect();
    if (label->wordWrap()) {
        // A wrapped text grows downwards, so the test is the height it needs at the width it has
        // now.
        if (label->heightForWidth(room.width()) > room.height()) return box.text();
    } else {
        for (const QString& line : box.text().split('\n')) {
            // Without wrapping, each line is drawn on its own row, so one line wider than the
            // label is enough to be cut, however short the others are.
            if (label->fontMetrics().horizontalAdvance(line) > room.width()) return line;
        }
    }
    // The title bar holds the caption beside the window icon and three buttons.
    if (box.width() < box.fontMetrics().horizontalAdvance(box.windowTitle()) + 100) {
        return box.windowTitle();
    }
    return {};
}

// QTest runs each private slot as a test of its own. Q_OBJECT in a .cpp file needs the include of
// its .moc at the end, or the class has no meta-object to run them through.
class GuiNotifierTest : public QObject {
    Q_OBJECT
  private slots:
    void boxCarriesCaptionIconAndText() {
        QMainWindow main;
        GuiNotifier notifier("XRVSET");
        notifier.setMainWindow(&main);
        BoxWatcher watcher;
        notifier.show(boxes::kError, "No Connect");
        // Not inside the call: whoever raised it (a link reading replies) goes on at once.
        QCOMPARE(watcher.seen.size(), std::size_t{0});
        // qWaitFor processes events while it polls. Without it the queued box would have no chance
        // to open, and `seen` would stay empty.
        QVERIFY(QTest::qWaitFor([&] { return watcher.seen.size() == 1; }));
        QCOMPARE(watcher.seen[0].caption, QStringLiteral("Error"));
        QCOMPARE(watcher.seen[0].text, QStringLiteral("No Connect"));
        QCOMPARE(watcher.seen[0].icon, QMessageBox::Critical);
        // No modal dialog is open here, so the box belongs to the window given to setMainWindow().
        QCOMPARE(watcher.seen[0].owner, &main);
    }

    void everyBoxShowsItsWholeTextAndCaption() {
        const QString damaged = QStringLiteral(
            "ファイルが不完全か壊れています。読み込めた値だけを取り込みました。\n"
            "6502 行目: 範囲外の値です。");
        const std::vector<std::pair<QString, QString>> cases = {
            {"Error", "No Connect"},
            {"設定完了", "Success"},
            {"Error", "全部をスキップに設定することは､できません！"},
            {"Error", "Socket が接続されていません"},
            {"XRVSET", "TCP/IPを切断してください。"},
            {"Error", damaged},
            {"タイトル設定 File Name /home/operator/設定/site-a.dat", "OK"},
            {"Error", QString(40, QChar(0x30A2))},  // long enough to wrap
        };
        GuiNotifier notifier("XRVSET");
        for (const auto& [caption, text] : cases) {
            // A new watcher for each case, so that a count of 1 below means this case's box and
            // not one left from the round before.
            BoxWatcher watcher;
            // Starts non-empty on purpose: if the hook never runs, the isEmpty() check fails
            // instead of passing for a box that was not measured.
            QString cut = QStringLiteral("never shown");
            watcher.whileNextBoxOpen([&] {
                cut = clipping(*qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
            });
            // A named string, so the caption's bytes last to the end of the round, past the wait
            // in which the box is shown.
            const std::string captionBytes = caption.toStdString();
            notifier.show({captionBytes, BoxIcon::Exclamation, BoxSound::None},
                          text.toStdString());
            QVERIFY(QTest::qWaitFor([&] { return watcher.seen.size() == 1; }));
            QVERIFY2(cut.isEmpty(), qPrintable(caption + " / " + text + ": cut " + cut));
        }
    }

    void questionShowsItsWholeText() {
        GuiNotifier notifier("XRVSET");
        for (const char* text : {"データを保存せずに新規作成しますか？",
                                 "データを保存せずにファイルを開きますか？",
                                 "データを保存せずに終了しますか？"}) {
            // The answer itself doesn't matter here, but ask() returns only once the question has
            // been answered.
            BoxWatcher watcher(QMessageBox::No);
            QString cut = QStringLiteral("never shown");
            watcher.whileNextBoxOpen([&] {
                cut = clipping(*qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
            });
            // No wait is needed: the hook has filled `cut` by the time ask() returns.
            notifier.ask("XRVSET", text);
            QVERIFY2(cut.isEmpty(), qPrintable(QString::fromUtf8(text) + ": cut " + cut));
        }
    }

    void boxRaisedWhileAnotherIsOpenWaitsItsTurn() {
        QMainWindow main;
        GuiNotifier notifier("XRVSET");
        notifier.setMainWindow(&main);
        BoxWatcher watcher;
        // Both values are taken while the first box is open, because the queue is empty again by
        // the time the checks run.
        std::size_t waitingInside = 0;
        int seenInside = 0;
        watcher.whileNextBoxOpen([&] {
            // A reply handled in the first box's event loop raises a second box.
            notifier.show(boxes::kSerialCompletion, "Success");
            waitingInside = notifier.waiting();
            seenInside = static_cast<int>(watcher.seen.size());
        });
        notifier.show(boxes::kReplyError, "Command Error");
        QVERIFY(QTest::qWaitFor([&] { return watcher.seen.size() == 2; }));
        // The box on screen is not counted, only the one behind it.
        QCOMPARE(waitingInside, std::size_t{1});
        // The first box is recorded before the hook runs, and show() did not open the second one
        // on top of it.
        QCOMPARE(seenInside, 1);
        QCOMPARE(watcher.texts(), (QStringList{"Command Error", "Success"}));
        QCOMPARE(watcher.seen[1].caption, QStringLiteral("設定完了"));
        QCOMPARE(watcher.seen[1].icon, QMessageBox::NoIcon);
        QCOMPARE(notifier.waiting(), std::size_t{0});
    }

    void activeModalDialogOwnsTheBox() {
        QMainWindow main;
        GuiNotifier notifier("XRVSET");
        notifier.setMainWindow(&main);
        QDialog dialog(&main);
        dialog.setModal(true);
        dialog.show();
        // The owner depends on which modal widget is active, so the dialog must be up before the
        // box is raised.
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeModalWidget() == &dialog; }));
        BoxWatcher watcher;
        notifier.show(boxes::kWarning, "TCP/IPを切断してください。");
        QVERIFY(QTest::qWaitFor([&] { return watcher.seen.size() == 1; }));
        // The dialog takes precedence over the main window, although the main window was set as
        // well.
        QCOMPARE(watcher.seen[0].owner, &dialog);
        QCOMPARE(watcher.seen[0].icon, QMessageBox::Warning);
    }

    void questionAnswersYesOrNo() {
        GuiNotifier notifier("XRVSET");
        BoxWatcher watcher(QMessageBox::No);
        QVERIFY(!notifier.ask("XRVSET", "データを保存せずに終了しますか？"));
        // The same watcher answers both questions; only its reply changes, so the two results show
        // that No gives false and Yes gives true.
        watcher.setAnswer(QMessageBox::Yes);
        QVERIFY(notifier.ask("XRVSET", "データを保存せずに終了しますか？"));
        QCOMPARE(watcher.seen.size(), std::size_t{2});
        QCOMPARE(watcher.seen[0].caption, QStringLiteral("XRVSET"));
        QCOMPARE(watcher.seen[0].icon, QMessageBox::Question);
    }

    void boxRaisedDuringQuestionWaitsForTheAnswer() {
        GuiNotifier notifier("XRVSET");
        BoxWatcher watcher(QMessageBox::Yes);
        watcher.whileNextBoxOpen([&] { notifier.show(boxes::kError, "No Connect"); });
        QVERIFY(notifier.ask("XRVSET", "データを保存せずに新規作成しますか？"));
        QVERIFY(QTest::qWaitFor([&] { return watcher.seen.size() == 2; }));
        QCOMPARE(watcher.texts(),
                 (QStringList{"データを保存せずに新規作成しますか？", "No Connect"}));
    }

    // A run's own warning: shown inside the call, which returns once it is dismissed; a box
    // raised meanwhile waits for it.
    void warningShownAtOnceReturnsWhenDismissed() {
        GuiNotifier notifier("XRVSET");
        BoxWatcher watcher;
        watcher.whileNextBoxOpen([&] { notifier.show(boxes::kError, "No Connect"); });
        notifier.showNow(boxes::kWarning, "全部をスキップに設定することは､できません！");
        // No events are processed between the return of showNow() and this check, so a count of 1
        // proves that the second box did not open inside the call.
        QCOMPARE(watcher.seen.size(), std::size_t{1});
        QCOMPARE(watcher.seen[0].icon, QMessageBox::Warning);
        QVERIFY(QTest::qWaitFor([&] { return watcher.seen.size() == 2; }));
        QCOMPARE(watcher.seen[1].text, QStringLiteral("No Connect"));
    }

    // However often a peer or a dead link raises a box, one of each text waits or shows.
    void aBoxEqualToOneShowingOrWaitingIsNotQueuedAgain() {
        GuiNotifier notifier("XRVNET");
        BoxWatcher watcher;
        int raisedWhileOpen = 0;
        // These thousand calls meet their own text on screen, while the thousand in the loop
        // further down meet it in the queue. Both kinds of repeat must be dropped.
        watcher.whileNextBoxOpen([&] {
            for (; raisedWhileOpen < 1000; ++raisedWhileOpen) {
                notifier.show(boxes::kNetError, "Socket コマンド");
            }
        });
        for (int k = 0; k < 1000; ++k) notifier.show(boxes::kNetError, "Socket コマンド");
        notifier.show(boxes::kNetNotice, "Socket ＯＫ");
        // One box for each of the two texts: 1001 calls have left two entries, and none is on
        // screen yet.
        QCOMPARE(notifier.waiting(), std::size_t{2});
        QVERIFY(QTest::qWaitFor([&] { return watcher.seen.size() == 2; }));
        // Extra time for a wrongly queued repeat to appear before the texts are compared.
        QTest::qWait(50);
        QCOMPARE(raisedWhileOpen, 1000);
        QCOMPARE(watcher.texts(), (QStringList{"Socket コマンド", "Socket ＯＫ"}));
        QCOMPARE(notifier.waiting(), std::size_t{0});
        notifier.show(boxes::kNetError, "Socket コマンド");  // shown again once it has gone
        QVERIFY(QTest::qWaitFor([&] { return watcher.seen.size() == 3; }));
    }

    // A peer that keeps talking: a box it raises is not shown again within ten seconds of its
    // dismissal, and the operator has the window in between. Other boxes are not held back.
    void aBoxFromALinkIsNotShownAgainSoonAfterItsDismissal() {
        GuiNotifier notifier("XRVNET");
        auto now = std::chrono::steady_clock::now();
        // The notifier reads `now` by reference, so the test moves time on by assigning to it and
        // never waits out the ten seconds. `now` must outlive the notifier's use of the clock.
        notifier.setClock([&now] { return now; });
        BoxWatcher watcher;
        notifier.showFromLink(boxes::kNetError, "Socket コマンド");
        QVERIFY(QTest::qWaitFor([&] { return watcher.seen.size() == 1; }));
        // Lets the first box close completely, since the hold counts from its dismissal and not
        // from the call that raised it.
        QTest::qWait(20);
        for (int k = 0; k < 100; ++k) notifier.showFromLink(boxes::kNetError, "Socket コマンド");
        // 9.9 s after the dismissal is still inside the hold, so this repeat is dropped like the
        // hundred before it.
        now += std::chrono::milliseconds(9900);
        notifier.showFromLink(boxes::kNetError, "Socket コマンド");
        notifier.showFromLink(boxes::kNetNotice, "Socket ＯＫ");  // another text is shown
        notifier.show(boxes::kNetError, "Socket コマンド");      // and so is the operator's own
        QVERIFY(QTest::qWaitFor([&] { return watcher.seen.size() == 3; }));
        QTest::qWait(50);
        QCOMPARE(watcher.texts(),
                 (QStringList{"Socket コマンド", "Socket ＯＫ", "Socket コマンド"}));
        // That makes 19.9 s since the link's box and 10 s since the operator's own with the same
        // text, so the hold is over whichever of them it counts from.
        now += std::chrono::seconds(10);
        notifier.showFromLink(boxes::kNetError, "Socket コマンド");
        QVERIFY(QTest::qWaitFor([&] { return watcher.seen.size() == 4; }));
    }
};

XRV_REGISTER_TEST(GuiNotifierTest);

}  // namespace
}  // namespace xrv::gui

#include "gui_notifier_test.moc"
