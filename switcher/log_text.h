#pragma once

#include <string>
#include <string_view>

namespace xrvsim {

// A line as the log shows it: the six characters of a password number line ("PN" + six, with
// or without an RS-485 address in front) masked, CR and LF written as \r and \n, other
// non-printable bytes as \xHH.
std::string logText(std::string_view line);

}  // namespace xrvsim
