#pragma once

#include <string>
#include <vector>

namespace xrv::platform {

// The program's arguments in UTF-8, its own name first. POSIX: argv as given. Windows: read
// from the wide command line, since argv holds the ANSI code page, which cannot hold every file
// name.
std::vector<std::string> programArguments(int argc, char** argv);

}  // namespace xrv::platform
