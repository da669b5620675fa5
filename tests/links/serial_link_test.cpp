/*
 * Exercises the serial link against a pseudo-terminal, so real termios settings and real bytes are
 * checked without hardware. The link opens the slave path as it would a COM device, while the test
 * reads and writes the master end. Commands enter through sendLine and the session; replies come
 * back while waitFor or qWait runs the event loop, and LinkWorld collects them in replies and the
 * boxes in notifier. A reply is therefore looked for after a wait, not straight after send().
 */
#include "links/serial_link.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include "core/send_path.h"
#include "link_fixture.h"

namespace xrv {
namespace {

using testing::LinkWorld;
using testing::waitFor;

// A pseudo-terminal pair: the link opens the slave path, the test plays the switcher on the master.
struct Pty {
    Pty() {
        char name[128] = {};
        EXPECT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
        path = QString::fromLocal8Bit(name);
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    }
    ~Pty() {
        ::close(master);
        ::close(slave);
    }
    void send(std::string_view bytes) const {
        ASSERT_EQ(::write(master, bytes.data(), bytes.size()), (ssize_t)bytes.size());
    }
    // The master is non-blocking, so read() returns -1 once the queue is empty and the loop ends
    // with what has arrived so far, possibly an empty string. Callers that need a whole line must
    // gather the pieces themselves.
    std::string readAvailable() const {
        std::string out;
        char buf[4096];
        for (ssize_t n; (n = ::read(master, buf, sizeof buf)) > 0;) out.append(buf, n);
        return out;
    }
    int master = -1;
    int slave = -1;  // kept open so the pair lives while the link reopens
    QString path;
};

struct SerialFixture : ::testing::Test {
    LinkWorld world{kXrvsetEdition};
    SerialLink link{world.session, defaultComDevices()};
    Pty pty;
    void SetUp() override { world.router.attachSerial(&link); }
};

TEST_F(SerialFixture, OpensAPseudoTerminalConfiguredForTheLine) {
    link.openDevice(pty.path);
    ASSERT_TRUE(link.isOpen());
    EXPECT_TRUE(world.notifier.boxes.empty());
    EXPECT_EQ(link.baudRate(), 9600);
    termios tio{};
    ASSERT_EQ(::tcgetattr(pty.slave, &tio), 0);
    EXPECT_EQ(cfgetospeed(&tio), B9600);
    // Masking with both flags compares just these two bits, so flow control must be on in both
    // directions; 0x11 and 0x13 below are the XON and XOFF characters.
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF), tcflag_t(IXON | IXOFF));
    EXPECT_EQ(tio.c_iflag & INPCK, 0u);
    EXPECT_EQ(tio.c_cc[VSTART], 0x11);
    EXPECT_EQ(tio.c_cc[VSTOP], 0x13);
}

TEST_F(SerialFixture, XrvnetRunsAt38400) {
    // The edition is fixed when the world is built, so the other speed needs a world and a link of
    // its own.
    LinkWorld net(kXrvnetEdition);
    SerialLink netLink(net.session, defaultComDevices());
    netLink.openDevice(pty.path);
    ASSERT_TRUE(netLink.isOpen());
    termios tio{};
    ASSERT_EQ(::tcgetattr(pty.slave, &tio), 0);
    EXPECT_EQ(cfgetospeed(&tio), B38400);
}

TEST_F(SerialFixture, SendLineWritesTheFramedBytes) {
    link.openDevice(pty.path);
    world.work.rsControl = 1;
    world.work.slaveAddress = 9;
    sendLine(world.session, "RAD\r\n");
    std::string got;
    // Seven bytes are the two-digit address "09" followed by the five of "RAD\r\n"; got keeps what
    // earlier polls read.
    ASSERT_TRUE(waitFor([&] { return (got += pty.readAvailable()).size() >= 7; }));
    EXPECT_EQ(got, "09RAD\r\n");
    EXPECT_EQ(world.work.replyPending, 1);
}

TEST_F(SerialFixture, RepliesSplitOrCoalescedAreHandledLineByLineInOrder) {
    link.openDevice(pty.path);
    pty.send("G");
    QTest::qWait(30);
    pty.send("O");
    QTest::qWait(30);
    pty.send("\r\n");
    ASSERT_TRUE(waitFor([&] { return world.replies.size() == 1; }));
    EXPECT_EQ(world.replies[0], "GO\r\n");

    pty.send("GN\r\nE3\r\nGO\r\n");
    ASSERT_TRUE(waitFor([&] { return world.replies.size() == 4; }));
    EXPECT_EQ(world.replies[1], "GN\r\n");
    EXPECT_EQ(world.replies[2], "E3\r\n");
    EXPECT_EQ(world.replies[3], "GO\r\n");
    EXPECT_EQ(world.work.replyErrorFlag, 0);  // the GO after E3 cleared it
}

TEST_F(SerialFixture, APartialLineIsForgottenWhenTheLinkRestarts) {
    link.openDevice(pty.path);
    pty.send("E3");
    // The pause lets the link read "E3" before it closes; were the fragment kept, the next reply
    // would come out as "E3GO\r\n".
    QTest::qWait(50);
    link.closeSerialLink();
    link.openDevice(pty.path);
    pty.send("GO\r\n");
    ASSERT_TRUE(waitFor([&] { return world.replies.size() == 1; }));
    EXPECT_EQ(world.replies[0], "GO\r\n");
}

TEST_F(SerialFixture, AMissingDeviceShowsTheFiveBoxesInOrder) {
    link.openDevice("/dev/does-not-exist-xrv");
    EXPECT_FALSE(link.isOpen());
    // The first box names the device and the system's reason on its second line.
    EXPECT_EQ(world.notifier.texts(),
              (std::vector<std::string>{
                  "Miss! File Open\n/dev/does-not-exist-xrv: No such file or directory",
                  "Miss! Mask Set", "Miss! Buffer Set", "Miss! Time Out Set",
                  "Miss! Set Comm State"}));
    EXPECT_EQ(world.notifier.boxes[0].style, boxes::kError);
    // Writes then go nowhere, silently; the watchdog is still armed.
    sendLine(world.session, "RAD\r\n");
    EXPECT_EQ(world.work.replyPending, 1);
    EXPECT_EQ(world.notifier.boxes.size(), 5u);
}

TEST_F(SerialFixture, ADeviceInUseByAnotherLinkIsRefusedWithTheFiveBoxes) {
    link.openDevice(pty.path);
    ASSERT_TRUE(link.isOpen());
    LinkWorld other(kXrvsetEdition);
    SerialLink second(other.session, defaultComDevices());
    second.openDevice(pty.path);
    EXPECT_FALSE(second.isOpen());
    ASSERT_EQ(other.notifier.boxes.size(), 5u);
    EXPECT_EQ(other.notifier.boxes[0].text.substr(0, 16), "Miss! File Open\n");
}

TEST_F(SerialFixture, ComPortSelectsItsDevicePath) {
    ComDevices devices = defaultComDevices();
    EXPECT_EQ(devices[5], "/dev/ttyS5");
    devices[5] = pty.path;
    SerialLink com6(world.session, devices);
    // comPort is the index into the device table, so 5 picks devices[5], which now holds the
    // pseudo-terminal's path.
    world.work.comPort = 5;
    com6.openSerialLink();
    EXPECT_TRUE(com6.isOpen());
    EXPECT_TRUE(world.notifier.boxes.empty());
}

TEST_F(SerialFixture, AWriteTheLineDoesNotTakeIsDiscardedAfterASecond) {
    link.openDevice(pty.path);
    // Nobody reads the master: the pseudo-terminal's queue fills and the line stops taking bytes.
    const std::string block(200000, 'A');
    link.write(block);
    ASSERT_GT(link.pendingWriteBytes(), 0);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(waitFor([&] { return link.pendingWriteBytes() == 0; }, 3000));
    // The clock starts after write() has returned, so the measured time can fall a little short of
    // the full second.
    EXPECT_GE(clock.elapsed(), 900);
}

TEST_F(SerialFixture, AVanishedDeviceEndsTheLink) {
    link.openDevice(pty.path);
    bool lost = false;
    QObject::connect(&link, &SerialLink::deviceLost, [&] { lost = true; });
    ::close(pty.master);
    ::close(pty.slave);
    // The destructor closes both again; with -1 that fails with EBADF instead of closing a
    // descriptor number that may have been reused.
    pty.master = pty.slave = -1;
    EXPECT_TRUE(waitFor([&] { return lost; }));
    EXPECT_FALSE(link.isOpen());
}

}  // namespace
}  // namespace xrv
