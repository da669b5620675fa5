#pragma once

#include <string>
#include <string_view>

namespace xrv {

// A line as a message may show it: in a password number line ("PN" and the number, with or
// without a two-digit RS-485 address in front) everything after "PN" but the line end becomes
// '*'. Any other line is returned as it is.
std::string maskPasswordNumber(std::string_view line);

}  // namespace xrv
