// XRVNET's server dialog serving the whole room: the send-all to every ticked unit at once and
// the read-back of every ticked unit into a folder, against dialling virtual switchers.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "catalogue/image_diff.h"
#include "catalogue/routes.h"
#include "core/settings_file.h"
#include "dialogs/read_back_target_dialog.h"
#include "dialogs/room_run_dialog.h"
#include "dialogs/server_dialog.h"
#include "links/active_link.h"
#include "tests/support/qt_test_registry.h"
#include "tests/support/random_image.h"
#include "tests/support/recording.h"
#include "tests/support/sim_process.h"

namespace xrv::testing {
namespace {

class NoStore : public SettingsStore {
  public:
    void writeInt(std::string_view, int) override {}
    void writeText(std::string_view, std::string_view) override {}
};

// XRVNET in server mode with its server listening on a free loopback port.
struct Room {
    Room() {
        resetToDefaults(image, work, kXrvnetEdition, kFactoryPassword);
        installReplyRoutes(session);
        link.attachServer(&server);
        link.setTcpMode(ActiveLink::TcpMode::Server);
        work.interfaceKind = kInterfaceTcp;
        server.setBindAddress(QStringLiteral("127.0.0.1"));
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        work.tcpPort = std::to_string(probe.serverPort());
        probe.close();
        listening = server.startServer();
    }
    QString dial() const { return QStringLiteral("127.0.0.1:%1").arg(server.serverPort()); }
    bool awaitUnits(std::size_t n) {
        return QTest::qWaitFor([&] { return server.peers().size() == n; }, 10000);
    }

    SettingsImage image;
    WorkingValues work;
    RecordingNotifier notifier;
    ActiveLink link;
    Session session{image, work, kXrvnetEdition, notifier, link};
    TcpServerLink server{session};
    NoStore store;
    bool listening = false;
};

// Runs `duringRun` on the room run dialog that a button is about to open, while every unit is
// still under way, then `afterRun` once its run has ended, and closes it. Disarmed when it goes.
struct RoomRunWatch {
    std::function<void(gui::RoomRunDialog&)> duringRun;
    std::function<void(gui::RoomRunDialog&)> afterRun;
    bool seen = false;
    QPointer<QTimer> poll;

    ~RoomRunWatch() { delete poll.data(); }
    void arm() {
        poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, poll, [this] {
            auto* dialog = qobject_cast<gui::RoomRunDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible()) return;
            if (duringRun) {
                std::exchange(duringRun, nullptr)(*dialog);
                return;
            }
            if (dialog->running()) return;
            poll->stop();
            seen = true;
            if (afterRun) afterRun(*dialog);
            dialog->closeButton()->click();
        });
        poll->start(5);
    }
};

// Fills the folder dialog that 選択した装置から読み込み opens.
void answerTarget(const QString& folder, int model) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, folder, model] {
        auto* dialog = qobject_cast<gui::ReadBackTargetDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        dialog->folderField()->setText(folder);
        dialog->modelList()->setCurrentIndex(model);
        dialog->okButton()->click();
    });
    poll->start(5);
}

struct Row {
    QString unit, step, item, outcome;
};

std::vector<Row> rowsOf(const gui::RoomRunDialog& dialog) {
    std::vector<Row> rows;
    const QTableWidget* table = dialog.table();
    for (int r = 0; r < table->rowCount(); ++r) {
        rows.push_back({table->item(r, gui::RoomRunDialog::Unit)->text(),
                        table->item(r, gui::RoomRunDialog::Step)->text(),
                        table->item(r, gui::RoomRunDialog::Item)->text(),
                        table->item(r, gui::RoomRunDialog::Outcome)->text()});
    }
    return rows;
}

int slotOf(const QString& unitName) {
    return unitName.section(' ', 0, 0).mid(1).toInt();
}

SettingsImage loaded(const QString& path) {
    SettingsImage image;
    resetImageToDefaults(image, kFactoryPassword);
    const FileReport report = readSettingsFile(path.toStdString(), image, kXrvnetEdition);
    if (!report.opened || !report.complete) image.model = -1;
    return image;
}

bool sameImage(const SettingsImage& a, const SettingsImage& b) {
    return a.model == b.model && differingFields(a, b).empty();
}

// What a read-back can show of a unit: every field that a send and a read-back both carry.
bool holds(const SettingsImage& read, const SettingsImage& expected) {
    return read.model == expected.model && imageDifferences(expected, read, kXrvnetEdition).empty();
}

// The peers that the program's traffic log heard lines sent to.
// The peer named by each line of the program's traffic log, by direction; a received line is
// counted at its end (an answer that comes after its run is logged in the pieces it came in).
class UnitTraffic : public TrafficObserver {
  public:
    void onLine(TrafficDirection direction, std::string_view peer, std::string_view line) override {
        if (direction == TrafficDirection::Out) sent.emplace_back(peer);
        if (direction == TrafficDirection::In && line.ends_with('\n')) received.emplace_back(peer);
    }
    void onEvent(std::string_view, const Message&) override {}
    std::vector<std::string> sent;
    std::vector<std::string> received;
};

// How many lines the virtual switchers' log says they received.
qint64 linesReceived(const QString& log) {
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    return file.readAll().count(" < ");
}

class RoomRunTest : public QObject {
    Q_OBJECT
  private slots:
    // Six healthy units, one that refuses line 70, one silent at line 20: each fails alone at
    // its step while the others take the image, and the open image stays as it was.
    void sendToTickedUnitsRunsEachOnItsOwn() {
        Room room;
        QVERIFY(room.listening);
        const SettingsImage sent = randomImage(0, 31);
        room.image = sent;
        room.work.modified = 1;
        SimProcess healthy({"--dial", room.dial(), "--units", "6"});
        SimProcess erring({"--dial", room.dial(), "--error-at", "70=E3"});
        SimProcess silent({"--dial", room.dial(), "--silent-at", "20"});
        QVERIFY(room.awaitUnits(8));

        gui::ServerDialog dialog(room.session, kXrvnetLinkDialogs, room.store, room.server,
                                 nullptr);
        dialog.show();
        dialog.tickAllButton()->click();
        std::vector<Row> rows;
        QString count;
        RoomRunWatch watch;
        watch.afterRun = [&](gui::RoomRunDialog& run) {
            rows = rowsOf(run);
            count = run.countLabel()->text();
        };
        watch.arm();
        dialog.sendTickedButton()->click();
        QVERIFY(watch.seen);

        QCOMPARE(rows.size(), std::size_t{8});
        QCOMPARE(count, QStringLiteral("8台: 完了 6、失敗 2"));
        std::vector<int> done;
        QStringList failures;
        for (const Row& row : rows) {
            if (row.outcome == QStringLiteral("完了")) {
                QCOMPARE(row.step, QStringLiteral("180/180"));
                done.push_back(slotOf(row.unit));
            } else {
                failures << row.outcome;
            }
        }
        QCOMPARE(done.size(), std::size_t{6});
        failures.sort();
        QCOMPARE(failures.size(), 2);
        QVERIFY2(failures[0].startsWith(QStringLiteral("ステップ 20（")) &&
                     failures[0].endsWith(QStringLiteral("）: 3秒以内に応答がありません")),
                 qPrintable(failures[0]));
        QVERIFY2(failures[1].startsWith(QStringLiteral("ステップ 70（")) &&
                     failures[1].endsWith(QStringLiteral("）: 応答 E3")),
                 qPrintable(failures[1]));
        // One summary box naming each failed unit with its step.
        QCOMPARE(room.notifier.boxes.size(), std::size_t{1});
        const QStringList summary =
            QString::fromStdString(room.notifier.boxes.front().text).split('\n');
        QCOMPARE(summary.first(), QStringLiteral("8台中 6台完了、2台失敗"));
        QCOMPARE(summary.size(), 3);
        QVERIFY(summary.filter(QStringLiteral(" ステップ 20（")).size() == 1);
        QVERIFY(summary.filter(QStringLiteral(" ステップ 70（")).size() == 1);
        // The open image and its modified flag are the run's source, never its target.
        QVERIFY(sameImage(room.image, sent));
        QCOMPARE(room.work.modified, 1);
        QCOMPARE(room.work.tcpConnected, 0);
        // The list keeps each unit's outcome.
        const QStringList outcomes = [&] {
            QStringList out;
            for (const PeerEntry& unit : room.server.peers()) out << unit.outcome;
            return out;
        }();
        QCOMPARE(outcomes.filter(QStringLiteral("送信 完了 ")).size(), 6);
        QCOMPARE(outcomes.filter(QStringLiteral("送信 失敗（ステップ ")).size(), 2);

        // The six hold the image: read back from them into a folder and compared.
        QTemporaryDir folder;
        dialog.untickAllButton()->click();
        for (int row = 0; row < dialog.unitList()->topLevelItemCount(); ++row) {
            QTreeWidgetItem* item = dialog.unitList()->topLevelItem(row);
            const int slot = dialog.unitList()->slotAt(item);
            if (std::find(done.begin(), done.end(), slot) != done.end())
                item->setCheckState(gui::UnitList::Slot, Qt::Checked);
        }
        room.notifier.boxes.clear();
        answerTarget(folder.path(), 0);
        RoomRunWatch readBack;
        readBack.arm();
        dialog.readTickedButton()->click();
        QVERIFY(readBack.seen);
        QCOMPARE(room.notifier.texts(), std::vector<std::string>{"6台中 6台完了"});
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 6);
        for (int slot : done) {
            const QString path = QStringLiteral("%1/127.0.0.1-%2.dat").arg(folder.path()).arg(slot);
            QVERIFY2(holds(loaded(path), sent), qPrintable(path));
        }
        QVERIFY(sameImage(room.image, sent));
        QCOMPARE(room.work.modified, 1);
    }

    // Each unit's file is its own state; a unit whose read-back fails writes nothing, and an
    // existing file is replaced only after one question.
    void readBackFromTickedUnitsWritesAFileForEachUnitThatCompleted() {
        Room room;
        QVERIFY(room.listening);
        QTemporaryDir folder;
        const SettingsImage state = randomImage(1, 32);
        const QString statePath = folder.filePath("state.xdat");
        std::string error;
        QVERIFY(writeSettingsFile(statePath.toStdString(), state, &error));
        const QStringList withState{"--state", statePath, "--state-edition", "xrvnet"};
        SimProcess healthy(QStringList{"--dial", room.dial(), "--units", "6"} + withState);
        SimProcess erring(QStringList{"--dial", room.dial(), "--error-at", "70=E3"} + withState);
        SimProcess silent(QStringList{"--dial", room.dial(), "--silent-at", "20"} + withState);
        QVERIFY(room.awaitUnits(8));
        // A file that one unit's read-back replaces, once asked.
        const PeerEntry first = room.server.peers().front();
        const QString existing = gui::RoomRunDialog::readBackPath(folder.path(), first);
        {
            QFile file(existing);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("old\n");
        }
        const SettingsImage before = room.image;

        gui::ServerDialog dialog(room.session, kXrvnetLinkDialogs, room.store, room.server,
                                 nullptr);
        dialog.show();
        dialog.tickAllButton()->click();
        // No: nothing is read, nothing replaced.
        room.notifier.answer = false;
        answerTarget(folder.path(), 1);
        {
            RoomRunWatch none;
            none.arm();
            dialog.readTickedButton()->click();
            QVERIFY(!none.seen);
        }
        QCOMPARE(room.notifier.questions,
                 std::vector<std::string>{"既存のファイルを上書きしますか？"});
        QVERIFY(room.notifier.boxes.empty());
        QCOMPARE(QDir(folder.path()).entryList({"*.dat"}, QDir::Files).size(), 1);

        room.notifier.answer = true;
        room.notifier.questions.clear();
        std::vector<Row> rows;
        answerTarget(folder.path(), 1);
        RoomRunWatch watch;
        watch.afterRun = [&](gui::RoomRunDialog& run) { rows = rowsOf(run); };
        watch.arm();
        dialog.readTickedButton()->click();
        QVERIFY(watch.seen);
        QCOMPARE(room.notifier.questions,
                 std::vector<std::string>{"既存のファイルを上書きしますか？"});

        int written = 0;
        for (const Row& row : rows) {
            const int slot = slotOf(row.unit);
            const QString path = QStringLiteral("%1/127.0.0.1-%2.dat").arg(folder.path()).arg(slot);
            if (row.outcome == QStringLiteral("完了")) {
                ++written;
                QVERIFY2(holds(loaded(path), state), qPrintable(path));
            } else {
                QVERIFY2(row.outcome.startsWith(QStringLiteral("ステップ 20（")) ||
                             row.outcome.startsWith(QStringLiteral("ステップ 70（")),
                         qPrintable(row.outcome));
                QVERIFY2(!QFile::exists(path) || path == existing, qPrintable(path));
            }
        }
        QCOMPARE(written, 6);
        // The old file stays only where its unit failed.
        QFile old(existing);
        QVERIFY(old.open(QIODevice::ReadOnly));
        const bool oldKept = old.readAll() == "old\n";
        QCOMPARE(QDir(folder.path()).entryList({"*.dat"}, QDir::Files).size(),
                 6 + (oldKept ? 1 : 0));
        QCOMPARE(room.notifier.boxes.size(), std::size_t{1});
        QVERIFY(room.notifier.boxes.front().text.starts_with("8台中 6台完了、2台失敗\n"));
        QVERIFY(sameImage(room.image, before));
    }

    // A unit that hangs up mid-run fails alone, named with its step, and leaves the list.
    void unitThatHangsUpFailsAloneAtItsStep() {
        Room room;
        QVERIFY(room.listening);
        SimProcess healthy({"--dial", room.dial(), "--units", "2"});
        SimProcess leaving({"--dial", room.dial(), "--hangup-at", "30"});
        QVERIFY(room.awaitUnits(3));
        gui::ServerDialog dialog(room.session, kXrvnetLinkDialogs, room.store, room.server,
                                 nullptr);
        dialog.show();
        dialog.tickAllButton()->click();
        std::vector<Row> rows;
        RoomRunWatch watch;
        watch.afterRun = [&](gui::RoomRunDialog& run) { rows = rowsOf(run); };
        watch.arm();
        dialog.sendTickedButton()->click();
        QVERIFY(watch.seen);
        QStringList outcomes;
        for (const Row& row : rows) outcomes << row.outcome;
        QCOMPARE(outcomes.filter(QStringLiteral("完了")).size(), 2);
        const QStringList gone = outcomes.filter(QStringLiteral("）: 切断されました"));
        QCOMPARE(gone.size(), 1);
        QVERIFY2(gone.first().startsWith(QStringLiteral("ステップ 30（")),
                 qPrintable(gone.first()));
        QCOMPARE(room.server.peers().size(), std::size_t{2});
        QCOMPARE(dialog.unitList()->topLevelItemCount(), 2);
    }

    // 中止 ends every unit's run where it is; nothing more is sent to any of them.
    void stopEndsEveryUnitAndNothingMoreIsSent() {
        Room room;
        QVERIFY(room.listening);
        QTemporaryDir logs;
        const QString log = logs.filePath("units.log");
        SimProcess units({"--dial", room.dial(), "--units", "8", "--baud", "9600", "--log", log});
        QVERIFY(room.awaitUnits(8));
        UnitTraffic traffic;
        room.session.traffic = &traffic;
        gui::ServerDialog dialog(room.session, kXrvnetLinkDialogs, room.store, room.server,
                                 nullptr);
        dialog.show();
        dialog.tickAllButton()->click();
        std::vector<Row> rows;
        qint64 loggedAtStop = 0;
        RoomRunWatch watch;
        watch.duringRun = [&](gui::RoomRunDialog& run) {
            // Every unit a few steps in, then 中止.
            QVERIFY(QTest::qWaitFor(
                [&] {
                    const std::vector<Row> now = rowsOf(run);
                    return std::all_of(now.begin(), now.end(), [](const Row& r) {
                        return r.step.section('/', 0, 0).toInt() >= 5;
                    });
                },
                10000));
            run.stopButton()->click();
            QVERIFY(!run.running());
            // The line in flight may still be on its way at line speed.
            QTest::qWait(100);
            loggedAtStop = linesReceived(log);
        };
        watch.afterRun = [&](gui::RoomRunDialog& run) { rows = rowsOf(run); };
        watch.arm();
        dialog.sendTickedButton()->click();
        QVERIFY(watch.seen);
        QCOMPARE(rows.size(), std::size_t{8});
        for (const Row& row : rows) {
            QVERIFY2(row.outcome.endsWith(QStringLiteral("）: 中止しました")),
                     qPrintable(row.outcome));
        }
        QVERIFY(!room.notifier.boxes.empty());
        QVERIFY2(QString::fromStdString(room.notifier.boxes.back().text)
                     .startsWith(QStringLiteral("8台中 0台完了、8台中止\n")),
                 room.notifier.boxes.back().text.c_str());
        // At 9600 baud a further command would reach the log within a few tens of ms.
        QTest::qWait(300);
        QCOMPARE(linesReceived(log), loggedAtStop);
        QVERIFY(loggedAtStop >= 8 * 5);
        // The answers still due when it stopped come late, and raise no box of their own.
        QCOMPARE(room.notifier.boxes.size(), std::size_t{1});
        // Every unit's lines reached the program's traffic log under its own name, each answer
        // once (the last may still be on its way).
        for (const PeerEntry& unit : room.server.peers()) {
            const std::string name = peerEntryText(unit).toStdString();
            const auto sent = std::count(traffic.sent.begin(), traffic.sent.end(), name);
            const auto received = std::count(traffic.received.begin(), traffic.received.end(), name);
            QVERIFY2(sent >= 5, name.c_str());
            QVERIFY2(received <= sent && received >= sent - 1,
                     qPrintable(QString("%1: %2 sent, %3 received").arg(name.c_str()).arg(sent).arg(received)));
        }
        QCOMPARE(room.server.peers().size(), std::size_t{8});  // still connected, all of them
    }
};

XRV_REGISTER_TEST(RoomRunTest);

}  // namespace
}  // namespace xrv::testing

#include "room_run_test.moc"
