/*
 * Writes the text unchanged to the chosen stream and flushes it at once; the caption goes unused.
 */
#include <cstdio>

#include "platform/program_text.h"

namespace xrv::platform {

void writeProgramText(TextStream stream, std::string_view text, std::string_view) {
    std::FILE* to = stream == TextStream::Error ? stderr : stdout;
    std::fwrite(text.data(), 1, text.size(), to);
    std::fflush(to);
}

}  // namespace xrv::platform
