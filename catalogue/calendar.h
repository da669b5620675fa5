/*
 * Declares encoders that turn calendar choices into command lines and parsers that store replies
 * in the session's image. Date and time have encoders but no parsers here.
 */
#pragma once

#include <string_view>

#include "catalogue/encoded.h"
#include "core/session.h"

namespace xrv {

// Date and time fields, each from the index chosen in its list (year index 0 = 2000).
Encoded SendYear(int yearIndex);
Encoded SendMonth(int monthIndex);
Encoded SendDay(int dayIndex);
Encoded SendHour(int hour);
Encoded SendMinute(int minute);
Encoded SendSecond(int second);
Encoded SendThirtySecondAdjust();
Encoded SendCalendarRange(const SettingsImage& image);
Encoded SendCalendarSize(const SettingsImage& image);
Encoded SendInputCalendarDisplay(const SettingsImage& image);
Encoded SendOutputCalendarDisplay(const SettingsImage& image);

void ParseCalendarRange(Session& session, std::string_view line);
void ParseCalendarSize(Session& session, std::string_view line);
void ParseInputCalendarDisplay(Session& session, std::string_view line);
void ParseOutputCalendarDisplay(Session& session, std::string_view line);

// Bounds the stored range in both encoder and parser and sizes the dialog's text lists, so raising
// it needs new texts and must still fit one digit.
inline constexpr int kCalendarRanges = 8;

}  // namespace xrv
