/*
 * Converts between numbers and two-digit text fields, so 7 is written as "07" and "07" is read
 * back as 7; reading checks length and digits before it computes the value.
 */
#include "switcher/wire.h"

namespace xrvsim {

std::string twoDigitField(int value) {
    return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

std::optional<int> readTwoDigits(std::string_view text, std::size_t pos, int lo, int hi) {
    if (pos + 2 > text.size()) return std::nullopt;
    if (!isDecimalDigit(text[pos]) || !isDecimalDigit(text[pos + 1])) return std::nullopt;
    const int value = (text[pos] - '0') * 10 + (text[pos + 1] - '0');
    if (value < lo || value > hi) return std::nullopt;
    return value;
}

}  // namespace xrvsim
