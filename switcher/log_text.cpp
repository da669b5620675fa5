/*
 * Turns a wire line into printable text in two passes: password characters are masked on a copy
 * first, then each byte is escaped, so the stars come through unchanged.
 */
#include "switcher/log_text.h"

#include "switcher/wire.h"

namespace xrvsim {

std::string logText(std::string_view line) {
    std::string masked(line);
    std::size_t start = 0;
    // The size test must come first, because compare throws when its start lies beyond the end of
    // the string.
    if (masked.size() >= 2 && isDecimalDigit(masked[0]) && isDecimalDigit(masked[1]) &&
        masked.compare(2, 2, "PN") == 0)
        start = 2;
    if (masked.compare(start, 2, "PN") == 0) {
        // Stopping at CR or LF keeps the line end visible when fewer than six characters follow
        // PN.
        for (std::size_t k = start + 2; k < masked.size() && k < start + 8; ++k) {
            if (masked[k] == '\r' || masked[k] == '\n') break;
            masked[k] = '*';
        }
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : masked) {
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\\') {
            // Doubled, so that a backslash received as data cannot be mistaken for one of the
            // escapes.
            out += "\\\\";
        } else if (c < 0x20 || c > 0x7E) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace xrvsim
