/*
 * Renders a protocol line as printable ASCII, masking the password before any byte is escaped.
 */
#include "core/traffic_text.h"

#include "core/password_mask.h"

namespace xrv {

std::string trafficText(std::string_view line) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that bytes above 0x7F cannot become a negative index into kHex.
    for (const unsigned char c : maskPasswordNumber(line)) {
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\\') {
            // Doubled so that a real backslash differs from an escape.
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

}  // namespace xrv
