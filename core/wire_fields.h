#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace xrv {

// A reply line without its line end (LF, CR LF), so field readers never take the line end for
// a value.
inline std::string_view lineBody(std::string_view line) {
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

inline bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The two-digit decimal number at `offset`, or nullopt when the field is not there or is not
// two digits.
inline std::optional<int> twoDigitsAt(std::string_view body, std::size_t offset) {
    if (offset + 2 > body.size()) return std::nullopt;
    const char hi = body[offset];
    const char lo = body[offset + 1];
    if (!isDigit(hi) || !isDigit(lo)) return std::nullopt;
    return (hi - '0') * 10 + (lo - '0');
}

inline std::optional<char> charAt(std::string_view body, std::size_t offset) {
    if (offset >= body.size()) return std::nullopt;
    return body[offset];
}

inline bool beginsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace xrv
