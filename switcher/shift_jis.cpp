/*
 * Converts titles from code page 932 bytes to the hex digits of their JIS codes. titleCodesOf pads
 * the bytes, joins them in pairs and passes each pair to jisOfShiftJis, which first moves the
 * extension characters and then leaves the rest to arithmetic. A result of 0 means no code at
 * every level, and one such character refuses the whole title.
 */
#include "switcher/shift_jis.h"

namespace xrvsim {
namespace {

// Code page 932's duplicate IBM extension kanji, as the NEC-selected IBM extension rows.
std::uint16_t necSelectedOf(std::uint16_t c) {
    struct Range {
        std::uint16_t first, last, minus;
    };
    // The ranges break wherever the source or the result would step over trail byte 0x7F or into a
    // new lead byte. For example 0xFA7E gives 0xED62 and 0xFA80 gives 0xED63, hence the differing
    // offsets.
    static constexpr Range kRanges[] = {
        {0xFA5C, 0xFA7E, 0x0D1C}, {0xFA80, 0xFA9B, 0x0D1D}, {0xFA9C, 0xFAFC, 0x0D1C},
        {0xFB40, 0xFB5B, 0x0D5F}, {0xFB5C, 0xFB7E, 0x0D1C}, {0xFB80, 0xFB9B, 0x0D1D},
        {0xFB9C, 0xFBFC, 0x0D1C}, {0xFC40, 0xFC4B, 0x0D5F},
    };
    for (const Range& r : kRanges)
        if (c >= r.first && c <= r.last) return static_cast<std::uint16_t>(c - r.minus);
    return 0;
}

std::uint16_t arithmeticJis(std::uint16_t c) {
    const int high = c >> 8;
    const int low = c & 0xFF;
    const bool lead = (high >= 0x81 && high <= 0x9F) || (high >= 0xE0 && high <= 0xFC);
    const bool trail = (low >= 0x40 && low <= 0x7E) || (low >= 0x80 && low <= 0xFC);
    if (!lead || !trail) return 0;
    // Each lead byte covers two rows, and the two lead ranges are joined: 0x9F gives 30 and 0xE0
    // gives 31. With 0x82A0, a is 1, row is 0x24 and cell is 0x22, so the result is 0x2422.
    const int a = high < 0xA0 ? high - 0x81 : high - 0xC1;
    int row, cell;
    if (low < 0x9F) {
        row = 2 * a + 0x21;
        // Trail byte 0x7F does not occur, so cells after it move down by one.
        cell = low - 0x1F - (low > 0x7E ? 1 : 0);
    } else {
        row = 2 * a + 0x22;
        cell = low - 0x7E;
    }
    if (row < 0x21 || row > 0x7E || cell < 0x21 || cell > 0x7E) return 0;
    return static_cast<std::uint16_t>(row << 8 | cell);
}

}  // namespace

std::uint16_t jisOfShiftJis(std::uint16_t c) {
    if (c >= 0xFA40 && c <= 0xFA49) return static_cast<std::uint16_t>(c - 0x7DCF);  // small roman
    if (c >= 0xFA55 && c <= 0xFA57) return static_cast<std::uint16_t>(c - 0x7DD9);
    if (c >= 0xFA5C) {
        c = necSelectedOf(c);
        if (c == 0) return 0;
    }
    // Codes from 0xFA4A to 0xFA5B that were not mapped above end as 0 here, since lead byte 0xFA
    // gives a row beyond 0x7E.
    return arithmeticJis(c);
}

std::optional<std::string> titleCodesOf(std::string_view bytes) {
    if (bytes.size() > 28 || bytes.size() % 2 != 0) return std::nullopt;
    std::string padded(bytes);
    while (padded.size() < 28) padded += "\x81\x40";
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string digits;
    for (std::size_t k = 0; k < padded.size(); k += 2) {
        // The casts keep bytes from 0x80 up from being sign-extended where char is signed, which
        // would spoil the combined code.
        const auto code = static_cast<std::uint16_t>(static_cast<unsigned char>(padded[k]) << 8 |
                                                     static_cast<unsigned char>(padded[k + 1]));
        const std::uint16_t jis = jisOfShiftJis(code);
        if (jis == 0) return std::nullopt;
        for (int shift = 12; shift >= 0; shift -= 4) digits += kHex[jis >> shift & 0xF];
    }
    return digits;
}

}  // namespace xrvsim
