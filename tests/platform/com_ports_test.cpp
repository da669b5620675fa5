/*
 * Checks the six device paths that comDevicePaths() returns, with and without a lookup function
 * for stored settings. The Windows build expects fixed port names, and other builds expect
 * defaults that a setting can replace port by port.
 */
#include "platform/com_ports.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using xrv::platform::comDevicePaths;
using xrv::platform::ComDevicePaths;

#ifdef _WIN32

TEST(ComPorts, AreThePortNamesWhateverTheProfileHolds) {
    const ComDevicePaths expected = {"COM1", "COM2", "COM3", "COM4", "COM5", "COM6"};
    EXPECT_EQ(comDevicePaths(), expected);
    // The lookup offers another device for whatever key it is given, and the result must not
    // change.
    EXPECT_EQ(comDevicePaths([](const std::string&) { return std::string("\\\\.\\COM9"); }),
              expected);
}

#else

TEST(ComPorts, DefaultToTheFirstSixSerialDevices) {
    const ComDevicePaths expected = {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2",
                                     "/dev/ttyS3", "/dev/ttyS4", "/dev/ttyS5"};
    EXPECT_EQ(comDevicePaths(), expected);
    // An empty string from the lookup counts as no setting, so the default stays.
    EXPECT_EQ(comDevicePaths([](const std::string&) { return std::string(); }), expected);
}

TEST(ComPorts, TakeEachPortFromItsOwnKey) {
    const std::map<std::string, std::string> held = {{"com1_device", "/dev/ttyUSB0"},
                                                     {"com3_device", "/dev/pts/9"},
                                                     {"com6_device", "/tmp/xrv-link"}};
    // Records the keys in the order asked, to show that each port is looked up once, from
    // com1_device to com6_device.
    std::vector<std::string> asked;
    const ComDevicePaths devices = comDevicePaths([&](const std::string& key) {
        asked.push_back(key);
        const auto it = held.find(key);
        return it == held.end() ? std::string() : it->second;
    });
    const ComDevicePaths expected = {"/dev/ttyUSB0", "/dev/ttyS1", "/dev/pts/9",
                                     "/dev/ttyS3",   "/dev/ttyS4", "/tmp/xrv-link"};
    EXPECT_EQ(devices, expected);
    EXPECT_EQ(asked, (std::vector<std::string>{"com1_device", "com2_device", "com3_device",
                                               "com4_device", "com5_device", "com6_device"}));
}

#endif

}  // namespace
