#pragma once

#include <cstdio>

namespace xrv::platform {

// Whether the stream writes to a terminal (a console on Windows), where a line can be redrawn.
bool isTerminal(std::FILE* stream);

}  // namespace xrv::platform
