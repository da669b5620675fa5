/*
 * Keeps the date as a pair, seconds since 1970 and the clock reading at which they held, and adds
 * the whole seconds elapsed on each read. Fields become seconds in set and are rebuilt in now,
 * with years counted from 1 March so that the leap day comes last.
 */
#include "switcher/calendar.h"

namespace xrvsim {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (the well-known civil algorithm); a day
// beyond the month's end simply counts on.
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    // January and February belong to the year before: January 2000 becomes month 10 of 1999, with
    // March as month 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CalendarFields civilFromSeconds(std::int64_t seconds) {
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // Division truncates toward zero, so second -1 gives rest -1 and must become 86399 of the day
    // before.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    CalendarFields f;
    f.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    f.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    f.year = static_cast<int>(yoe + era * 400 + (f.month <= 2));
    f.hour = static_cast<int>(rest / 3600);
    f.minute = static_cast<int>(rest / 60 % 60);
    f.second = static_cast<int>(rest % 60);
    return f;
}

std::int64_t secondsOf(const CalendarFields& f) {
    return daysFromCivil(f.year, f.month, f.day) * 86400 + f.hour * 3600 + f.minute * 60 + f.second;
}

}  // namespace

CalendarFields Calendar::now(std::int64_t clockMs) const {
    std::int64_t elapsed = (clockMs - baseClockMs_) / 1000;
    if (elapsed < 0) elapsed = 0;
    return civilFromSeconds(baseSeconds_ + elapsed);
}

void Calendar::set(std::int64_t clockMs, CalendarFields fields) {
    baseSeconds_ = secondsOf(fields);
    baseClockMs_ = clockMs;
}

void Calendar::adjustThirtySeconds(std::int64_t clockMs) {
    CalendarFields f = now(clockMs);
    // 12:59:45 is first set to 12:59:00, then moved on 60 seconds to 13:00:00; adding to the base
    // carries into hour and date.
    const bool forward = f.second >= 30;
    f.second = 0;
    set(clockMs, f);
    if (forward) baseSeconds_ += 60;
}

}  // namespace xrvsim
