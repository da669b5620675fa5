/*
 * Checks the status bar from two sides: the panes of the complete frame, for their order, placing
 * and first texts, and a LockIndicators object alone on a bare status bar. The second test
 * replaces the system's lock state with a map which it edits between readings. It then calls
 * refresh() and compares the pane texts with the new state.
 */
#include <QStatusBar>
#include <QTest>
#include <map>

#include "frame_fixture.h"
#include "shell/lock_indicators.h"
#include "tests/support/qt_test_registry.h"

namespace xrv::xrvset {
namespace {

using platform::LockKey;
using testing::FrameFixture;

class StatusBarTest : public QObject {
    Q_OBJECT
  private slots:
    void hasSevenPanesInTheirOrder() {
        FrameFixture f;
        f.frame.show();
        const QList<QLabel*> panes = f.frame.statusPanes();
        QCOMPARE(panes.size(), 7);
        QCOMPARE(panes[5]->text(), f.frame.linkText());  // the link, before the clock
        QCOMPARE(panes.front()->text(), QStringLiteral("ﾚﾃﾞｨ"));
        QCOMPARE(panes.back()->text(), f.frame.clockText());
        for (int i = 1; i < panes.size(); ++i) {
            QVERIFY(panes[i]->isVisible());
            // QRect's right() is x + width - 1, so panes that just touch pass and an overlap of
            // one pixel fails.
            QVERIFY(panes[i - 1]->geometry().right() < panes[i]->x());
        }
        // This window system tells no lock state: the indicators stay blank.
        for (int i = 1; i <= 4; ++i) QCOMPARE(panes[i]->text(), QString());
    }

    // A lock that is on shows its text; off or untold, its pane stays blank but keeps the
    // width of its text.
    void indicatorsShowWhatTheSystemTells() {
        std::map<LockKey, std::optional<bool>> state{{LockKey::Kana, true},
                                                     {LockKey::CapsLock, false},
                                                     {LockKey::NumLock, true},
                                                     {LockKey::ScrollLock, std::nullopt}};
        QStatusBar bar;
        // The reader holds the map by reference, so the edits below reach it without a new object;
        // the map has to outlive the indicators.
        shell::LockIndicators locks(&bar, [&state](LockKey key) { return state[key]; });
        const QStringList texts{"ｶﾅ", "CAP", "NUM", "SCRL"};
        const auto shown = [&] {
            QStringList out;
            for (QLabel* pane : locks.panes()) out << pane->text();
            return out;
        };
        QCOMPARE(shown(), (QStringList{"ｶﾅ", "", "NUM", ""}));
        for (int i = 0; i < 4; ++i) {
            QLabel* pane = locks.panes()[i];
            QVERIFY(pane->width() >= pane->fontMetrics().horizontalAdvance(texts[i]));
        }
        state[LockKey::CapsLock] = true;
        state[LockKey::Kana] = std::nullopt;
        // Covers two changes at once: off to on for CAP, and on to untold for ｶﾅ, which must blank
        // the pane again.
        locks.refresh();
        QCOMPARE(shown(), (QStringList{"", "CAP", "NUM", ""}));
    }
};

XRV_REGISTER_TEST(StatusBarTest);

}  // namespace
}  // namespace xrv::xrvset

#include "status_bar_test.moc"
