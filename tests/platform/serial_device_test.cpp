/*
 * Checks that a closed port's handle counts as not open and as hung up, and that the adjusting
 * calls answer false for it instead of reporting success.
 */
#include "platform/serial_device.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

using namespace xrv::platform;

// What QSerialPort::handle() gives while the port is closed.
#ifdef _WIN32
const SerialHandle kClosed = INVALID_HANDLE_VALUE;
#else
const SerialHandle kClosed = -1;
#endif

TEST(SerialDevice, AClosedPortTakesNoAdjustmentAndCountsAsGone) {
    EXPECT_FALSE(isOpenSerialHandle(kClosed));
#ifndef _WIN32
    EXPECT_FALSE(makeReadsReturnAtOnce(kClosed));
#endif
    EXPECT_FALSE(addXonXoffFlowControl(kClosed));
    EXPECT_TRUE(serialDeviceHungUp(kClosed));
}

}  // namespace
