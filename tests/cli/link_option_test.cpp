// What xrvctl's --link takes, and what it refuses before anything is opened.
#include <gtest/gtest.h>

#include "cli/online_link.h"

namespace xrv {
namespace {

// The device and its options are separated by commas. The RS-485 address is written with two
// digits and read as decimal, so 07 gives 7.
TEST(LinkTarget, TakesTheDocumentedForms) {
    QString error;
    const auto tcp = cli::parseLinkTarget("tcp:switcher.local:10001", error);
    ASSERT_TRUE(tcp) << error.toStdString();
    EXPECT_EQ(tcp->host, "switcher.local");
    EXPECT_EQ(tcp->port, "10001");
    const auto serial = cli::parseLinkTarget("serial:/dev/ttyUSB0,baud=38400,rs485=07", error);
    ASSERT_TRUE(serial) << error.toStdString();
    EXPECT_EQ(serial->device, "/dev/ttyUSB0");
    EXPECT_EQ(serial->baud, 38400);
    EXPECT_EQ(serial->rs485, 7);
}

TEST(LinkTarget, RefusesWhatAUserWouldNotMeanWithAMessage) {
    // Signs and blanks before a number are refused, though common number conversions skip them. An
    // address needs two digits, so 1 fails where 01 is well formed, and 32 is out of range. Port
    // 70000 is above 65535, and 000080 is refused for its form, as its value would fit.
    const char* refused[] = {
        "tcp:127.0.0.1:10001\n",
        "tcp:127.0.0.1:10001\r\n",
        "serial:/dev/ttyS0\n",
        "serial:/dev/ttyS0,rs485=01\n",
        "tcp:127.0.0.1\t:10001",
        "serial:/dev/ttyS0,rs485=+1",
        "serial:/dev/ttyS0,rs485=-1",
        "serial:/dev/ttyS0,rs485= 1",
        "serial:/dev/ttyS0,rs485=32",
        "serial:/dev/ttyS0,rs485=1",
        "serial:/dev/ttyS0,baud=+9600",
        "serial:/dev/ttyS0,baud= 9600",
        "serial:/dev/ttyS0,baud=0",
        "serial:/dev/ttyS0,baud=99999999999",
        "tcp:127.0.0.1:+80",
        "tcp:127.0.0.1: 80",
        "tcp:127.0.0.1:70000",
        "tcp:127.0.0.1:000080",
    };
    for (const char* text : refused) {
        // Declared anew for each text, so a message left from the one before cannot satisfy the
        // check.
        QString error;
        EXPECT_FALSE(cli::parseLinkTarget(QString::fromLatin1(text), error)) << text;
        EXPECT_TRUE(error.startsWith("--link")) << text << ": " << error.toStdString();
    }
    QString error;
    cli::parseLinkTarget("tcp:127.0.0.1:10001\n", error);
    EXPECT_EQ(error, "--link holds a control character (U+000A) at position 20");
}

}  // namespace
}  // namespace xrv
