#pragma once

#include <ctime>

namespace xrv::platform {

// The local calendar time of `when`, from the calling thread without std::localtime's shared
// buffer.
std::tm localTime(std::time_t when);

}  // namespace xrv::platform
