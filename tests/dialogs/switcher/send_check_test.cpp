// The send-all's check after sending, against a switcher that starts from another file.
#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QTest>

#include "core/settings_file.h"
#include "dialogs/difference_dialog.h"
#include "dialogs/run_dialog.h"
#include "tcp_switcher.h"
#include "tests/support/qt_test_registry.h"

namespace xrv::gui {
namespace {

using testing::LoggedTcpSim;
using testing::paced;
using testing::TcpSwitcherSession;

class SendCheckTest : public QObject {
    Q_OBJECT
  private slots:
    // Pattern 5 is all skip, so it is not sent: the switcher keeps its own, and the check lists
    // exactly its 32 times. The image itself stays as it was.
    void theCheckListsWhatTheSwitcherHoldsOtherwise() {
        QTemporaryDir dir;
        SettingsImage other;
        resetImageToDefaults(other, kFactoryPassword);
        for (auto& pattern : other.sequencePatterns) pattern.fill(3);
        other.sequencePatterns[4].fill(7);
        const std::string state = dir.filePath(QStringLiteral("other.dat")).toStdString();
        std::string error;
        QVERIFY(writeSettingsFile(state, other, &error));
        LoggedTcpSim sim({"--state", QString::fromStdString(state)});
        TcpSwitcherSession s(sim.port(), paced(kXrvsetEdition, 5));
        QVERIFY(s.connected);
        for (auto& pattern : s.image.sequencePatterns) pattern.fill(3);
        s.image.sequencePatterns[4].fill(0);
        const SettingsImage sent = s.image;

        AllItemsDialog dialog(s.env, nullptr);
        dialog.show();
        QVERIFY(!dialog.checkAfterSending()->isChecked());
        dialog.checkAfterSending()->setChecked(true);
        std::vector<QStringList> rows;
        QString summary;
        // The table opens over the run dialog once the read-back is in; read it and close it.
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* table = qobject_cast<DifferenceDialog*>(QApplication::activeModalWidget());
            if (!table || !table->isVisible()) return;
            poll.stop();
            summary = table->summary()->text();
            for (int r = 0; r < table->table()->rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < 4; ++c) cells << table->table()->item(r, c)->text();
                rows.push_back(cells);
            }
            table->accept();
        });
        poll.start(5);
        dialog.startButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 30000));
        QCOMPARE(summary, QStringLiteral("32 項目がファイルと違います。"));
        QCOMPARE(rows.size(), std::size_t{32});
        for (int i = 0; i < 32; ++i) {
            QCOMPARE(rows[i], (QStringList{"sequencePatterns", QStringLiteral("5/%1").arg(i + 1),
                                           "0", "7"}));
        }
        QVERIFY(s.image == sent);
        QCOMPARE(s.work.modified, 0);
        // The switcher was asked for everything after it was sent everything.
        const QStringList lines = sim.received();
        QVERIFY(lines.contains(QStringLiteral("RCT32")));
    }
};

XRV_REGISTER_TEST(SendCheckTest);

}  // namespace
}  // namespace xrv::gui

#include "send_check_test.moc"
