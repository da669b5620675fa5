/*
 * Converts titles between stored Shift_JIS bytes and the switcher's "CT" lines, which carry each
 * character as four hexadecimal digits of its JIS code. On the way out PadTitle fixes the length
 * at 28 bytes and EncodeTitleCommand translates the 14 pairs, refusing the whole title if one has
 * no code. On the way in DecodeTitleReply checks every digit before it touches the image, then
 * drops the padding. The conversion functions return 0 for "no such character", so callers must
 * test for it.
 */
#include "core/title_codec.h"

#include "core/edition.h"

namespace xrv {

namespace {

constexpr std::uint8_t kFullWidthSpaceHigh = 0x81;
constexpr std::uint8_t kFullWidthSpaceLow = 0x40;
constexpr std::uint16_t kJisFullWidthSpace = 0x2121;
constexpr std::size_t kTitleLineLength = 62;  // "CT", two digits, 56 hex digits, CR LF
constexpr std::size_t kTitleHexOffset = 4;
constexpr int kTitleCodes = kMaxTitleBytes / 2;

bool isLeadByte(unsigned h) {
    return (h >= 0x81 && h <= 0x9F) || (h >= 0xE0 && h <= 0xFC);
}
bool isTrailByte(unsigned l) {
    return (l >= 0x40 && l <= 0x7E) || (l >= 0x80 && l <= 0xFC);
}
bool isJisByte(unsigned b) {
    return b >= 0x21 && b <= 0x7E;
}

// The switcher's code for one Shift_JIS pair, 0 when it has none.
std::uint16_t wireCode(std::uint16_t c) {
    // This range and the next map straight to JIS, 0xFA40 to 0x7C71 for example. A reply holding
    // 0x7C71 decodes to 0xEEEF, so such a character does not come back with the bytes it was
    // stored with.
    if (c >= 0xFA40 && c <= 0xFA49) return static_cast<std::uint16_t>(c - 0x7DCF);
    if (c >= 0xFA55 && c <= 0xFA57) return static_cast<std::uint16_t>(c - 0x7DD9);
    if (c >= 0xFA5C) c = RemapIbmExtension(c);
    return ShiftJisToJis(c);
}

char hexDigit(unsigned nibble) {
    return static_cast<char>(nibble < 10 ? '0' + nibble : 'A' + nibble - 10);
}

// Upper-case hexadecimal as the switcher writes it; -1 for any other character.
int nibbleOf(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<PaddedTitle> PadTitle(const SjisString& title, const Edition& edition) {
    std::string copy = title.bytes;
    // A lone space is one byte and would otherwise fail the even-length test below.
    if (edition.padTitleSpaceRule && copy == " ") copy = "\x81\x40";
    if (copy.size() > static_cast<std::size_t>(kMaxTitleBytes) || copy.size() % 2 != 0) {
        return std::nullopt;
    }
    PaddedTitle padded{};
    std::size_t k = 0;
    for (; k < copy.size(); ++k) padded[k] = static_cast<std::uint8_t>(copy[k]);
    // k is even here, so each step writes one whole pair; an empty title becomes 14 full-width
    // spaces.
    for (; k < padded.size(); k += 2) {
        padded[k] = kFullWidthSpaceHigh;
        padded[k + 1] = kFullWidthSpaceLow;
    }
    return padded;
}

std::optional<std::string> EncodeTitleCommand(int inputIndex, const PaddedTitle& padded) {
    if (inputIndex < 0 || inputIndex >= kMaxInputs) return std::nullopt;
    std::string line = "CT" + twoDigits(inputIndex + 1);
    line.reserve(kTitleLineLength);
    for (int k = 0; k < kTitleCodes; ++k) {
        const auto sjis = static_cast<std::uint16_t>(padded[2 * k] << 8 | padded[2 * k + 1]);
        const std::uint16_t jis = wireCode(sjis);
        if (jis == 0) return std::nullopt;
        for (int shift = 12; shift >= 0; shift -= 4) line += hexDigit((jis >> shift) & 0x0F);
    }
    line += "\r\n";
    return line;
}

bool DecodeTitleReply(std::string_view line, SettingsImage& image) {
    // The 60 characters before the line end must all be there.
    if (line.size() < kTitleLineLength - 2 || line.substr(0, 2) != "CT") return false;
    const auto d0 = static_cast<unsigned char>(line[2]);
    const auto d1 = static_cast<unsigned char>(line[3]);
    if (d0 < '0' || d0 > '9' || d1 < '0' || d1 > '9') return false;
    const int input = (d0 - '0') * 10 + (d1 - '0') - 1;
    if (input < 0 || input >= kMaxInputs) return false;

    std::array<std::uint16_t, kTitleCodes> codes{};
    for (int k = 0; k < kTitleCodes; ++k) {
        unsigned code = 0;
        for (int n = 0; n < 4; ++n) {
            const int nibble = nibbleOf(line[kTitleHexOffset + 4 * k + n]);
            if (nibble < 0) return false;  // a garbled reply must not replace the title
            code = code << 4 | static_cast<unsigned>(nibble);
        }
        codes[k] = static_cast<std::uint16_t>(code);
    }
    // Padding is removed from the end only, so full-width spaces inside the title stay; an
    // all-space title is stored empty.
    int used = kTitleCodes;
    while (used > 0 && codes[used - 1] == kJisFullWidthSpace) --used;

    std::string bytes;
    for (int k = 0; k < used; ++k) {
        const std::uint16_t sjis = JisToShiftJis(codes[k]);
        if (sjis == 0) break;  // the stored text ends before a code without a character
        bytes += static_cast<char>(sjis >> 8);
        bytes += static_cast<char>(sjis & 0xFF);
    }
    image.titles[input].bytes = std::move(bytes);
    return true;
}

std::uint16_t ShiftJisToJis(std::uint16_t code) {
    const unsigned h = code >> 8;
    const unsigned l = code & 0xFF;
    if (!isLeadByte(h) || !isTrailByte(l)) return 0;
    // Each lead byte covers two JIS rows. Leads 0xA0 to 0xDF are left out of the count, so 0xE0
    // follows directly on 0x9F.
    const unsigned a = h < 0xA0 ? h - 0x81 : h - 0xC1;
    unsigned result;
    // Trail bytes below 0x9F give the odd row, the rest the even one: 0x8140 becomes 0x2121 and
    // 0x889F becomes 0x3021. The extra 1 steps over 0x7F, which is no trail byte.
    if (l < 0x9F) {
        result = (a * 0x200 + 0x2100) | (l - 0x1F - (l > 0x7E ? 1 : 0));
    } else {
        result = (a * 0x200 + 0x2200) | (l - 0x7E);
    }
    // Leads from 0xF0 up land beyond row 0x7E and are refused here.
    if (result < 0x2121 || result > 0x7E7E || !isJisByte(result & 0xFF)) return 0;
    return static_cast<std::uint16_t>(result);
}

std::uint16_t JisToShiftJis(std::uint16_t code) {
    const unsigned r = code >> 8;
    const unsigned c = code & 0xFF;
    if (!isJisByte(r) || !isJisByte(c)) return 0;
    unsigned low;
    if (r % 2 == 1) {
        low = c < 0x60 ? c + 0x1F : c + 0x20;
    } else {
        low = c + 0x7E;
    }
    // Row 0x5F is the first to need a lead of 0xE0 or above; 0x3021 gives high 0x88 and low 0x9F.
    const unsigned high = ((r - 0x21) >> 1) + (r < 0x5F ? 0x81 : 0xC1);
    return static_cast<std::uint16_t>(high << 8 | low);
}

std::uint16_t RemapIbmExtension(std::uint16_t c) {
    struct Range {
        std::uint16_t first, last, subtract;
    };
    // The amounts differ because trail byte 0x7F is skipped on both sides: 0xFA7E gives 0xED62,
    // and 0xFA80 takes off one more to give 0xED63.
    static constexpr Range kRanges[] = {
        {0xFA5C, 0xFA7E, 0x0D1C}, {0xFA80, 0xFA9B, 0x0D1D}, {0xFA9C, 0xFAFC, 0x0D1C},
        {0xFB40, 0xFB5B, 0x0D5F}, {0xFB5C, 0xFB7E, 0x0D1C}, {0xFB80, 0xFB9B, 0x0D1D},
        {0xFB9C, 0xFBFC, 0x0D1C}, {0xFC40, 0xFC4B, 0x0D5F},
    };
    for (const Range& r : kRanges) {
        if (c >= r.first && c <= r.last) return static_cast<std::uint16_t>(c - r.subtract);
    }
    return 0;
}

}  // namespace xrv
