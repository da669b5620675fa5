#pragma once

#include <string>
#include <string_view>

namespace xrv {

// A line as the traffic log shows it: the password number masked, CR and LF written as \r and
// \n, a backslash doubled and any other byte outside printable ASCII as \xHH.
std::string trafficText(std::string_view line);

}  // namespace xrv
