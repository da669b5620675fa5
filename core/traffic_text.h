#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/message.h"

namespace xrv {

// A shown line longer than this is cut there, and its length in bytes follows.
inline constexpr std::size_t kTrafficTextLimit = 1000;
// What follows a cut line, its length in bytes filling "%1".
inline constexpr MessageTemplate kTrafficCutText = XRV_MESSAGE("TrafficLog", " …（全 %1 バイト）");

struct TrafficText {
    std::string shown;
    std::size_t cutLength = 0;  // the line's length in bytes where it was cut, else 0
};

// A line as the traffic log shows it: the password number masked, CR and LF written as \r and
// \n, a backslash doubled and any other byte outside printable ASCII as \xHH; cut after
// kTrafficTextLimit characters.
TrafficText trafficText(std::string_view line);

}  // namespace xrv
