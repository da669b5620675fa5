/*
 * Tests the table of six serial device paths and the questions asked about a single path. The path
 * table is checked first with the platform's defaults, then through a lookup that holds some keys
 * and answers the rest with an empty string. Name matching runs against a given list, so it needs
 * no hardware, while the presence checks ask the running system and differ between Windows and the
 * others.
 */
#include "platform/com_ports.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

using xrv::platform::comDevicePaths;
using xrv::platform::ComDevicePaths;

#ifdef _WIN32
const ComDevicePaths kDefaults = {"COM1", "COM2", "COM3", "COM4", "COM5", "COM6"};
#else
const ComDevicePaths kDefaults = {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2",
                                  "/dev/ttyS3", "/dev/ttyS4", "/dev/ttyS5"};
#endif

TEST(ComPorts, DefaultToThePlatformsFirstSixPorts) {
    EXPECT_EQ(comDevicePaths(), kDefaults);
    // A lookup that answers each key with an empty string gives the same table as no lookup.
    EXPECT_EQ(comDevicePaths([](const std::string&) { return std::string(); }), kDefaults);
}

// So a USB adapter that Windows numbers COM12 can stand behind COM1.
TEST(ComPorts, TakeEachPortFromItsOwnKey) {
    const std::map<std::string, std::string> held = {{"com1_device", "COM12"},
                                                     {"com3_device", "/dev/pts/9"},
                                                     {"com6_device", "\\\\.\\COM7"}};
    std::vector<std::string> asked;
    const ComDevicePaths devices = comDevicePaths([&](const std::string& key) {
        asked.push_back(key);
        const auto it = held.find(key);
        // An empty answer means the key is not held, and that position keeps its default: ports 2,
        // 4 and 5 here.
        return it == held.end() ? std::string() : it->second;
    });
    const ComDevicePaths expected = {"COM12",     kDefaults[1], "/dev/pts/9",
                                     kDefaults[3], kDefaults[4], "\\\\.\\COM7"};
    EXPECT_EQ(devices, expected);
    // Each key is asked for once and in port order, so a repeated or reordered lookup fails here.
    EXPECT_EQ(asked, (std::vector<std::string>{"com1_device", "com2_device", "com3_device",
                                               "com4_device", "com5_device", "com6_device"}));
}

TEST(ComPorts, NameAListedWindowsPortWithOrWithoutTheDevicePrefix) {
    const std::vector<std::string> listed = {"COM1", "COM12"};
    // The match ignores case and takes the whole name: COM123 is refused although the listed COM12
    // begins it.
    const std::map<std::string, bool> cases = {
        {"COM12", true},      {"com12", true}, {"\\\\.\\COM12", true}, {"\\\\.\\com1", true},
        {"COM1", true},       {"COM2", false}, {"COM123", false},     {"COM", false},
        {"\\\\.\\COM2", false}, {"", false},   {"\\\\.\\", false},    {"xCOM1", false},
    };
    for (const auto& [device, listedPort] : cases) {
        EXPECT_EQ(xrv::platform::isListedComPort(device, listed), listedPort) << device;
    }
    EXPECT_FALSE(xrv::platform::isListedComPort("COM1", {}));
}

#ifdef _WIN32

// Whatever the system lists, a port number beyond any it gives is not there.
TEST(ComPorts, AnUnlistedPortIsNotPresent) {
    EXPECT_FALSE(xrv::platform::comDevicePresent("COM250"));
    EXPECT_FALSE(xrv::platform::comDevicePresent("\\\\.\\COM250"));
}

#else

// A pseudo-terminal or a USB adapter is a character device, as /dev/null is.
TEST(ComPorts, ACharacterDeviceIsPresentAndNothingElseIs) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    std::string file = (folder / "xrv-com-ports-XXXXXX").string();
    // mkstemp creates the file and writes its name over the X's, so the string must be writable.
    const int fd = ::mkstemp(file.data());
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_TRUE(xrv::platform::comDevicePresent("/dev/null"));
    EXPECT_FALSE(xrv::platform::comDevicePresent(file));
    EXPECT_FALSE(xrv::platform::comDevicePresent(folder.string()));
    EXPECT_FALSE(xrv::platform::comDevicePresent((folder / "xrv-no-such-device").string()));
    EXPECT_FALSE(xrv::platform::comDevicePresent(""));
    std::filesystem::remove(file);
}

#endif

}  // namespace
