#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace xrv {

// A shown line longer than this is cut there, and its length in bytes follows.
inline constexpr std::size_t kTrafficTextLimit = 1000;

// A line as the traffic log shows it: the password number masked, CR and LF written as \r and
// \n, a backslash doubled and any other byte outside printable ASCII as \xHH; cut after
// kTrafficTextLimit characters with " …（全 N バイト）".
std::string trafficText(std::string_view line);

}  // namespace xrv
