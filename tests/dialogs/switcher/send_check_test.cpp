// The send-all's check after sending, against a switcher that keeps some of its own settings.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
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

const SjisString kTokyo{"\x93\x8c\x8b\x9e"};  // 東京
const SjisString kOsaka{"\x91\xe5\x8d\xe3"};  // 大阪

// The image to send, and the file the switcher starts from: the same but for a few places of
// the items it takes without carrying them out.
struct Images {
    SettingsImage sent, other;
    Images() {
        resetImageToDefaults(sent, kFactoryPassword);
        for (auto& pattern : sent.sequencePatterns) pattern.fill(12);
        sent.outputPatterns[7][0] = 4;  // IN05
        sent.alarmDuration = 2;
        sent.titles[1] = kTokyo;
        other = sent;
        other.sequencePatterns[4][2] = 0;   // SKIP
        other.sequencePatterns[4][3] = 5;
        other.outputPatterns[7][0] = 33;    // SP02
        other.alarmDuration = 0;
        other.alarmOutputs[3][1] = 1;
        other.operationLock = 1;
        other.titles[1] = kOsaka;
    }
};

// What the switcher takes with "GO" and keeps its own value of.
const QStringList kKeptItems{"--ignore-for", "SP", "--ignore-for", "OP", "--ignore-for", "ADT",
                             "--ignore-for", "AOM", "--ignore-for", "PO", "--ignore-for", "CT"};

// The switcher that keeps its own values of those items, started from `state`, and a program
// connected to it holding the image to send.
struct KeepingSwitcher {
    KeepingSwitcher(const QString& state, const Edition& edition)
        : sim(QStringList{"--state", state} + kKeptItems), s(sim.port(), edition) {
        s.image = images.sent;
    }
    Images images;
    LoggedTcpSim sim;
    TcpSwitcherSession s;
};

class SendCheckTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString stateFile(const SettingsImage& image) {
        const QString path = dir_.filePath(QStringLiteral("other.dat"));
        std::string error;
        if (!writeSettingsFile(path.toStdString(), image, &error)) return {};
        return path;
    }

    // Starts the send-all with its check and returns the rows of the table it ends in, read
    // (and the CSV saved) while the table is open; `phases` gets every phase the dialog showed.
    std::vector<QStringList> runWithCheck(AllItemsDialog& dialog, QString* csvPath,
                                          QStringList* phases, int timeoutMs) {
        std::vector<QStringList> rows;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (phases && (phases->isEmpty() || phases->last() != dialog.phase()->text())) {
                *phases << dialog.phase()->text();
            }
            auto* table = qobject_cast<DifferenceDialog*>(QApplication::activeModalWidget());
            if (!table || !table->isVisible()) return;
            poll.stop();
            rows = table->rows();
            rows.insert(rows.begin() + 1, {table->summary()->text()});
            if (csvPath) {
                *csvPath = dir_.filePath(QStringLiteral("check.csv"));
                QVERIFY(table->saveTo(*csvPath));
            }
            table->accept();
        });
        poll.start(2);
        dialog.checkAfterSending()->setChecked(true);
        dialog.startButton()->click();
        [&] { QVERIFY(QTest::qWaitFor([&] { return !dialog.isVisible(); }, timeoutMs)); }();
        return rows;
    }

  private slots:
    // Exactly the differing places, grouped by item, in the dialogs' words; the CSV holds the
    // same rows. The image itself stays as it was sent.
    void theCheckListsWhatTheSwitcherHoldsOtherwise() {
        KeepingSwitcher k(stateFile(Images().other), paced(kXrvsetEdition, 5));
        QVERIFY(k.s.connected);
        const Images& images = k.images;
        TcpSwitcherSession& s = k.s;
        AllItemsDialog dialog(s.env, nullptr);
        dialog.show();
        QString csv;
        QStringList phases;
        const std::vector<QStringList> rows = runWithCheck(dialog, &csv, &phases, 30000);
        const std::vector<QStringList> expected{
            {"項目", "位置", "ファイル", "スイッチャー"},
            {"6 項目の 7 箇所がファイルと違います。"},
            {"シーケンス・パターン05", "入力03", "12", "SKIP"},
            {"シーケンス・パターン05", "入力04", "12", "05"},
            {"メモリ・パターン07", "出力01", "IN05", "SP02"},
            {"アラーム継続時間", "", "3", "1"},
            {"アラーム出力", "入力04 Output2", "OFF", "ON"},
            {"操作ロック", "", "OFF", "ON"},
            {"タイトル", "入力02", "東京", "大阪"},
        };
        QCOMPARE(rows, expected);
        QCOMPARE(phases, (QStringList{"送信", "確認"}));

        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.takeLast(), QString());  // every line ends
        std::vector<QStringList> csvRows;
        for (const QString& line : lines) csvRows.push_back(line.split(u','));
        std::vector<QStringList> shownRows = expected;
        shownRows.erase(shownRows.begin() + 1);  // the summary is no row of the file
        QCOMPARE(csvRows, shownRows);

        QVERIFY(s.image == images.sent);
        QCOMPARE(s.work.modified, 0);
    }

    // The switcher goes while the check reads back: the failure's box, then one saying that
    // everything had been sent; no table, the image as it was sent, the dialog open in 確認.
    void aCheckThatStopsShortSaysTheSendWasWhole() {
        LoggedTcpSim sim({"--hangup-at", "200"});
        TcpSwitcherSession s(sim.port(), paced(kXrvsetEdition, 5));
        QVERIFY(s.connected);
        for (auto& pattern : s.image.sequencePatterns) pattern.fill(3);
        const SettingsImage sent = s.image;
        AllItemsDialog dialog(s.env, nullptr);
        dialog.show();
        dialog.checkAfterSending()->setChecked(true);
        dialog.startButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return !dialog.run().running(); }, 30000));
        QTest::qWait(50);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.phase()->text(), QStringLiteral("確認"));
        const std::vector<std::string> texts = s.notifier.texts();
        QVERIFY(!texts.empty());
        QCOMPARE(texts.back(), std::string(kCheckStoppedText));
        QVERIFY(texts.front().find("ステップ") != std::string::npos);
        QVERIFY(s.image == sent);
    }

    // With 高速 ticked the check is paced by the replies too: runs whose fixed interval is 10 s
    // a step end in seconds.
    void aCheckAfterAFastSendAllGoesAtTheFastPace() {
        KeepingSwitcher k(stateFile(Images().other), paced(kXrvnetEdition, 10000));
        QVERIFY(k.s.connected);
        TcpSwitcherSession& s = k.s;
        AllItemsDialog dialog(s.env, nullptr);
        dialog.show();
        dialog.fastBox()->setChecked(true);
        QStringList phases;
        const std::vector<QStringList> rows = runWithCheck(dialog, nullptr, &phases, 30000);
        QCOMPARE(rows.size(), std::size_t{9});
        QCOMPARE(phases, (QStringList{"送信", "確認"}));
        QVERIFY(k.sim.received().contains(QStringLiteral("RCT32")));
        QVERIFY(!s.session.pacedByReplies);
    }
};

XRV_REGISTER_TEST(SendCheckTest);

}  // namespace
}  // namespace xrv::gui

#include "send_check_test.moc"
