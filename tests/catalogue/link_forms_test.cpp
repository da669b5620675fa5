/*
 * Tests the dialogs that choose the link, the host and the model, including what they store and
 * when. The recording store and link control append to one journal, so a test can check the order
 * between a stored key and a link action, not just that both happened. The dialogs act on the
 * working values, the host list and the image held by the fixture. XRVSET mostly applies a choice
 * at once and stores it on OK, while XRVNET stores some choices immediately and holds others back
 * until OK.
 */
#include "catalogue/link_forms.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/catalogue/fixture.h"

namespace xrv::testing {
namespace {

// Every store write and link action, in order, as "key=value" or "action".
struct Journal {
    std::vector<std::string> entries;
};

// Besides the journal it keeps the latest value of each key, with integers turned into text, so a
// test can look up one key without going through all the writes.
class JournalStore : public SettingsStore {
  public:
    explicit JournalStore(Journal& journal) : journal_(journal) {}
    void writeInt(std::string_view key, int value) override {
        values[std::string(key)] = std::to_string(value);
        journal_.entries.push_back(std::string(key) + "=" + std::to_string(value));
    }
    void writeText(std::string_view key, std::string_view value) override {
        values[std::string(key)] = std::string(value);
        journal_.entries.push_back(std::string(key) + "=" + std::string(value));
    }
    std::map<std::string, std::string> values;

  private:
    Journal& journal_;
};

// Records link actions without opening anything. The started flag is set by startSerial() alone,
// and the interface dialog's later OKs depend on it; a restart leaves it unchanged.
class JournalLinks : public LinkControl {
  public:
    explicit JournalLinks(Journal& journal) : journal_(journal) {}
    bool serialStarted() const override { return started; }
    void startSerial() override {
        started = true;
        journal_.entries.push_back("start serial");
    }
    void restartSerial() override { journal_.entries.push_back("restart serial"); }
    void connectHost(const std::string& address) override {
        journal_.entries.push_back("connect " + address);
    }
    void disconnectHost() override { journal_.entries.push_back("disconnect"); }
    void watchConnection(std::function<void()>) override {}
    // Port indices 0 to 5 are known here. at() throws for any other, so a form asking for a port
    // outside its list would fail the test.
    ComDeviceState comDevice(int port) const override { return devices.at(port); }
    bool started = false;
    std::map<int, ComDeviceState> devices = {
        {0, {"COM12", true}}, {1, {"COM2", false}},       {2, {"\\\\.\\COM3", true}},
        {3, {"COM4", false}}, {4, {"/dev/ttyUSB0", true}}, {5, {"COM6", false}}};

  private:
    Journal& journal_;
};

struct LinkDialogs : ::testing::Test {
    Program program;
    // Must be declared before the store and the links, since members are built in this order and
    // both keep a reference to it.
    Journal journal;
    JournalStore store{journal};
    JournalLinks links{journal};
    HostList hosts;
    WorkingValues& work = program.work;

    TcpIpForm tcp(const LinkDialogsEdition& edition = kXrvsetLinkDialogs) {
        return {program.session, edition, store, links, hosts};
    }
    void holdHosts(int count) {
        // Host i gets the address 10.0.(i / 256).(i % 256), so the last number tells which host
        // ended up in a row. The hosts bypass the form and leave no trace in the journal.
        for (int i = 0; i < count; ++i) hosts.hosts.push_back({{10, 0, i / 256, i % 256}});
    }
};

TEST(HostList, RowsShowThreeDigitOctetsAndTheDialledAddressHasNoLeadingZeros) {
    // The list pads each octet to three digits with a blank before the dot; the address used for
    // connecting has neither.
    EXPECT_EQ(hostRow({{192, 168, 1, 10}}), "192 .168 .001 .010");
    EXPECT_EQ(hostRow({{10, 0, 0, 5}}), "010 .000 .000 .005");
    EXPECT_EQ(dialledAddress({{192, 168, 1, 10}}), "192.168.1.10");
    EXPECT_EQ(dialledAddress({{0, 0, 0, 0}}), "0.0.0.0");
    // The row number is padded to at least two digits, not cut to two, so row 255 still gets a key
    // of its own.
    EXPECT_EQ(hostKey(0, 0), "ip00_0");
    EXPECT_EQ(hostKey(99, 3), "ip99_3");
    EXPECT_EQ(hostKey(255, 1), "ip255_1");
}

TEST_F(LinkDialogs, AddAppendsTheHostAndStoresItsKeysAtOnce) {
    TcpIpForm d = tcp();
    ASSERT_TRUE(d.add(HostAddress{{10, 0, 0, 5}}));
    EXPECT_EQ(d.rows(), std::vector<std::string>{"010 .000 .000 .005"});
    // The count is written first, then the four octets of the new row only.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"list_count=1", "ip00_0=10", "ip00_1=0",
                                                         "ip00_2=0", "ip00_3=5"}));
    // One host is present already, so this makes 99 and the next add becomes the hundredth, at row
    // 99.
    holdHosts(98);
    journal.entries.clear();
    ASSERT_TRUE(d.add(HostAddress{{1, 2, 3, 4}}));
    EXPECT_EQ(hosts.count(), 100);
    EXPECT_EQ(store.values["list_count"], "100");
    EXPECT_EQ(store.values["ip99_3"], "4");
}

TEST_F(LinkDialogs, AddRefusesAFullListAndAnIncompleteAddress) {
    TcpIpForm d = tcp();
    // An address without all its octets arrives as nullopt. Both refusals show a message and write
    // nothing.
    EXPECT_FALSE(d.add(std::nullopt));
    holdHosts(kMaxHosts);
    EXPECT_FALSE(d.add(HostAddress{{1, 2, 3, 4}}));
    EXPECT_EQ(hosts.count(), kMaxHosts);
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_EQ(program.notifier.texts(),
              (std::vector<std::string>{std::string(kAddressIncompleteText),
                                        std::string(kHostListFullText)}));
    EXPECT_EQ(program.notifier.boxes[1].style, boxes::kWarning);
}

// One removal and its expected outcome. In XRVSET the host used for connecting becomes the row
// shown afterwards, which is the removed row or the new last one. XRVNET keeps its destination on
// the same host where possible: removing row 0 with destination 2 gives 1, and removing the
// destination itself gives the last row.
struct RemoveCase {
    const LinkDialogsEdition* edition;
    int hostCount;
    int selected;
    int removed;
    int shownRow;      // what the list selects afterwards
    int selectedHost;  // and the host connect uses
    std::vector<std::string> writes;
};

class RemoveHost : public LinkDialogs, public ::testing::WithParamInterface<RemoveCase> {};

TEST_P(RemoveHost, LeavesTheSelectionOnAHostThatExistsAndRewritesTheLaterKeys) {
    const RemoveCase& c = GetParam();
    // The hosts and the selection are put in place directly, so the journal holds nothing but the
    // writes of remove().
    holdHosts(c.hostCount);
    hosts.selected = c.selected;
    TcpIpForm d = tcp(*c.edition);
    EXPECT_EQ(d.remove(c.removed), c.shownRow);
    EXPECT_EQ(hosts.selected, c.selectedHost);
    EXPECT_EQ(journal.entries, c.writes);
}

// The count and the selection are written before the rows. Only rows from the removed one onwards
// are rewritten: taking row 1 out of three writes the former host 2 under ip01 and leaves row 0
// alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveHost,
    ::testing::Values(
        // The middle of three: host 2 moves to row 1, the former last keys stay.
        RemoveCase{
            &kXrvsetLinkDialogs,
            3,
            2,
            1,
            1,
            1,
            {"list_count=2", "select_no=1", "ip01_0=10", "ip01_1=0", "ip01_2=0", "ip01_3=2"}},
        // The last row: the list selects the new last row.
        RemoveCase{&kXrvsetLinkDialogs, 3, 0, 2, 1, 1, {"list_count=2", "select_no=1"}},
        // The only host: nothing left to select.
        RemoveCase{&kXrvsetLinkDialogs, 1, 0, 0, -1, 0, {"list_count=0", "select_no=0"}},
        // No such row: nothing changes.
        RemoveCase{&kXrvsetLinkDialogs, 2, 1, 2, -1, 1, {}},
        // XRVNET: a host before the destination goes, the destination host moves up with it.
        RemoveCase{&kXrvnetLinkDialogs,
                   3,
                   2,
                   0,
                   1,
                   1,
                   {"list_count=2", "select_number=1", "ip00_0=10", "ip00_1=0", "ip00_2=0",
                    "ip00_3=1", "ip01_0=10", "ip01_1=0", "ip01_2=0", "ip01_3=2"}},
        // XRVNET: a host after the destination goes, the destination stays.
        RemoveCase{&kXrvnetLinkDialogs, 3, 0, 2, 0, 0, {"list_count=2", "select_number=0"}},
        // XRVNET: the destination itself goes, the last row takes its place.
        RemoveCase{&kXrvnetLinkDialogs,
                   3,
                   0,
                   0,
                   1,
                   1,
                   {"list_count=2", "select_number=1", "ip00_0=10", "ip00_1=0", "ip00_2=0",
                    "ip00_3=1", "ip01_0=10", "ip01_1=0", "ip01_2=0", "ip01_3=2"}},
        // XRVNET: a stored destination beyond the list becomes the last row.
        RemoveCase{&kXrvnetLinkDialogs, 3, 9, 2, 1, 1, {"list_count=2", "select_number=1"}},
        RemoveCase{&kXrvnetLinkDialogs, 1, 0, 0, -1, 0, {"list_count=0", "select_number=0"}}));

TEST_F(LinkDialogs, DoubleClickChoosesTheHostAndStoresItAtOnce) {
    holdHosts(3);
    TcpIpForm d = tcp();
    EXPECT_EQ(d.chooseRow(2), (HostAddress{{10, 0, 0, 2}}));
    EXPECT_EQ(hosts.selected, 2);
    EXPECT_EQ(journal.entries, std::vector<std::string>{"select_no=2"});
    EXPECT_EQ(d.selectedHost(), (HostAddress{{10, 0, 0, 2}}));
}

TEST_F(LinkDialogs, PortAppliesAtEveryEditAndIsStoredOnlyByOk) {
    TcpIpForm d = tcp();
    d.editPort("2000");
    EXPECT_EQ(work.tcpPort, "2000");
    // A port longer than five digits is cut to its first five, not refused.
    d.editPort("123456");
    EXPECT_EQ(work.tcpPort, "12345");
    EXPECT_TRUE(journal.entries.empty());
    d.ok();
    EXPECT_EQ(journal.entries, std::vector<std::string>{"port_no=12345"});
}

TEST_F(LinkDialogs, ConnectDialsTheSelectedHostAndAnEmptyListGivesNoAddress) {
    TcpIpForm d = tcp();
    // With no hosts the link is still asked to connect, with an empty address, which the journal
    // shows as "connect " and nothing after it.
    d.connectHost();
    holdHosts(2);
    hosts.selected = 1;
    d.connectHost();
    d.disconnectHost();  // not connected: nothing to close
    work.tcpConnected = 1;
    EXPECT_FALSE(d.connectEnabled());
    EXPECT_TRUE(d.disconnectEnabled());
    // Ignored while connected, so the journal has no third connect; the disconnect after it goes
    // through.
    d.connectHost();
    d.disconnectHost();
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"connect ", "connect 10.0.0.1", "disconnect"}));
}

TEST_F(LinkDialogs, InterfaceChoiceAppliesAtOnceAndOkStoresItAndStartsTheSerialLinkOnce) {
    InterfaceForm d(program.session, kXrvsetLinkDialogs, store, links);
    EXPECT_EQ(d.lists()[0].entries, (std::vector<std::string>{"シリアル通信", "TCP/IP"}));
    d.choose(0, 1);
    EXPECT_EQ(work.interfaceKind, kInterfaceTcp);
    EXPECT_TRUE(journal.entries.empty());  // CLOSE now would leave it unstored
    d.ok();
    d.choose(0, 0);
    // The first OK with serial chosen stores the key and then starts the link. The second finds it
    // started and only stores the key again.
    d.ok();
    d.ok();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"Interface=1", "Interface=0",
                                                         "start serial", "Interface=0"}));
}

TEST_F(LinkDialogs, SerialOkRestartsTheLinkOnThePortInForceThenStoresBoth) {
    SerialForm d(program.session, kXrvsetLinkDialogs, store, links);
    const auto lists = d.lists();
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0].entries.back(), "COM 6");
    EXPECT_EQ(lists[1].entries, (std::vector<std::string>{"RS-232C", "RS-485"}));
    // Both choices reach the working values at once, but neither the store nor the link is touched
    // before OK.
    d.choose(SerialForm::Port, 5);
    d.choose(SerialForm::Control, 1);
    d.choose(SerialForm::Port, 6);  // no such port
    EXPECT_EQ(work.comPort, 5);
    EXPECT_EQ(work.rsControl, 1);
    EXPECT_TRUE(journal.entries.empty());
    d.ok();
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"restart serial", "com_port=5", "rs_control=1"}));
}

TEST_F(LinkDialogs, SerialPortsNoteTheirDevicesAndWhetherTheSystemHasThem) {
    // The entries are the same six whatever the system has; the notes come from the link control's
    // answer for each port.
    const SerialForm d(program.session, kXrvsetLinkDialogs, store, links);
    const auto lists = d.lists();
    EXPECT_EQ(lists[0].entries, (std::vector<std::string>{"COM 1", "COM 2", "COM 3", "COM 4",
                                                          "COM 5", "COM 6"}));
    std::vector<std::string> notes;
    for (const Message& note : lists[0].notes) notes.push_back(note.japanese());
    EXPECT_EQ(notes, (std::vector<std::string>{"COM12（あり）", "COM2（なし）", "\\\\.\\COM3（あり）",
                                               "COM4（なし）", "/dev/ttyUSB0（あり）", "COM6（なし）"}));
    EXPECT_TRUE(lists[1].notes.empty());
}

TEST_F(LinkDialogs, ModelChoiceChangesTheImageAndOkStoresIt) {
    ModelForm d(program.session, kXrvsetLinkDialogs, store);
    // Choosing the current model again must not mark the image as modified.
    d.choose(0, 0);  // the model in force: no edit
    EXPECT_EQ(work.modified, 0);
    d.choose(0, 2);
    EXPECT_EQ(program.image.model, 2);
    // The session derives its inputs from the model: 32 + 16 * 2 = 64.
    EXPECT_EQ(program.session.inputs(), 64);
    EXPECT_EQ(work.modified, 1);
    // The models are 0 to 2, so index 3 is ignored.
    d.choose(0, 3);
    EXPECT_EQ(program.image.model, 2);
    EXPECT_TRUE(journal.entries.empty());
    d.ok();
    EXPECT_EQ(journal.entries, std::vector<std::string>{"xrv_model=2"});
}

TEST_F(LinkDialogs, XrvnetInterfaceChoiceIsStoredAtOnceAndStartsTheSerialLink) {
    // Starts on TCP/IP so that choosing the serial entry is a real change.
    work.interfaceKind = kInterfaceTcp;
    InterfaceForm d(program.session, kXrvnetLinkDialogs, store, links);
    EXPECT_EQ(d.lists()[0].entries, (std::vector<std::string>{"RS-232C", "TCP/IP"}));
    EXPECT_EQ(d.closeText(), "閉じる");
    d.choose(0, 0);
    EXPECT_EQ(work.interfaceKind, kInterfaceSerial);
    // The key is written before the link starts, with no OK in between.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"Interface=0", "start serial"}));
    d.choose(0, 1);
    d.choose(0, 2);  // no such entry
    d.ok();          // OK only ends the dialog
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"Interface=0", "start serial", "Interface=1"}));
}

TEST_F(LinkDialogs, XrvnetSerialAndModelChoicesChangeNothingBeforeOk) {
    // A separate XRVNET program, because the fixture's own one is not used here. The local work
    // hides the fixture's member of that name, so the checks below read this program's values.
    Program net(kXrvnetEdition);
    WorkingValues& work = net.work;
    SerialForm serial(net.session, kXrvnetLinkDialogs, store, links);
    ASSERT_EQ(serial.lists().size(), 1u);
    serial.choose(SerialForm::Port, 3);
    serial.choose(SerialForm::Control, 1);  // XRVNET has no RS-485
    // The form holds the choice itself until OK, so selection() already shows 3 while the working
    // value is still 0.
    EXPECT_EQ(serial.selection(SerialForm::Port), 3);
    EXPECT_EQ(work.comPort, 0);
    EXPECT_EQ(work.rsControl, 0);

    ModelForm model(net.session, kXrvnetLinkDialogs, store);
    EXPECT_EQ(model.closeText(), "CLOSE");
    model.choose(0, 2);
    EXPECT_EQ(model.selection(0), 2);
    EXPECT_EQ(net.image.model, 0);
    EXPECT_EQ(work.modified, 0);
    EXPECT_TRUE(journal.entries.empty());  // 閉じる / CLOSE now would leave everything as it was

    // OK on the serial form applies the port, restarts the link and then stores the key. XRVNET
    // has no control list, so rs_control is not written.
    serial.ok();
    model.ok();
    EXPECT_EQ(work.comPort, 3);
    EXPECT_EQ(net.image.model, 2);
    EXPECT_EQ(work.modified, 1);
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"restart serial", "com_port=3", "Model=2"}));
}

TEST_F(LinkDialogs, ClientServerChoiceIsStoredAtOnceAndLockedWhileConnected) {
    // The mode lives outside the form, which is given the current value and a callback for
    // reporting a new one.
    int mode = 0;
    ClientServerForm d(program.session, kXrvnetLinkDialogs, store, mode,
                         [&](int chosen) { mode = chosen; });
    EXPECT_EQ(d.lists()[0].entries, (std::vector<std::string>{"Client", "Server"}));
    EXPECT_TRUE(d.closeText().empty());
    EXPECT_EQ(d.selection(0), 0);
    d.choose(0, 1);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(d.selection(0), 1);
    EXPECT_EQ(journal.entries, std::vector<std::string>{"ClientServer=1"});
    // The choice was already stored, so OK must not write it a second time.
    d.ok();
    EXPECT_EQ(journal.entries.size(), 1u);

    work.tcpConnected = 1;
    EXPECT_FALSE(d.choosable());
    // While connected the list shows no selection, and the choice below changes neither the mode
    // nor the store.
    EXPECT_EQ(d.selection(0), -1);
    d.choose(0, 0);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(journal.entries.size(), 1u);

    // A connect under way holds the choice as a connection does.
    work.tcpConnected = 0;
    program.session.tcpConnecting = true;
    EXPECT_FALSE(d.choosable());
    d.choose(0, 0);
    EXPECT_EQ(mode, 1);
}

}  // namespace
}  // namespace xrv::testing
