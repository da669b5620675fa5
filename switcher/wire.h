#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "switcher/device_state.h"

namespace xrvsim {

inline constexpr std::string_view kLineEnd = "\r\n";

// The longest line the switcher can be sent: the largest model's alarm terminal line ("AOS",
// a letter per signal of each input, CR LF) behind a two-digit RS-485 address.
inline constexpr std::size_t kMaxLineBytes = 2 + 3 + kAlarmTerminals * kMaxInputs + kLineEnd.size();

// Two decimal digits with a leading zero; value must lie within 0..99.
std::string twoDigitField(int value);

// The number in the two characters at `pos`, or nothing when they are not both decimal digits
// or the number lies outside lo..hi.
std::optional<int> readTwoDigits(std::string_view text, std::size_t pos, int lo, int hi);

inline bool isDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}
inline bool isUpperHexDigit(char c) {
    return isDecimalDigit(c) || (c >= 'A' && c <= 'F');
}

}  // namespace xrvsim
