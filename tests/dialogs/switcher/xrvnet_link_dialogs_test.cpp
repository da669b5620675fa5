/*
 * Drives the link dialogs by operating their widgets, then checks the effects: the shared state in
 * `work`, the key=value writes that reach the store, and the boxes the notifier collects.
 * NetProgram joins one session to serial, TCP client and TCP server links; a test sets port, mode
 * or devices on it, builds a dialog over that state, and runs the Qt event loop until the network
 * has caught up. Simulator processes play the units where real replies are needed, plain sockets
 * where a connection or an unasked line is enough. Replies come back through the session's onReply
 * into a list that ask() reads.
 */
#include <QSet>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QTest>
#include <map>
#include <memory>

#include "catalogue/routes.h"
#include "core/send_path.h"
#include "dialogs/choice_dialog.h"
#include "dialogs/output_pattern_dialog.h"
#include "dialogs/server_dialog.h"
#include "dialogs/tcp_ip_dialog.h"
#include "links/active_link.h"
#include "links/program_links.h"
#include "links/tcp_client_link.h"
#include "tests/support/choose_entry.h"
#include "tests/support/qt_test_registry.h"
#include "tests/support/recording.h"
#include "tests/support/sim_process.h"

namespace xrv::testing {
namespace {

// What the dialogs store, in the order they store it.
class RecordingStore : public SettingsStore {
  public:
    // Integers and texts go into the same list as "key=value", so one comparison checks keys,
    // values and order together; writing 10002 under port_number gives "port_number=10002".
    void writeInt(std::string_view key, int value) override {
        writes.push_back(std::string(key) + "=" + std::to_string(value));
    }
    void writeText(std::string_view key, std::string_view value) override {
        writes.push_back(std::string(key) + "=" + std::string(value));
    }
    // Grows until a test clears it, so a comparison covers all writes since the start or the last
    // clear.
    std::vector<std::string> writes;
};

// One XRVNET run over TCP/IP with real links, recorded boxes and stores.
struct NetProgram {
    // The body runs once all members exist, so attaching the two TCP links here is valid although
    // they are declared after the session. The onReply lambda captures this, so the object must
    // stay at its address for as long as the session can report replies.
    explicit NetProgram(ComDevices devices = defaultComDevices()) : serial(session, devices) {
        resetToDefaults(image, work, kXrvnetEdition, kFactoryPassword);
        installReplyRoutes(session);
        session.onReply = [this](const ReplyOutcome& o) { replies.emplace_back(o.line); };
        link.attachClient(&client);
        link.attachServer(&server);
        work.interfaceKind = kInterfaceTcp;
    }
    // Listening on port 0 makes the system pick a free port. The probe closes when this returns,
    // which frees that number for the real server. Call it before building the server dialog,
    // whose port field is expected to show work.tcpPort.
    void serverMode() {
        link.setTcpMode(ActiveLink::TcpMode::Server);
        QTcpServer probe;  // a free port, released for the server
        probe.listen(QHostAddress::LocalHost, 0);
        work.tcpPort = std::to_string(probe.serverPort());
    }
    // Remembers how many replies there were, sends, and returns the first one added since. It runs
    // no event loop of its own, so a reply counts only if it has arrived by the time sendLine
    // returns; otherwise the result is "(none)", which tests use to show that a line got no
    // answer.
    std::string ask(std::string_view line) {
        const std::size_t seen = replies.size();
        sendLine(session, line);
        return replies.size() > seen ? replies[seen] : "(none)";
    }

    // Members are initialised in this order, whatever the constructor's list says. The session
    // takes image, work, notifier and link, the three links take the session, and `links` takes
    // two of those, so moving a member above something it is built from would hand over an
    // unconstructed object.
    SettingsImage image;
    WorkingValues work;
    RecordingNotifier notifier;
    ActiveLink link;
    Session session{image, work, kXrvnetEdition, notifier, link};
    SerialLink serial;
    TcpClientLink client{session};
    TcpServerLink server{session};
    ProgramLinks links{serial, client};
    HostList hosts;
    RecordingStore store;
    std::vector<std::string> replies;
};

// Emits the signal directly instead of simulating mouse events, so it needs no visible row or
// timing. The row is made current first, as a real double click would do. The row must exist,
// since item() gives null otherwise.
void doubleClickRow(QListWidget* list, int row) {
    QListWidgetItem* item = list->item(row);
    list->setCurrentItem(item);
    emit list->itemDoubleClicked(item);
}

QStringList rows(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// The tree's signal also carries a column; 1 stands for a click on the address column, away from
// the tick box in column 0.
void doubleClickRow(QTreeWidget* list, int row) {
    QTreeWidgetItem* item = list->topLevelItem(row);
    list->setCurrentItem(item);
    emit list->itemDoubleClicked(item, 1);
}

// Each row as shown: its columns joined by " | ", "[x]" in front of a ticked one.
QStringList rows(const QTreeWidget* list) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c) cells << item->text(c);
        out << (item->checkState(0) == Qt::Checked ? "[x] " : "[ ] ") + cells.join(" | ");
    }
    return out;
}

// The destination's events as the traffic log hears them.
class RecordingEvents : public TrafficObserver {
  public:
    // Plain traffic is ignored, so the list holds events alone and sent or received lines cannot
    // disturb the comparison.
    void onLine(TrafficDirection, std::string_view, std::string_view) override {}
    void onEvent(std::string_view peer, const Message& event) override {
        events.push_back(std::string(peer) + " " + event.japanese());
    }
    std::vector<std::string> events;
};

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// With XRV_SCREENSHOT_DIR set (under a real display), the screen is saved as NAME.png there.
void screenshot(const QString& name) {
    const QString dir = qEnvironmentVariable("XRV_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    // Gives the window time to be painted before the external `import` command grabs the whole
    // screen.
    QTest::qWait(500);
    QProcess::execute(QStringLiteral("import"),
                      {"-window", "root", dir + '/' + name + QStringLiteral(".png")});
}

// XRVNET's interface, serial, model, client/server, client TCP/IP and server dialogs, driven
// through their widgets; the TCP/IP ones against the virtual switcher.
class XrvnetLinkDialogsTest : public QObject {
    Q_OBJECT
  private slots:
    // Follows one server dialog through its whole life: start, three units dialling in, choosing
    // one, losing it, choosing another, stop and close. The steps build on each other, so the
    // slots and rows expected later depend on the earlier ones.
    void serverDialogListsTheUnitsAndSendsToTheChosenOneOnly() {
        NetProgram p;
        p.serverMode();
        gui::ServerDialog dialog(p.session, kXrvnetLinkDialogs, p.store, p.server, nullptr);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("TCP/IPの設定（Server）"));
        QCOMPARE(dialog.portField()->text(), QString::fromStdString(p.work.tcpPort));
        QVERIFY(!dialog.disconnectButton()->isEnabled());
        dialog.connectButton()->click();
        QVERIFY(p.server.listening());
        QVERIFY(!dialog.connectButton()->isEnabled());
        QVERIFY(!dialog.portField()->isEnabled());
        QVERIFY(dialog.disconnectButton()->isEnabled());

        // One process per unit, each dialling in once the one before is listed, so that row k
        // is unit k + 1.
        QTemporaryDir logs;
        // Owned through pointers so that a single unit can be stopped later while the others keep
        // running.
        std::vector<std::unique_ptr<SimProcess>> units;
        const QString server = QStringLiteral("127.0.0.1:%1").arg(p.server.serverPort());
        for (int k = 0; k < 3; ++k) {
            units.push_back(std::make_unique<SimProcess>(QStringList{
                "--dial", server, "--log", logs.filePath(QString("unit%1.log").arg(k))}));
            // Waiting for the row before starting the next process fixes the slot order; started
            // together, the processes could connect in any order.
            QVERIFY(QTest::qWaitFor(
                [&] { return dialog.unitList()->topLevelItemCount() == k + 1; }, 5000));
        }
        // Each row tells its unit apart: slot, address and port, arrival, last activity, and
        // the outcome of its last run (none yet).
        const std::vector<PeerEntry> peers = p.server.peers();
        QCOMPARE(peers.size(), std::size_t{3});
        QStringList expected;
        for (int k = 0; k < 3; ++k) {
            const PeerEntry& peer = peers[static_cast<std::size_t>(k)];
            QCOMPARE(peer.slot, k + 1);
            const QString arrived = peer.arrived.toString(QStringLiteral("HH:mm:ss"));
            // arg() replaces all places with the same marker, so the one time string fills both %3
            // columns. Arrival and last activity are expected to be equal because no unit has sent
            // anything yet.
            expected << QStringLiteral("[ ] #%1 | 127.0.0.1:%2 | %3 | %3 | ")
                            .arg(k + 1)
                            .arg(peer.port)
                            .arg(arrived);
        }
        QCOMPARE(rows(dialog.unitList()), expected);
        QCOMPARE(QSet<QString>(expected.begin(), expected.end()).size(), 3);
        QVERIFY(dialog.destinationField()->text().isEmpty());
        // Listed units alone do not count as a connection: the flag stays 0 until a destination is
        // chosen, and turns 1 with the double click below.
        QCOMPARE(p.work.tcpConnected, 0);

        // Rows count from 0 and slots from 1, so row 1 is slot 2, whose entry is peers[1].
        doubleClickRow(dialog.unitList(), 1);
        QCOMPARE(p.server.destinationPeer(), 2);
        const QString second = QStringLiteral("#2 127.0.0.1:%1").arg(peers[1].port);
        QCOMPARE(dialog.destinationField()->text(), second);
        QCOMPARE(p.work.tcpConnected, 1);
        screenshot(QStringLiteral("xrvnet-server-dialog"));

        // Every item dialog's caption names the destination.
        gui::DialogEnv env{
            p.session, {}, [&] { return p.server.destinationAddress().toStdString(); }};
        {
            gui::OutputPatternDialog pattern(env, &dialog);
            QVERIFY(pattern.captionText().endsWith(QStringLiteral(" 127.0.0.1")));
        }

        QCOMPARE(p.ask("PMON\r\n"), std::string("GO\r\n"));
        for (int k = 0; k < 3; ++k) {
            const QByteArray log = fileText(logs.filePath(QString("unit%1.log").arg(k)));
            // The command must show up in the log of unit 1, the one in slot 2, and be absent from
            // the logs of the other two.
            QCOMPARE(log.contains("PMON"), k == 1);
        }

        // The destination hangs up: off the list, and nothing can reach whoever comes next;
        // the field and the traffic log say which unit went.
        RecordingEvents traffic;
        // The observer is attached around the hang-up alone, so the list holds just the events of
        // that disconnection. It is detached again before the local object goes away, and before
        // the later commands are sent.
        p.session.traffic = &traffic;
        units[1]->stop();
        QVERIFY(QTest::qWaitFor([&] { return dialog.unitList()->topLevelItemCount() == 2; }, 5000));
        p.session.traffic = nullptr;
        QCOMPARE(p.server.destinationPeer(), -1);
        QCOMPARE(p.work.tcpConnected, 0);
        QCOMPARE(dialog.destinationField()->text(), second + QStringLiteral(" 切断"));
        const std::string slot = second.section(QLatin1Char(' '), 0, 0).mid(1).toStdString();
        // Losing the destination gives two events in this order: first that the destination went,
        // then the disconnection with its slot number. Both carry the caption the unit had while
        // connected.
        QCOMPARE(traffic.events,
                 (std::vector<std::string>{second.toStdString() + " 送信先の装置が切断しました",
                                           second.toStdString() + " 切断（スロット " + slot + "）"}));
        QVERIFY(dialog.unitList()->currentItem() == nullptr);
        QVERIFY(p.server.destinationAddress().isEmpty());
        // Drops earlier boxes so that the comparison below sees just the one raised by sending
        // without a destination.
        p.notifier.boxes.clear();
        QCOMPARE(p.ask("RPM\r\n"), std::string("(none)"));
        QCOMPARE(p.notifier.texts(), std::vector<std::string>{"Socket が接続されていません"});

        // Row 1 is now the third unit, the one still in slot 3; choosing it ends the "切断".
        doubleClickRow(dialog.unitList(), 1);
        QCOMPARE(p.server.destinationPeer(), 3);
        QCOMPARE(dialog.destinationField()->text(),
                 QStringLiteral("#3 127.0.0.1:%1").arg(peers[2].port));
        QCOMPARE(p.ask("RPM\r\n"), std::string("PMOF\r\n"));

        // Stopping empties the list and the destination field, including the "切断" text, and
        // unlocks the port field. Nothing has been stored up to here; the port is written when the
        // dialog closes, with the text the field holds then.
        dialog.disconnectButton()->click();
        QVERIFY(!p.server.listening());
        QCOMPARE(dialog.unitList()->topLevelItemCount(), 0);
        QVERIFY(dialog.destinationField()->text().isEmpty());
        QVERIFY(dialog.connectButton()->isEnabled());
        QVERIFY(dialog.portField()->isEnabled());
        QVERIFY(p.store.writes.empty());
        dialog.portField()->setText(QStringLiteral("10002"));
        dialog.closeButton()->click();
        QCOMPARE(p.work.tcpPort, std::string("10002"));
        QCOMPARE(p.store.writes, std::vector<std::string>{"port_number=10002"});
    }

    // Uses bare sockets, since nothing here needs an answer from a unit. The sort order set near
    // the start stays in force to the end, so row numbers in later steps must be read against it.
    void serverDialogListSortsByEachColumnAndKeepsEachUnitsTick() {
        NetProgram p;
        p.serverMode();
        QVERIFY(p.server.startServer());
        gui::ServerDialog dialog(p.session, kXrvnetLinkDialogs, p.store, p.server, nullptr);
        dialog.show();
        gui::UnitList* list = dialog.unitList();
        // Slots 1, 2, 3 from addresses whose order as text is not their order as numbers.
        std::vector<std::unique_ptr<QTcpSocket>> peers;
        for (const char* from : {"127.0.0.10", "127.0.0.2", "127.0.0.3"}) {
            peers.push_back(std::make_unique<QTcpSocket>());
            // Binding to different loopback addresses makes the server see a different peer
            // address for each socket, which the address column needs in order to have something
            // to sort.
            peers.back()->bind(QHostAddress(QString::fromLatin1(from)));
            peers.back()->connectToHost(QHostAddress::LocalHost, p.server.serverPort());
            // Each socket must be listed before the next one dials, or slots 1, 2 and 3 might not
            // match the addresses in the order given.
            QVERIFY(QTest::qWaitFor(
                [&] { return list->topLevelItemCount() == static_cast<int>(peers.size()); }, 5000));
        }
        const auto column = [list](int c) {
            QStringList cells;
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                cells << list->topLevelItem(i)->text(c);
            return cells;
        };
        QCOMPARE(column(gui::UnitList::Slot), (QStringList{"#1", "#2", "#3"}));
        list->header()->setSortIndicator(gui::UnitList::Address, Qt::AscendingOrder);
        QCOMPARE(column(gui::UnitList::Slot), (QStringList{"#2", "#3", "#1"}));
        list->header()->setSortIndicator(gui::UnitList::Slot, Qt::DescendingOrder);
        QCOMPARE(column(gui::UnitList::Slot), (QStringList{"#3", "#2", "#1"}));

        // Nothing ticked, nothing to send to.
        QVERIFY(!dialog.sendTickedButton()->isEnabled());
        QVERIFY(!dialog.readTickedButton()->isEnabled());
        list->topLevelItem(1)->setCheckState(gui::UnitList::Slot, Qt::Checked);  // slot 2
        QCOMPARE(list->tickedSlots(), std::vector<int>{2});
        QVERIFY(dialog.sendTickedButton()->isEnabled());
        QVERIFY(dialog.readTickedButton()->isEnabled());
        // A tick stays with its unit while others come and go, and a newcomer in a freed slot
        // does not inherit one.
        peers.push_back(std::make_unique<QTcpSocket>());
        // This fourth unit lands in slot 4 and, with the descending sort, is inserted above the
        // ticked row. The tick must therefore follow the slot and not the row position.
        peers.back()->connectToHost(QHostAddress::LocalHost, p.server.serverPort());
        QVERIFY(QTest::qWaitFor([&] { return list->topLevelItemCount() == 4; }, 5000));
        QCOMPARE(list->tickedSlots(), std::vector<int>{2});
        // peers[1] holds slot 2, the ticked one. Its tick goes with it and the send button locks
        // again. The next socket takes the freed slot 2, as the full set 1 to 4 after ticking all
        // confirms, and it starts unticked.
        peers[1]->abort();
        QVERIFY(QTest::qWaitFor([&] { return list->topLevelItemCount() == 3; }, 5000));
        QVERIFY(list->tickedSlots().empty());
        QVERIFY(!dialog.sendTickedButton()->isEnabled());
        peers.push_back(std::make_unique<QTcpSocket>());
        peers.back()->connectToHost(QHostAddress::LocalHost, p.server.serverPort());
        QVERIFY(QTest::qWaitFor([&] { return list->topLevelItemCount() == 4; }, 5000));
        QVERIFY(list->tickedSlots().empty());

        dialog.tickAllButton()->click();
        QCOMPARE(list->tickedSlots(), (std::vector<int>{1, 2, 3, 4}));
        dialog.untickAllButton()->click();
        QVERIFY(list->tickedSlots().empty());

        // Double click still chooses, in any order of the rows.
        doubleClickRow(list, 0);
        // Slots are still sorted in descending order, so row 0 is slot 4.
        QCOMPARE(p.server.destinationPeer(), 4);

        // The dialog can be made larger, and the list takes the room.
        const int listHeight = list->height();
        dialog.resize(dialog.width() + 200, dialog.height() + 300);
        // Of the 300 added pixels more than 200 must go to the list. The layout is applied through
        // the event loop, hence the wait.
        QVERIFY(QTest::qWaitFor([&] { return list->height() > listHeight + 200; }, 2000));
    }

    // The peer is never chosen as destination, yet its unasked lines raise boxes while the dialog
    // exists: "GO" gives the OK text, and the unknown "XY" the command text in the error style.
    void serverDialogShowsUnaskedDataOnlyWhileOpen() {
        NetProgram p;
        p.serverMode();
        QVERIFY(p.server.startServer());
        QTcpSocket peer;
        peer.connectToHost(QHostAddress::LocalHost, p.server.serverPort());
        QVERIFY(QTest::qWaitFor([&] { return p.server.peerConnected(); }, 5000));
        {
            gui::ServerDialog dialog(p.session, kXrvnetLinkDialogs, p.store, p.server, nullptr);
            dialog.show();
            QCOMPARE(dialog.unitList()->topLevelItemCount(), 1);  // dialled in before it opened
            peer.write("GO\r\n");
            // The first box is awaited before the second line is written, so the order of the
            // boxes is certain.
            QVERIFY(QTest::qWaitFor([&] { return p.notifier.boxes.size() == 1; }, 5000));
            peer.write("XY\r\n");
            QVERIFY(QTest::qWaitFor([&] { return p.notifier.boxes.size() == 2; }, 5000));
            QCOMPARE(p.notifier.texts(),
                     (std::vector<std::string>{"Socket ＯＫ", "Socket コマンド"}));
            QCOMPARE(p.notifier.boxes[1].style, boxes::kNetError);
            dialog.close();  // the close box stores the port too
            QCOMPARE(p.store.writes, std::vector<std::string>{"port_number=" + p.work.tcpPort});
        }
        peer.write("GO\r\n");
        // An absent box cannot be waited for, so the test allows 200 ms for one to appear and then
        // checks that the count is still 2.
        QTest::qWait(200);
        QCOMPARE(p.notifier.boxes.size(), 2u);
        QVERIFY(p.server.peerConnected());  // peers stay after the dialog closed
    }

    // Every slot taken: the dialog says "満杯" and counts the units turned away.
    void serverDialogShowsWhenEverySlotIsTakenAndCountsTheRefused() {
        NetProgram p;
        p.serverMode();
        QVERIFY(p.server.startServer());
        gui::ServerDialog dialog(p.session, kXrvnetLinkDialogs, p.store, p.server, nullptr);
        dialog.show();
        QCOMPARE(dialog.occupancyLabel()->text(), QStringLiteral("接続 0台"));
        std::vector<std::unique_ptr<QTcpSocket>> units;
        // kPeerSlots is one more than the number of units that fit: with 96 listed it is 97, so
        // the loop dials 97 times and exactly one unit is refused.
        for (int k = 0; k < kPeerSlots; ++k) {  // one more than the slots
            units.push_back(std::make_unique<QTcpSocket>());
            units.back()->connectToHost(QHostAddress::LocalHost, p.server.serverPort());
        }
        QVERIFY(QTest::qWaitFor([&] { return p.server.refusedCount() == 1; }, 5000));
        QCOMPARE(dialog.occupancyLabel()->text(), QStringLiteral("接続 96台（満杯）　拒否 1件"));
        QCOMPARE(dialog.unitList()->topLevelItemCount(), kPeerSlots - 1);
        QVERIFY(p.notifier.boxes.empty());
        // Freeing one place removes the "満杯" mark and lowers the count from 96 to 95, while the
        // count of refusals stays at 1 because it is a running total.
        units.front()->abort();
        QVERIFY(QTest::qWaitFor([&] { return !p.server.full(); }, 5000));
        QCOMPARE(dialog.occupancyLabel()->text(), QStringLiteral("接続 95台　拒否 1件"));
    }

    // A failed start must leave the dialog as it was, with the port still editable, so that the
    // user can simply press connect again.
    void serverDialogOnAPortInUseStaysStoppedAndTriesAgain() {
        NetProgram p;
        p.serverMode();
        QTcpServer holder;
        QVERIFY(holder.listen(QHostAddress::Any, 0));
        p.work.tcpPort = std::to_string(holder.serverPort());
        gui::ServerDialog dialog(p.session, kXrvnetLinkDialogs, p.store, p.server, nullptr);
        dialog.show();
        dialog.connectButton()->click();
        QCOMPARE(p.notifier.texts().size(), std::size_t{1});
        // Just the beginning is compared, because the rest of the box after the address is the
        // reason for the failure, not a fixed text.
        QVERIFY(p.notifier.texts()[0].starts_with("Bindできません\n0.0.0.0:" + p.work.tcpPort + ": "));
        QVERIFY(dialog.connectButton()->isEnabled());
        QVERIFY(dialog.portField()->isEnabled());
        QVERIFY(!dialog.disconnectButton()->isEnabled());
        // With the holder closed the same port becomes free, so the second click succeeds without
        // any change to the field.
        holder.close();
        dialog.connectButton()->click();
        QVERIFY(p.server.listening());
        QVERIFY(dialog.disconnectButton()->isEnabled());
    }

    // Adds an address octet by octet, selects it, connects to a simulator and closes, checking at
    // each stage what has been stored so far.
    void clientDialogAddsTheSimulatorAndConnects() {
        SimProcess sim({"--listen", "127.0.0.1:0"});
        QVERIFY(sim.ready());
        NetProgram p;
        xrv::TcpIpForm logic(p.session, kXrvnetLinkDialogs, p.store, p.links, p.hosts);
        gui::TcpIpDialog dialog(logic, {}, nullptr);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("TCP/IPの設定（Client）"));
        QVERIFY(dialog.closeButton() == nullptr);
        bool portGroup = false;
        for (const QGroupBox* box : dialog.findChildren<QGroupBox*>())
            portGroup |= box->title() == QStringLiteral("Port No.");
        QVERIFY(portGroup);

        const QStringList octets = QStringLiteral("127.0.0.1").split('.');
        for (int i = 0; i < 4; ++i) dialog.addressField()->octetField(i)->setText(octets[i]);
        dialog.addButton()->click();
        QCOMPARE(rows(dialog.hostList()), QStringList{QStringLiteral("127 .000 .000 .001")});
        const QString port = QString::number(sim.tcpPort());
        dialog.portField()->setText(port);
        doubleClickRow(dialog.hostList(), 0);
        // The port already typed into the field is not among these writes; it is stored when the
        // dialog ends.
        QCOMPARE(p.store.writes,
                 (std::vector<std::string>{"list_count=1", "ip00_0=127", "ip00_1=0", "ip00_2=0",
                                           "ip00_3=1", "select_number=0"}));
        dialog.connectButton()->click();
        QVERIFY(QTest::qWaitFor([&] { return p.work.tcpConnected == 1; }, 5000));
        QVERIFY(!dialog.connectButton()->isEnabled());
        QVERIFY(dialog.disconnectButton()->isEnabled());
        QCOMPARE(p.notifier.texts(), std::vector<std::string>{"Socket 接続 OK"});
        QCOMPARE(p.notifier.boxes[0].style, boxes::kNetNotice);

        dialog.close();  // the close box ends it as OK does
        QCOMPARE(p.store.writes.back(), "port_number=" + port.toStdString());
        QCOMPARE(p.ask("RPM\r\n"), std::string("PMOF\r\n"));  // the connection outlives it
    }

    // Here the test itself plays the switcher through a QTcpServer, so it can send lines that no
    // command asked for.
    void clientDialogShowsUnaskedDataOnlyWhileOpen() {
        QTcpServer host;
        QVERIFY(host.listen(QHostAddress::LocalHost, 0));
        NetProgram p;
        p.hosts.hosts = {{{127, 0, 0, 1}}};
        p.work.tcpPort = std::to_string(host.serverPort());
        QTcpSocket* switcher = nullptr;
        {
            xrv::TcpIpForm logic(p.session, kXrvnetLinkDialogs, p.store, p.links, p.hosts);
            gui::TcpIpDialog dialog(logic, {}, nullptr);
            dialog.show();
            dialog.connectButton()->click();
            QVERIFY(QTest::qWaitFor([&] { return p.work.tcpConnected == 1; }, 5000));
            // The client's connected flag and the host's pending connection are set by separate
            // events, so both are awaited before the socket is fetched.
            QVERIFY(QTest::qWaitFor([&] { return host.hasPendingConnections(); }, 5000));
            switcher = host.nextPendingConnection();
            switcher->write("GO\r\n");
            // Two boxes are expected: the first reports the connection, the second the unasked
            // line.
            QVERIFY(QTest::qWaitFor([&] { return p.notifier.boxes.size() == 2; }, 5000));
            QCOMPARE(p.notifier.boxes[1].text, std::string("Socket ＯＫ"));
            // OK and the end of the block remove dialog and form, but not the connection, which
            // belongs to the client link in NetProgram. The next "GO" therefore still arrives,
            // without raising a box.
            dialog.okButton()->click();
        }
        switcher->write("GO\r\n");
        QTest::qWait(200);
        QCOMPARE(p.notifier.boxes.size(), 2u);
        QCOMPARE(p.work.tcpConnected, 1);
    }

    // The dialogs differ in when a choice takes effect: the interface is stored as soon as it is
    // picked, while serial port and model wait for OK. All blocks share one NetProgram, so each
    // starts from the state the one before left.
    void xrvnetChoiceDialogsStoreAtTheirMoments() {
        SimProcess sim({"--pty"});
        QVERIFY(sim.ready());
        ComDevices devices = defaultComDevices();
        // Index 0 is COM 1 and index 2 is COM 3. The first path does not exist, so opening COM 1
        // is sure to fail, while COM 3 leads to the simulator's pseudo terminal.
        devices[0] = QStringLiteral("/nonexistent/xrv-com1");
        devices[2] = sim.device();
        NetProgram p(devices);
        p.work.interfaceKind = kInterfaceTcp;
        {
            InterfaceForm logic(p.session, kXrvnetLinkDialogs, p.store, p.links);
            gui::ChoiceDialog dialog(logic, {}, nullptr);
            dialog.show();
            QCOMPARE(dialog.windowTitle(), QStringLiteral("インターフェースの設定"));
            QCOMPARE(dialog.closeButton()->text(), QStringLiteral("閉じる"));
            choose(dialog.list(0), 0);
            QCOMPARE(p.work.interfaceKind, kInterfaceSerial);
            QCOMPARE(p.store.writes, std::vector<std::string>{"Interface=0"});
            // Started at once, on COM1, which fails here.
            QVERIFY(p.links.serialStarted());
            QVERIFY(!p.notifier.boxes.empty());
            // The first 16 characters are the fixed text up to and including its line break; what
            // follows is not compared.
            QCOMPARE(p.notifier.boxes[0].text.substr(0, 16), std::string("Miss! File Open\n"));
            const std::size_t shown = p.notifier.boxes.size();
            // Switching to TCP/IP and back must not start the serial link a second time, which
            // would add another failure box.
            choose(dialog.list(0), 1);
            choose(dialog.list(0), 0);
            QCOMPARE(p.notifier.boxes.size(), shown);  // started once only
            dialog.closeButton()->click();
            QCOMPARE(p.work.interfaceKind, kInterfaceSerial);
            QCOMPARE(p.store.writes,
                     (std::vector<std::string>{"Interface=0", "Interface=1", "Interface=0"}));
        }
        // Leaves out the interface writes, so the comparison at the end covers the serial and
        // model dialogs alone.
        p.store.writes.clear();
        {
            SerialForm logic(p.session, kXrvnetLinkDialogs, p.store, p.links);
            gui::ChoiceDialog dialog(logic, {}, nullptr);
            dialog.show();
            QCOMPARE(dialog.windowTitle(), QStringLiteral("通RS-232Cの設定"));
            QVERIFY(dialog.findChildren<QComboBox*>().size() == 1);
            choose(dialog.list(SerialForm::Port), 2);
            QCOMPARE(dialog.list(SerialForm::Port)->currentText(), QStringLiteral("COM 3"));
            // Closing without OK drops the choice: the port stays 0, nothing is stored, and the
            // serial link is not restarted. The next dialog opens on COM 1 again.
            dialog.closeButton()->click();
            QCOMPARE(p.work.comPort, 0);
            QVERIFY(!p.serial.isOpen());
        }
        {
            SerialForm logic(p.session, kXrvnetLinkDialogs, p.store, p.links);
            gui::ChoiceDialog dialog(logic, {}, nullptr);
            dialog.show();
            QCOMPARE(dialog.list(SerialForm::Port)->currentIndex(), 0);
            choose(dialog.list(SerialForm::Port), 2);
            dialog.okButton()->click();
            QCOMPARE(p.work.comPort, 2);
            QVERIFY(p.serial.isOpen());  // restarted on COM3
        }
        {
            ModelForm logic(p.session, kXrvnetLinkDialogs, p.store);
            gui::ChoiceDialog dialog(logic, {}, nullptr);
            dialog.show();
            QCOMPARE(dialog.closeButton()->text(), QStringLiteral("CLOSE"));
            choose(dialog.list(0), 2);
            QCOMPARE(p.image.model, 0);
            dialog.okButton()->click();
            QCOMPARE(p.image.model, 2);
            QCOMPARE(p.work.modified, 1);
        }
        // Two entries, although a port was picked twice: the choice abandoned with the close
        // button left no write.
        QCOMPARE(p.store.writes, (std::vector<std::string>{"com_port=2", "Model=2"}));
    }

    // Picking an entry takes effect at once, both in the store and through the callback that sets
    // `mode`, before OK is pressed.
    void clientServerDialogIsLockedWhileConnected() {
        NetProgram p;
        int mode = 0;
        {
            ClientServerForm logic(p.session, kXrvnetLinkDialogs, p.store, mode,
                                     [&](int chosen) { mode = chosen; });
            gui::ChoiceDialog dialog(logic, {}, nullptr);
            dialog.show();
            QCOMPARE(dialog.windowTitle(), QStringLiteral("クライアント/サーバー"));
            QVERIFY(dialog.closeButton() == nullptr);
            QCOMPARE(dialog.list(0)->currentText(), QStringLiteral("Client"));
            choose(dialog.list(0), 1);
            QCOMPARE(mode, 1);
            QCOMPARE(p.store.writes, std::vector<std::string>{"ClientServer=1"});
            screenshot(QStringLiteral("xrvnet-client-server-dialog"));
            dialog.okButton()->click();
        }
        // Sets the flag directly, since the dialog needs just this value and no real connection.
        // It is set before the form is built.
        p.work.tcpConnected = 1;
        ClientServerForm logic(p.session, kXrvnetLinkDialogs, p.store, mode, [](int) {});
        gui::ChoiceDialog dialog(logic, {}, nullptr);
        dialog.show();
        QVERIFY(!dialog.list(0)->isEnabled());
        // Index -1 means no entry is shown as current, even though `mode` is 1 at this point.
        QCOMPARE(dialog.list(0)->currentIndex(), -1);
    }
};

XRV_REGISTER_TEST(XrvnetLinkDialogsTest);

}  // namespace
}  // namespace xrv::testing

#include "xrvnet_link_dialogs_test.moc"
