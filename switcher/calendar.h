#pragma once

#include <cstdint>

namespace xrvsim {

struct CalendarFields {
    int year = 2000;  // 2000..2099 as set; it runs on past 2099 like any clock
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool operator==(const CalendarFields&) const = default;
};

// The switcher's date and time: set field by field, running on the device clock. A day beyond
// the month's end (day 31 in April) rolls over into the next month, as a plain clock would.
class Calendar {
  public:
    CalendarFields now(std::int64_t clockMs) const;
    // Replaces one field of the current date and time.
    void set(std::int64_t clockMs, CalendarFields fields);
    // The 30-second adjustment: seconds 0..29 go back to 0, 30..59 on to the next minute.
    void adjustThirtySeconds(std::int64_t clockMs);

  private:
    std::int64_t baseSeconds_ = 946684800;  // 2000-01-01 00:00:00 as seconds since 1970
    std::int64_t baseClockMs_ = 0;
};

}  // namespace xrvsim
