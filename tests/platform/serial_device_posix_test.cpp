/*
 * Checks the serial adjustments on the slave side of a pseudo-terminal, which takes termios
 * settings as a serial device does. The tests first put the slave into a contrary state, then call
 * the function and read the settings back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/serial_device.h"
#include "pty_pair.h"

namespace {

using namespace xrv::platform;

class SerialDeviceOnPty : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_GE(pty.slave, 0) << "no pseudo-terminal"; }
    PtyPair pty;
};

TEST_F(SerialDeviceOnPty, ReadsReturnAtOnce) {
    termios tio = pty.slaveSettings();
    // With VMIN at 1 a read would block until a byte came, so the change to 0 is visible.
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 5;
    pty.setSlave(tio);

    ASSERT_TRUE(makeReadsReturnAtOnce(pty.slave));
    const termios now = pty.slaveSettings();
    EXPECT_EQ(now.c_cc[VMIN], 0);
    EXPECT_EQ(now.c_cc[VTIME], 0);
    char byte = 0;
    EXPECT_EQ(::read(pty.slave, &byte, 1), 0);  // nothing queued: no wait
}

TEST_F(SerialDeviceOnPty, XonXoffBothWaysWithoutParityCheck) {
    termios tio = pty.slaveSettings();
    // Each flag starts opposite to what is expected, and the start and stop characters start
    // wrong, so a call that changed nothing would fail.
    tio.c_iflag |= IXANY | INPCK | PARMRK;
    tio.c_iflag &= ~(IXON | IXOFF);
    tio.c_cc[VSTART] = 0x01;
    tio.c_cc[VSTOP] = 0x02;
    pty.setSlave(tio);

    ASSERT_TRUE(addXonXoffFlowControl(pty.slave));
    const termios now = pty.slaveSettings();
    EXPECT_EQ(now.c_iflag & (IXON | IXOFF), tcflag_t{IXON | IXOFF});
    EXPECT_EQ(now.c_iflag & (IXANY | INPCK | PARMRK), tcflag_t{0});
    // 0x11 and 0x13 are the XON and XOFF characters.
    EXPECT_EQ(now.c_cc[VSTART], 0x11);
    EXPECT_EQ(now.c_cc[VSTOP], 0x13);
}

TEST_F(SerialDeviceOnPty, HangsUpWhenTheFarEndCloses) {
    EXPECT_TRUE(isOpenSerialHandle(pty.slave));
    EXPECT_FALSE(serialDeviceHungUp(pty.slave));
    // Closing the master is the pseudo-terminal's form of a lost line.
    pty.closeMaster();
    EXPECT_TRUE(serialDeviceHungUp(pty.slave));
}

// A pipe has a valid descriptor but no termios settings, so both calls must report failure.
TEST(SerialDevice, ANonTerminalTakesNoAdjustment) {
    int fds[2] = {-1, -1};
    ASSERT_EQ(::pipe(fds), 0);
    EXPECT_FALSE(makeReadsReturnAtOnce(fds[0]));
    EXPECT_FALSE(addXonXoffFlowControl(fds[0]));
    ::close(fds[0]);
    ::close(fds[1]);
}

}  // namespace
