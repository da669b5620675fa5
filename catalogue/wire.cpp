/*
 * Builds and reads the pieces that command lines share: runs of one letter per flag, two-digit
 * numbers and refusal texts. An out-of-range refusal is recognised later by its ending alone, so
 * outOfRange and refusalKind depend on the same tail.
 */
#include "catalogue/wire.h"

#include "core/settings_image.h"

namespace xrv {

namespace {

constexpr std::string_view kOutOfRangeTail = " の範囲外です。送信しませんでした。";

}  // namespace

std::string outOfRange(std::string_view item, int value, int lo, int hi) {
    return std::string(item) + "の値 " + std::to_string(value) + " は " + std::to_string(lo) +
           "～" + std::to_string(hi) + std::string(kOutOfRangeTail);
}

std::string refusalKind(std::string_view refusal) {
    // The length test must come first: for a shorter text the subtraction would wrap round and
    // substr would throw.
    const bool outside = refusal.size() >= kOutOfRangeTail.size() &&
                         refusal.substr(refusal.size() - kOutOfRangeTail.size()) == kOutOfRangeTail;
    return std::string(outside ? kOutOfRangeKind : refusal);
}

Encoded flagLine(std::string_view mnemonic, std::span<const std::int32_t> flags, char on, char off,
                 std::string_view item) {
    std::string line(mnemonic);
    for (std::size_t k = 0; k < flags.size(); ++k) {
        if (flags[k] != 0 && flags[k] != 1) {
            // Drops the letters gathered so far; a bad third flag is reported as position 03.
            return Encoded::refused(outOfRange(
                std::string(item) + " " + twoDigits(static_cast<int>(k) + 1), flags[k], 0, 1));
        }
        line.push_back(flags[k] == 1 ? on : off);
    }
    line.append(kLineEnd);
    return Encoded::of(std::move(line));
}

std::optional<std::string> twoDigitsIn(int value, int lo, int hi) {
    // The 0..99 test holds even when the caller's range is wider, so the result never needs a
    // third digit.
    if (value < lo || value > hi || value < 0 || value > 99) return std::nullopt;
    return twoDigits(value);
}

void readFlags(std::string_view body, std::size_t offset, std::span<std::int32_t> flags, int count,
               char off) {
    for (int k = 0; k < count && k < static_cast<int>(flags.size()); ++k) {
        const std::optional<char> c = charAt(body, offset + static_cast<std::size_t>(k));
        // Flags beyond the end of the body keep their old values.
        if (!c) break;
        flags[k] = *c == off ? 0 : 1;
    }
}

}  // namespace xrv
