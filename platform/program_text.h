#pragma once

#include <string_view>

namespace xrv::platform {

enum class TextStream { Output, Error };

// What a window program answers instead of opening its window (--help, --version, a refused
// option), on standard output or standard error. A Windows window program has no console of
// its own: the text goes where the stream was redirected, else to the console of the program
// that started it (a command prompt), else into a message box with the caption.
void writeProgramText(TextStream stream, std::string_view text, std::string_view caption);

}  // namespace xrv::platform
