#include "catalogue/wire.h"

#include "core/settings_image.h"

namespace xrv {

namespace {

constexpr MessageTemplate kOutOfRange =
    XRV_MESSAGE("Messages", "%1の値 %2 は %3～%4 の範囲外です。送信しませんでした。");

}  // namespace

Message outOfRange(const Message& item, int value, int lo, int hi) {
    return {kOutOfRange, {item, std::to_string(value), std::to_string(lo), std::to_string(hi)}};
}

Message refusalKind(const Message& refusal) {
    return refusal.isTemplate(kOutOfRange.source) ? Message(kOutOfRangeKind) : refusal;
}

Encoded flagLine(std::string_view mnemonic, std::span<const std::int32_t> flags, char on, char off,
                 const Message& item) {
    std::string line(mnemonic);
    for (std::size_t k = 0; k < flags.size(); ++k) {
        if (flags[k] != 0 && flags[k] != 1) {
            return Encoded::refused(outOfRange(
                Message::joined({item, twoDigits(static_cast<int>(k) + 1)}, " "), flags[k], 0, 1));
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
