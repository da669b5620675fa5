/*
 * Turns a raw line into its log form: the password number is masked first, then the bytes are
 * escaped one by one until the limit is reached.
 */
#include "core/traffic_text.h"

#include "core/password_mask.h"

namespace xrv {

namespace {

// The shown form of one byte.
std::string_view shownByte(unsigned char c, char (&buffer)[4]) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    switch (c) {
        case '\r':
            return "\\r";
        case '\n':
            return "\\n";
        case '\\':
            return "\\\\";
        default:
            break;
    }
    // This form and the \x form below point into the caller's buffer, so the result must be used
    // before the next call overwrites it.
    if (c >= 0x20 && c <= 0x7E) {
        buffer[0] = static_cast<char>(c);
        return {buffer, 1};
    }
    buffer[0] = '\\';
    buffer[1] = 'x';
    buffer[2] = kHex[c >> 4];
    buffer[3] = kHex[c & 0xF];
    return {buffer, 4};
}

}  // namespace

TrafficText trafficText(std::string_view line) {
    TrafficText out;
    char buffer[4];
    for (const unsigned char c : maskPasswordNumber(line)) {
        const std::string_view shown = shownByte(c, buffer);
        // Tested before appending, so an escape is never split: with 998 characters held, a
        // four-character escape would make 1002, and the text ends at 998.
        if (out.shown.size() + shown.size() > kTrafficTextLimit) {
            out.cutLength = line.size();
            break;
        }
        out.shown += shown;
    }
    return out;
}

}  // namespace xrv
