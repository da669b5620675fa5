/*
 * Tests the status dialog, which polls the switcher by a timer and draws its routes as a grid of
 * squares with sequence labels at the right. Requests are read from the recording link, and
 * replies are fed in by calling handleReplyLine, so no switcher is needed. The picture is judged
 * by the colours of pixels grabbed from the screen. Painting and polling both need the event loop,
 * so the tests wait for a result instead of expecting it at once.
 */
#include "dialogs/status_dialog.h"

#include <QElapsedTimer>
#include <QTest>

#include "core/reply_handler.h"
#include "session_fixture.h"
#include "shown_pixels.h"
#include "tests/support/qt_test_registry.h"

namespace xrv::gui {
namespace {

using testing::SessionFixture;

// Polls every 5 ms instead of 300, so that the tests see several requests quickly. The other
// values stay those of kXrvsetEdition.
Edition fastEdition() {
    Edition e = kXrvsetEdition;
    e.statusPollMs = 5;
    return e;
}

// Fills up reply lines: repeat("01", 15) gives 30 characters. With times at 0 the result is empty.
std::string repeat(const std::string& part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

class StatusDialogTest : public QObject {
    Q_OBJECT
  private slots:
    // Each step in model widens the dialog by 260 pixels, while the height stays at 350.
    void opensAtTheCornerSizedForTheModelWithNothingCut_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QSize>("size");
        QTest::newRow("XRV-A") << 0 << QSize(600, 350);
        QTest::newRow("XRV-B") << 1 << QSize(860, 350);
        QTest::newRow("XRV-C") << 2 << QSize(1120, 350);
    }
    void opensAtTheCornerSizedForTheModelWithNothingCut() {
        QFETCH(int, model);
        QFETCH(QSize, size);
        SessionFixture f(kXrvsetEdition, model);
        DialogEnv env{f.session, {}, {}};
        StatusDialog dialog(env, nullptr);
        QVERIFY(dialog.startPolling());
        dialog.show();
        QCOMPARE(dialog.size(), size);
        QCOMPARE(dialog.pos(), QPoint(0, 0));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("入出力の状態"));
        const int inputs = inputCountOf(model);
        // The last sequence label lies inside the view, and the view inside the dialog.
        QVERIFY2(dialog.view()->rect().contains(sequenceLabelAreaOf(inputs)), qPrintable(QStringLiteral("%1x%2").arg(dialog.view()->width()).arg(dialog.view()->height())));
        // Each widget's own rect starts at (0, 0), so the view has to be mapped into the dialog
        // before the two can be compared.
        const QRect viewInDialog(dialog.view()->mapTo(&dialog, QPoint(0, 0)),
                                 dialog.view()->size());
        QVERIFY(dialog.rect().contains(viewInDialog));
        QCOMPARE(dialog.pollTimer().interval(), 300);
    }

    // The picture on the screen follows the replies; what changed is repainted, and only that.
    void drawsTheCrosspointsAndTheRunningSequences() {
        const Edition edition = fastEdition();
        SessionFixture f(edition, 0);
        // After "OS" come 16 entries of three characters, one for each output. Here the second is
        // S05, which would put a label on row 1 if this old line were drawn.
        f.work.statusReplyLine = "OSI01S05" + repeat("I01", 14) + "\r\n";  // the last opening's
        DialogEnv env{f.session, {}, {}};
        StatusDialog dialog(env, nullptr);
        QVERIFY(dialog.startPolling());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const auto shown = [&] { return testing::shownImage(dialog.view()); };
        // With no reply yet, output 15 is shown on input 15. Waiting for that square makes sure
        // that the first painting is done.
        QVERIFY(QTest::qWaitFor(
            [&] { return testing::squareColour(shown(), 15, 15) == testing::kYellow; }));
        QCOMPARE(testing::redPixels(shown(), testing::sequenceLabelArea(32, 1)), 0);

        // Two digits for each output, counted from 1: the leading 05 puts row 0 on column 4, and
        // the fifteen 01 put rows 1 to 15 on column 0.
        handleReplyLine(f.session, "OCD05" + repeat("01", 15) + "\r\n");
        // The entries read I05, S03 and fourteen times I01, so row 1 alone runs a sequence and
        // gets a label.
        handleReplyLine(f.session, "OSI05S03" + repeat("I01", 14) + "\r\n");
        QVERIFY(QTest::qWaitFor(
            [&] { return testing::squareColour(shown(), 0, 4) == testing::kYellow; }));
        // One picture serves all the checks that follow, so they describe the same moment.
        QImage now = shown();
        // Row 0 has moved from column 0 to column 4, so its old square must have been painted
        // over, as must that of row 15 below.
        QCOMPARE(testing::squareColour(now, 0, 0), testing::kBlue);
        QCOMPARE(testing::squareColour(now, 1, 0), testing::kYellow);
        QCOMPARE(testing::squareColour(now, 15, 15), testing::kBlue);
        // The number of red pixels depends on the font and its smoothing, so a lower limit is
        // used.
        QVERIFY(testing::redPixels(now, testing::sequenceLabelArea(32, 1)) > 10);
        QCOMPARE(testing::redPixels(now, testing::sequenceLabelArea(32, 0)), 0);

        // The second entry is now I07 in place of S03, so the label of row 1 must be wiped from
        // the screen.
        handleReplyLine(f.session, "OSI05I07" + repeat("I01", 14) + "\r\n");
        QVERIFY(QTest::qWaitFor(
            [&] { return testing::redPixels(shown(), testing::sequenceLabelArea(32, 1)) == 0; }));
        QCOMPARE(testing::squareColour(shown(), 0, 4), testing::kYellow);
    }

    void escapeAndTheCloseBoxEndThePoll_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Escape") << false;
        QTest::newRow("close box") << true;
    }
    void escapeAndTheCloseBoxEndThePoll() {
        QFETCH(bool, closeBox);
        const Edition edition = fastEdition();
        SessionFixture f(edition);
        DialogEnv env{f.session, {}, {}};
        StatusDialog dialog(env, nullptr);
        QVERIFY(dialog.startPolling());
        dialog.show();
        // Three requests prove that the poll is running before the dialog is closed.
        QVERIFY(QTest::qWaitFor([&] { return f.link.serial.size() >= 3; }));
        if (closeBox)
            QVERIFY(dialog.close());
        else
            QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QVERIFY(!dialog.pollTimer().isActive());
        const std::size_t sent = f.link.serial.size();
        // Six periods of 5 ms, time enough for a poll still alive to send something.
        QTest::qWait(30);
        QCOMPARE(f.link.serial.size(), sent);
    }

    void pollsEveryThreeHundredMilliseconds() {
        SessionFixture f;
        DialogEnv env{f.session, {}, {}};
        StatusDialog dialog(env, nullptr);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(dialog.startPolling());
        dialog.show();
        // The first request goes out one period after the start, not at the start itself.
        QVERIFY(QTest::qWaitFor([&] { return f.link.serial.size() == 1; }, 2000));
        const qint64 first = clock.elapsed();
        QVERIFY(QTest::qWaitFor([&] { return f.link.serial.size() == 2; }, 2000));
        const qint64 second = clock.elapsed();
        // A coarse timer may fire a few per cent early.
        QVERIFY2(first >= 270 && second >= 540 && second < 1500,
                 qPrintable(QStringLiteral("%1 ms, %2 ms").arg(first).arg(second)));
        // The poll asks for two things in turn, beginning with ROS.
        QCOMPARE(f.link.serial, (std::vector<std::string>{"ROS\r\n", "ROCD\r\n"}));
    }

  private:
    // Row 15 is the last output. The right 8 pixels of the label area are left out, so with 32
    // inputs the part that must be visible starts at x = 544, y = 272 and measures 24 by 16.
    static QRect sequenceLabelAreaOf(int inputs) {
        return testing::sequenceLabelArea(inputs, 15).adjusted(0, 0, -8, 0);
    }
};

XRV_REGISTER_TEST(StatusDialogTest);

}  // namespace
}  // namespace xrv::gui

#include "status_dialog_test.moc"
