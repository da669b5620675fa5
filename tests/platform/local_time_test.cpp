/*
 * Checks localTime() by converting one fixed instant under several values of TZ. The zone belongs
 * to the whole process, so the fixture saves it before each test and restores it afterwards.
 */
#include "platform/local_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// A null zone removes TZ; on Windows an empty value does that. tzset makes the C library take up
// the change.
void setZone(const char* zone) {
#ifdef _WIN32
    _putenv_s("TZ", zone == nullptr ? "" : zone);
    _tzset();
#else
    if (zone == nullptr) {
        ::unsetenv("TZ");
    } else {
        ::setenv("TZ", zone, 1);
    }
    ::tzset();
#endif
}

// Each case runs in its own time zone; the process's own comes back afterwards.
class LocalTime : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* zone = std::getenv("TZ");
        // Copied, because changing TZ can invalidate the pointer getenv returned.
        if (zone != nullptr) saved_ = zone;
    }
    void TearDown() override { setZone(saved_ ? saved_->c_str() : nullptr); }

  private:
    std::optional<std::string> saved_;
};

TEST_F(LocalTime, IsTheTimeInTheZoneInForce) {
    struct Case {
        const char* zone;
        int year, day, hour;
    };
    // 1970-01-01 01:01:01 UTC
    const std::time_t when = 3661;
    // POSIX offsets count westwards: XST-9 is nine hours ahead, so 01:01:01 becomes 10:01:01,
    // while XST5 gives 20:01:01 on 31 December 1969.
    for (const Case& c :
         {Case{"UTC0", 70, 1, 1}, Case{"XST-9", 70, 1, 10}, Case{"XST5", 69, 31, 20}}) {
        setZone(c.zone);
        const std::tm local = xrv::platform::localTime(when);
        EXPECT_EQ(local.tm_year, c.year) << c.zone;
        EXPECT_EQ(local.tm_mday, c.day) << c.zone;
        EXPECT_EQ(local.tm_hour, c.hour) << c.zone;
        EXPECT_EQ(local.tm_min, 1) << c.zone;
        EXPECT_EQ(local.tm_sec, 1) << c.zone;
    }
}

}  // namespace
