/*
 * Checks that traffic told to the session comes out alike in the log window, in a saved file and
 * in the file kept by --log. One case runs over a real link and compares the window line by line
 * with the simulator's own log; the others need no switcher and feed lines in with tellTraffic.
 * The store holds the lines whether or not the window is open, and the window catches up with it a
 * little later, which is why checks on the view often retry while checks on the store do not.
 * Passwords must be masked wherever a line is shown or written.
 */
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTranslator>

#include "core/send_path.h"
#include "core/traffic_store.h"
#include "dialogs/output_pattern_dialog.h"
#include "frame_fixture.h"
#include "logged_pty_sim.h"
#include "tests/support/choose_entry.h"
#include "tests/support/close_next_dialog.h"
#include "tests/support/operator_input.h"
#include "tests/support/qt_test_registry.h"

namespace xrv::xrvset {
namespace {

using testing::choose;
using testing::FrameFixture;
using testing::LoggedPtySim;

// Entry 0 is COM1, the name the peer text in the log begins with.
shell::ProgramSettings onCom1(const QString& device) {
    shell::ProgramSettings profile;
    profile.comDevices[0] = device.toStdString();
    return profile;
}

// "送信 <text>" / "受信 <text>" for each line of the traffic log, or of the simulator's log
// (its "<" is what the program sent, its ">" what it received).
QStringList directedLines(const QStringList& lines, const QString& peer) {
    QStringList out;
    for (const QString& line : lines) {
        // Drops the time, which is the first field. Lines that are neither sent nor received, such
        // as link events, are passed over, since the simulator has no counterpart for them.
        const QString rest = line.section(QLatin1Char(' '), 1);
        if (!rest.startsWith(QStringLiteral("送信 ")) && !rest.startsWith(QStringLiteral("受信 ")))
            continue;
        // The direction is two characters and a space, so the peer starts at position 3. "送信 COM1
        // (x) GO" is taken apart into "送信" and "COM1 (x) GO", and comes out as "送信 GO".
        const QString direction = rest.left(2);
        QString text = rest.mid(3);
        // A wrong peer gives up the whole list for this one entry, so the comparison fails and
        // shows the offending text.
        if (!text.startsWith(peer + QLatin1Char(' '))) return {QStringLiteral("peer?") + text};
        out << direction + QLatin1Char(' ') + text.mid(peer.size() + 1);
    }
    return out;
}

QStringList simDirectedLines(const QString& log) {
    QStringList out;
    // Skips two fields without looking at them, then takes the direction sign and all that
    // follows. Lines of another form are left out.
    static const QRegularExpression kLine(QStringLiteral("^\\S+ \\S+ ([<>]) (.*)$"));
    for (const QString& line : log.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = kLine.match(line);
        if (!m.hasMatch()) continue;
        // The simulator sees the line from the other end: what it received, "<", is what the
        // program sent.
        out << (m.captured(1) == QLatin1String("<") ? QStringLiteral("送信 ")
                                                    : QStringLiteral("受信 ")) +
                   m.captured(2);
    }
    return out;
}

// Empty parts are skipped, so a cleared window gives an empty list and not one empty line.
QStringList shownLines(const gui::TrafficLogWindow& window) {
    return window.view()->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class TrafficLogTest : public QObject {
    Q_OBJECT
  private slots:
    void holdsExactlyTheLinesOfTheSimulatorsLogWithThePasswordMasked() {
        LoggedPtySim sim;
        FrameFixture f(onCom1(sim.device()));
        f.app.startLinks();
        // The window is opened before the first command, so it has to take in lines as they come.
        f.frame.action(shell::Command::TrafficLog)->trigger();
        gui::TrafficLogWindow* window = f.frame.trafficLogWindow();
        QVERIFY(window != nullptr && window->isVisible());

        gui::OutputPatternDialog dialog(f.frame.dialogEnv(), &f.frame);
        dialog.show();
        choose(dialog.sourceList(), 4);
        dialog.setButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !f.notifier.boxes.empty(); }, 5000));
        sendLine(f.app.session, "PN730526\r\n");
        dialog.setAllButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !dialog.runActive(); }, 40000));
        // The run can end while its last reply is still on the way; both logs are complete only
        // when nothing is pending.
        QVERIFY(QTest::qWaitFor([&] { return f.app.work.replyPending == 0; }, 3000));

        const QString peer = QStringLiteral("COM1 (") + sim.device() + QLatin1Char(')');
        const QStringList shown = directedLines(shownLines(*window), peer);
        const QStringList simulated = simDirectedLines(sim.log());
        // Without this, two empty lists would agree and the case would prove nothing.
        QVERIFY(shown.size() > 10);
        // Compared as they stand, masked password included, so the lines must agree in content,
        // number and order.
        QCOMPARE(shown, simulated);
        QVERIFY(shown.contains(QStringLiteral("送信 PN******\\r\\n")));
        // Searches the whole text of the window, since directedLines leaves some lines out.
        QVERIFY(!window->view()->toPlainText().contains(QStringLiteral("730526")));
        // Time to the millisecond first.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d{3} "))
                    .match(shownLines(*window).first())
                    .hasMatch());
        dialog.accept();
    }

    void staysWithinItsBoundAndFollowsTheNewestUnlessScrolledUp() {
        FrameFixture f;
        f.frame.action(shell::Command::TrafficLog)->trigger();
        gui::TrafficLogWindow* window = f.frame.trafficLogWindow();
        // 500 lines more than the store may hold, so the first 500 have to drop out. Numbering
        // starts at 0, which makes flood - 1 the newest.
        const int flood = static_cast<int>(TrafficStore::kLineLimit) + 500;
        for (int n = 0; n < flood; ++n) {
            tellTraffic(f.app.session, TrafficDirection::In, "GO" + std::to_string(n) + "\r\n");
        }
        const TrafficStore& store = f.app.traffic.store();
        QCOMPARE(store.size(), TrafficStore::kLineLimit);
        // One text block for each line. The view is given time to catch up, whereas the store had
        // its final size at once.
        QTRY_COMPARE(window->view()->blockCount(), static_cast<int>(TrafficStore::kLineLimit));
        QVERIFY(window->view()->document()->lastBlock().text().endsWith(
            QStringLiteral("GO%1\\r\\n").arg(flood - 1)));
        QScrollBar* bar = window->view()->verticalScrollBar();
        QCOMPARE(bar->value(), bar->maximum());

        bar->setValue(bar->maximum() / 2);
        const int up = bar->value();
        tellTraffic(f.app.session, TrafficDirection::In, "GO\r\n");
        QTRY_VERIFY(window->view()->document()->lastBlock().text().endsWith(QStringLiteral(" GO\\r\\n")));
        // A new line pushes out the oldest one, so the text may move up under the reader and the
        // value may fall. It must not rise, which would mean the view had jumped towards the end.
        QVERIFY(bar->value() <= up);
        // Back at the very bottom, the window must follow new lines again.
        bar->setValue(bar->maximum());
        tellTraffic(f.app.session, TrafficDirection::In, "GN\r\n");
        QTRY_VERIFY(window->view()->document()->lastBlock().text().endsWith(QStringLiteral(" GN\\r\\n")));
        QCOMPARE(bar->value(), bar->maximum());

        window->clearButton()->click();
        // Clearing empties the store itself and not just the view, so a file saved afterwards
        // would not hold the old lines either.
        QCOMPARE(store.size(), std::size_t{0});
        QTRY_VERIFY(window->view()->toPlainText().isEmpty());
    }

    void savesTheLinesHeldToATextFile() {
        FrameFixture f;
        f.frame.action(shell::Command::TrafficLog)->trigger();
        tellTraffic(f.app.session, TrafficDirection::Out, "PN123456\r\n");
        tellTraffic(f.app.session, TrafficDirection::In, "GO\r\n");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("traffic.log"));
        // Saved through the traffic log and not through the window, then compared with what the
        // window shows.
        QVERIFY(f.app.traffic.save(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList saved = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'),
                                                                          Qt::SkipEmptyParts);
        QTRY_COMPARE(shownLines(*f.frame.trafficLogWindow()), saved);
        // Two spaces follow the direction because tellTraffic names no peer, which leaves that
        // column empty. The six digits become six stars.
        QVERIFY(saved.at(0).endsWith(QStringLiteral(" 送信  PN******\\r\\n")));
    }

    // An operator who opens the log after a fault sees what led to it; --log gets every line.
    void keepsWhatCameBeforeItsWindowOpenedAndWritesTheFileAlike() {
        FrameFixture f;
        QTemporaryDir dir;
        QString error;
        QFile file(dir.filePath(QStringLiteral("x.log")));
        // Opened before any traffic, so the file has to hold both lines.
        QVERIFY(f.app.traffic.openFile(file.fileName(), error));
        tellTraffic(f.app.session, TrafficDirection::Out, "RAD\r\n");
        tellTraffic(f.app.session, TrafficDirection::In, "PN654321\r\n");
        f.frame.action(shell::Command::TrafficLog)->trigger();
        const QStringList shown = shownLines(*f.frame.trafficLogWindow());
        // Both lines came before the window was opened, so they can only have been filled in from
        // the store.
        QCOMPARE(shown.size(), 2);
        QVERIFY(shown.at(0).endsWith(QStringLiteral(" 送信  RAD\\r\\n")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString written = QString::fromUtf8(file.readAll());
        // Read while the log still has the file open, so each line must have been written out at
        // once and not held until closing. Every line, the last one too, ends in a newline.
        QCOMPARE(written, shown.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        // A password is masked in received lines as well as in sent ones.
        QVERIFY(written.endsWith(QStringLiteral(" 受信  PN******\\r\\n\n")));
    }

    // The window speaks the chosen language; the saved log and --log hold the same bytes in
    // every language.
    void showsItsOwnWordsInEnglishAndSavesThemAsEver() {
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/i18n/xrv_en.qm")));
        // Installed before the frame is built and the lines are told, so the --log file is written
        // while English is active.
        QApplication::installTranslator(&english);
        FrameFixture f;
        QTemporaryDir dir;
        QString error;
        QFile file(dir.filePath(QStringLiteral("x.log")));
        QVERIFY(f.app.traffic.openFile(file.fileName(), error));
        tellTraffic(f.app.session, TrafficDirection::Out, "RAD\r\n");
        // The message travels as its source text and argument and is put into words only on
        // output. That lets the window say "Arrived (slot 3)" and the file keep the Japanese.
        tellLinkEvent(f.app.session, "#3 192.0.2.10:50321",
                      Message(XRV_MESSAGE("TrafficLog", "着信（スロット %1）"), {"3"}));
        // Too long to be shown whole: the line is cut, and its full length is added in words that
        // are translated too.
        tellTraffic(f.app.session, TrafficDirection::In, std::string(1001, 'A'));
        f.frame.action(shell::Command::TrafficLog)->trigger();
        const QStringList shown = shownLines(*f.frame.trafficLogWindow());
        // The window's lines have been read by now. The file saved below is written without the
        // translator and the --log file was written with it, yet their bytes must be equal.
        QApplication::removeTranslator(&english);

        QCOMPARE(shown.size(), 3);
        QVERIFY(shown.at(0).endsWith(QStringLiteral(" Sent  RAD\\r\\n")));
        QVERIFY(
            shown.at(1).endsWith(QStringLiteral(" Event #3 192.0.2.10:50321 Arrived (slot 3)")));
        QVERIFY(shown.at(2).endsWith(QStringLiteral("A … (1001 bytes in all)")));
        const QString saved = dir.filePath(QStringLiteral("saved.log"));
        QVERIFY(f.app.traffic.save(saved));
        QFile savedFile(saved);
        QVERIFY(file.open(QIODevice::ReadOnly) && savedFile.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        QCOMPARE(savedFile.readAll(), written);
        const QStringList lines =
            QString::fromUtf8(written).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.at(0).endsWith(QStringLiteral(" 送信  RAD\\r\\n")));
        QVERIFY(
            lines.at(1).endsWith(QStringLiteral(" 通知 #3 192.0.2.10:50321 着信（スロット 3）")));
        QVERIFY(lines.at(2).endsWith(QStringLiteral("A …（全 1001 バイト）")));
        // "hh:mm:ss.zzz" is 12 characters. The same time in window and file shows that it was
        // stamped when the line was told, not when it was shown.
        for (int n = 0; n < 3; ++n)
            QCOMPARE(lines.at(n).left(12), shown.at(n).left(12));  // the time
    }

    // Beside the main window, not over it; a run dialog neither keeps it from opening (Ctrl+L)
    // nor from answering.
    void opensBesideTheWindowAndWorksWhileARunDialogIsUp() {
        FrameFixture f;
        f.frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.frame));
        tellTraffic(f.app.session, TrafficDirection::Out, "RAD\r\n");
        gui::TrafficLogWindow* window = nullptr;
        // In place before the action is triggered, since the callback has to run while the run
        // dialog is up.
        testing::NextDialogCloser closer([&](QDialog* run) {
            // The keys go to the run dialog, not to the main window whose action they stand for,
            // so the shortcut must work from there too.
            QTest::keyClick(run, Qt::Key_L, Qt::ControlModifier);
            window = f.frame.trafficLogWindow();
            QVERIFY(window != nullptr && window->isVisible());
            QVERIFY(QTest::qWaitForWindowExposed(window));
            // The two outer frames, title bars included, may not overlap at all.
            QVERIFY(!window->frameGeometry().intersects(f.frame.frameGeometry()));
            // The one line told before the window existed.
            QTRY_COMPARE(shownLines(*window).size(), 1);
            testing::operatorClick(window->clearButton());  // the run dialog does not swallow it
            QCOMPARE(f.app.traffic.store().size(), std::size_t{0});
        });
        f.frame.action(shell::Command::AllItems)->trigger();
        QVERIFY(closer.seen());
        // A failed check inside the callback leaves only the callback, so the result is checked
        // again out here.
        QVERIFY(window != nullptr);
    }
};

XRV_REGISTER_TEST(TrafficLogTest);

}  // namespace
}  // namespace xrv::xrvset

#include "traffic_log_test.moc"
