/*
 * Exercises the title path in both directions: PadTitle fills a Shift_JIS title up to 14
 * double-byte characters, EncodeTitleCommand turns it into a CT line of hexadecimal JIS codes, and
 * DecodeTitleReply writes such a line back into a SettingsImage. The code conversions underneath
 * are also swept on their own, against a separately written reference mapping. Most tests go
 * through the local encode helper, which joins padding and encoding and yields no value when
 * either step refuses.
 */
#include "core/title_codec.h"

#include <gtest/gtest.h>

#include "core/edition.h"

namespace xrv {
namespace {

SjisString sjis(std::string bytes) {
    return SjisString{std::move(bytes)};
}

// Builds the wire form of padding: 2121 is the JIS code of the full-width space, so count is in
// characters and each adds four hexadecimal digits.
std::string spaces(int count) {
    std::string s;
    for (int k = 0; k < count; ++k) s += "2121";
    return s;
}

// An empty result does not tell which step refused, the padding or the encoding. Tests that care
// about one step call it directly.
std::optional<std::string> encode(int input, const std::string& title,
                                  const Edition& edition = kXrvsetEdition) {
    const auto padded = PadTitle(sjis(title), edition);
    if (!padded) return std::nullopt;
    return EncodeTitleCommand(input, *padded);
}

// The high byte goes first, as in a Shift_JIS string: 0x82A0 becomes "\x82\xA0".
std::string twoBytes(std::uint16_t code) {
    return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

// The textbook Shift_JIS to JIS X 0208 mapping, written from the kuten numbers rather than
// from the codec's arithmetic.
std::uint16_t referenceJis(unsigned lead, unsigned trail) {
    const bool leadOk = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
    if (!leadOk || trail < 0x40 || trail > 0xFC || trail == 0x7F) return 0;
    // The two subtractions close the gap between the lead ranges: 0x9F gives 30 and 0xE0 gives 31.
    // Each lead byte covers two rows of 94 characters, chosen by the trail byte. For 0x889F the
    // pair is 7 and the trail lies in the second row, so ku is 16, ten is 1 and the result is
    // 0x3021.
    const unsigned pair = lead < 0xA0 ? lead - 0x81 : lead - 0xC1;
    const bool secondRow = trail >= 0x9F;
    const unsigned ku = pair * 2 + (secondRow ? 2 : 1);
    // Trail 0x7F is not used, so codes above it move down by one: 0x7E gives 63 and 0x80 gives 64.
    const unsigned ten = secondRow ? trail - 0x9E : trail - 0x3F - (trail > 0x7F ? 1 : 0);
    // Leads from 0xF0 up pass the first check but fall out here, since 0xF0 already gives ku 95.
    if (ku < 1 || ku > 94 || ten < 1 || ten > 94) return 0;
    return static_cast<std::uint16_t>((ku + 0x20) << 8 | (ten + 0x20));
}

TEST(TitleCodec, EncodesTheKnownLines) {
    EXPECT_EQ(encode(0, ""), "CT01" + spaces(14) + "\r\n");
    EXPECT_EQ(encode(4, "\x82\xA0"),
              "CT05"
              "2422" +
                  spaces(13) + "\r\n");
    EXPECT_EQ(encode(63, "\x88\x9F\x81\x40"),
              "CT64"
              "3021" +
                  spaces(13) + "\r\n");
    EXPECT_EQ(encode(8, "")->substr(0, 4), "CT09");
    EXPECT_EQ(encode(9, "")->substr(0, 4), "CT10");
    // The length is fixed whatever the title: 4 characters of prefix and number, 14 codes of 4
    // digits and 2 for the line end make 62.
    for (int input = 0; input < kMaxInputs; ++input) EXPECT_EQ(encode(input, "")->size(), 62u);
    EXPECT_FALSE(EncodeTitleCommand(64, *PadTitle(sjis(""), kXrvsetEdition)));
    EXPECT_FALSE(EncodeTitleCommand(-1, *PadTitle(sjis(""), kXrvsetEdition)));
}

TEST(TitleCodec, PadTitleLengthRules) {
    std::string fourteen;
    for (int k = 0; k < 14; ++k) fourteen += "\x82\xA0";
    const auto full = PadTitle(sjis(fourteen), kXrvnetEdition);
    ASSERT_TRUE(full);
    EXPECT_EQ(std::string(full->begin(), full->end()), fourteen);
    // Fifteen characters are refused, not cut down to fourteen. The next check refuses an odd byte
    // count.
    EXPECT_FALSE(PadTitle(sjis(fourteen + "\x82\xA0"), kXrvsetEdition));
    EXPECT_FALSE(PadTitle(sjis("\x82\xA0\x41"), kXrvsetEdition));

    const auto empty = PadTitle(sjis(""), kXrvnetEdition);
    ASSERT_TRUE(empty);
    for (int k = 0; k < 28; k += 2) {
        EXPECT_EQ((*empty)[k], 0x81);
        EXPECT_EQ((*empty)[k + 1], 0x40);
    }
    // Only XRVSET turns a one-space title into the full-width space.
    EXPECT_EQ(encode(0, " ", kXrvsetEdition), "CT01" + spaces(14) + "\r\n");
    EXPECT_FALSE(PadTitle(sjis(" "), kXrvnetEdition));
}

TEST(TitleCodec, SingleByteCharactersAreRefused) {
    for (const Edition* e : {&kXrvsetEdition, &kXrvnetEdition}) {
        EXPECT_FALSE(encode(0, "AB", *e));
        EXPECT_FALSE(encode(0, "\xB1\xB2", *e));  // two half-width katakana
        // The literal is split because a hex escape takes in every hex digit that follows, so \xA0
        // would swallow the A.
        EXPECT_FALSE(encode(0,
                            "\x82\xA0"
                            "A"
                            "\x82\xA0",
                            *e));  // odd
        EXPECT_FALSE(encode(0,
                            "A\x82\xA0"
                            "B",
                            *e));  // even, but misaligned
        EXPECT_FALSE(encode(0, "  ", *e));
    }
}

TEST(TitleCodec, IbmExtensionAndNecCodes) {
    // Two Shift_JIS codes can share one wire code: 0xFA5C is first remapped to 0xED40, so both are
    // sent as 7921.
    const std::vector<std::pair<std::uint16_t, std::string>> encoded = {
        {0xFA40, "7C71"}, {0xFA49, "7C7A"}, {0xFA55, "7C7C"}, {0xFA57, "7C7E"},
        {0xFA5C, "7921"}, {0xFC4B, "7C6E"}, {0x8754, "2D35"}, {0xED40, "7921"},
        {0x8140, "2121"}, {0x889F, "3021"}, {0x82A0, "2422"},
    };
    for (const auto& [code, wire] : encoded) {
        EXPECT_EQ(encode(0, twoBytes(code)), "CT01" + wire + spaces(13) + "\r\n")
            << std::hex << code;
    }
    // These sit at the edges of the accepted runs: 0xFA49 is accepted and 0xFA4A is not, and
    // 0xFC4C comes just after the last remapped code.
    for (std::uint16_t refused : {0xFA4A, 0xFA54, 0xFA58, 0xFA5B, 0xFC4C, 0xF040, 0xF9FC}) {
        EXPECT_FALSE(encode(0, twoBytes(refused))) << std::hex << refused;
    }
    // A refused character anywhere refuses the whole title.
    EXPECT_FALSE(encode(0, "\x82\xA0\x82\xA0\xF0\x40"));
}

TEST(TitleCodec, RemapIbmExtensionTable) {
    struct Row {
        std::uint16_t first, last, result;
    };
    // A new row starts wherever the source or the target has to skip a trail byte or change lead.
    // 0xFA7E maps to 0xED62 and the source then skips 0x7F, so 0xFA80 continues at 0xED63. 0xFA9B
    // reaches 0xED7E, and there the target skips 0x7F, so 0xFA9C goes to 0xED80.
    const Row rows[] = {
        {0xFA5C, 0xFA7E, 0xED40}, {0xFA80, 0xFA9B, 0xED63}, {0xFA9C, 0xFAFC, 0xED80},
        {0xFB40, 0xFB5B, 0xEDE1}, {0xFB5C, 0xFB7E, 0xEE40}, {0xFB80, 0xFB9B, 0xEE63},
        {0xFB9C, 0xFBFC, 0xEE80}, {0xFC40, 0xFC4B, 0xEEE1},
    };
    int mapped = 0;
    // The counter is wider than 16 bits on purpose: a std::uint16_t could never exceed 0xFFFF and
    // the loop would not end.
    for (unsigned c = 0xFA5C; c <= 0xFFFF; ++c) {
        const Row* row = nullptr;
        for (const Row& r : rows)
            if (c >= r.first && c <= r.last) row = &r;
        const std::uint16_t got = RemapIbmExtension(static_cast<std::uint16_t>(c));
        if (row) {
            ++mapped;
            EXPECT_EQ(got, row->result + (c - row->first)) << std::hex << c;
            EXPECT_NE(ShiftJisToJis(got), 0) << std::hex << c;
        } else {
            EXPECT_EQ(got, 0) << std::hex << c;
        }
    }
    EXPECT_EQ(mapped, 360);  // the IBM extension kanji
    EXPECT_EQ(RemapIbmExtension(0x889F), 0);
}

// Every code of the double-byte space either converts as the textbook mapping says or is
// refused; the inverse gives the code back.
TEST(TitleCodec, EveryDoubleByteCodeConvertsOrIsRefused) {
    int converted = 0;
    for (unsigned lead = 0; lead <= 0xFF; ++lead) {
        for (unsigned trail = 0; trail <= 0xFF; ++trail) {
            const auto code = static_cast<std::uint16_t>(lead << 8 | trail);
            const std::uint16_t jis = ShiftJisToJis(code);
            ASSERT_EQ(jis, referenceJis(lead, trail)) << std::hex << code;
            if (jis == 0) continue;
            ++converted;
            // The round trip holds for each converted code, so no two codes share a JIS value at
            // this level. Sharing comes only from the remap.
            ASSERT_EQ(JisToShiftJis(jis), code) << std::hex << code;
        }
    }
    EXPECT_EQ(converted, 94 * 94);
}

TEST(TitleCodec, JisToShiftJisRefusesOutsideTheTable) {
    // Valid JIS bytes run from 0x21 to 0x7E in both halves. 0x217F and 0x7F21 each break that by
    // one at the upper end, in the low and the high byte.
    for (std::uint16_t code : {0x0000, 0x2020, 0x217F, 0x7F21, 0x2100, 0xFFFF}) {
        EXPECT_EQ(JisToShiftJis(code), 0) << std::hex << code;
    }
    EXPECT_EQ(JisToShiftJis(0x2422), 0x82A0);
    EXPECT_EQ(JisToShiftJis(0x7C71), 0xEEEF);
}

// A CT line for every lead and trail byte pair: either it is refused, or it reads back as the
// one character the wire code stands for.
TEST(TitleCodec, EveryCodeEncodesAndDecodesWithoutFault) {
    SettingsImage image;
    int sent = 0;
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead > 0x9F && lead < 0xE0) continue;
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            const auto code = static_cast<std::uint16_t>(lead << 8 | trail);
            const auto line = encode(6, twoBytes(code));
            if (!line) continue;
            ++sent;
            ASSERT_EQ(line->size(), 62u);
            // A leftover "old" would show that the decoder accepted the line without storing the
            // title.
            image.titles[6].bytes = "old";
            ASSERT_TRUE(DecodeTitleReply(*line, image)) << std::hex << code;
            const std::string back = image.titles[6].bytes;
            // A lone full-width space looks just like the padding on the wire, so it comes back as
            // an empty title.
            if (code == 0x8140) {
                EXPECT_EQ(back, "");
                continue;
            }
            ASSERT_EQ(back.size(), 2u) << std::hex << code;
            // The comparison starts from the wire code because remapped characters do not return
            // as they were sent: 0xFA40 travels as 7C71 and comes back as 0xEEEF.
            const auto wire =
                static_cast<std::uint16_t>(std::stoul(line->substr(4, 4), nullptr, 16));
            EXPECT_EQ(back, twoBytes(JisToShiftJis(wire))) << std::hex << code;
        }
    }
    // 94 x 94 codes, plus the 13 Roman numerals and symbols and the 360 kanji of the IBM
    // extension block that the remap brings into the table.
    EXPECT_EQ(sent, 94 * 94 + 13 + 360);
}

// Trailing full-width spaces are dropped as padding, but one between two characters is kept. The
// old title is longer than the new one, so any leftover bytes would show.
TEST(TitleCodec, DecodeReplacesTheWholeTitle) {
    SettingsImage image;
    std::string fourteen;
    for (int k = 0; k < 14; ++k) fourteen += "\x88\x9F";
    image.titles[6].bytes = fourteen;
    EXPECT_TRUE(
        DecodeTitleReply("CT07"
                         "2422" +
                             spaces(13) + "\r\n",
                         image));
    EXPECT_EQ(image.titles[6].bytes, "\x82\xA0");

    EXPECT_TRUE(DecodeTitleReply("CT07" + spaces(14) + "\r\n", image));
    EXPECT_EQ(image.titles[6].bytes, "");

    EXPECT_TRUE(
        DecodeTitleReply("CT01"
                         "242221212422" +
                             spaces(11) + "\r\n",
                         image));
    EXPECT_EQ(image.titles[0].bytes, "\x82\xA0\x81\x40\x82\xA0");

    // A code without a character ends the title before it.
    EXPECT_TRUE(
        DecodeTitleReply("CT02"
                         "24220000"
                         "2422" +
                             spaces(11) + "\r\n",
                         image));
    EXPECT_EQ(image.titles[1].bytes, "\x82\xA0");

    // The IBM extension comes back in the NEC-selected block.
    EXPECT_TRUE(DecodeTitleReply(*encode(2, "\xFA\x40"), image));
    EXPECT_EQ(image.titles[2].bytes, "\xEE\xEF");
    EXPECT_TRUE(DecodeTitleReply(*encode(2, "\xFA\x5C"), image));
    EXPECT_EQ(image.titles[2].bytes, "\xED\x40");

    // The line end is not needed; 60 characters are.
    EXPECT_TRUE(
        DecodeTitleReply("CT64"
                         "2422" +
                             spaces(13),
                         image));
    EXPECT_EQ(image.titles[63].bytes, "\x82\xA0");
}

TEST(TitleCodec, DecodeRefusesBadRepliesAndLeavesTitles) {
    const std::string body = "2422" + spaces(13);
    // The "CT1" line still has 61 characters, above the 60 needed, but the first title digit
    // shifts into the number and the carriage return into the last code.
    const std::vector<std::string> bad = {
        "CT00" + body + "\r\n",
        "CT65" + body + "\r\n",
        "CT99" + body + "\r\n",
        "CTA1" + body + "\r\n",
        "CT1" + body + "\r\n",          // one character short
        ("CT01" + body).substr(0, 59),  // cut inside the codes
        "CT01"
        "24"
        "\r\n",
        "CT",
        "",
        "CT01"
        "242g" +
            spaces(13) + "\r\n",  // not hexadecimal
        "CT01"
        "242a" +
            spaces(13) + "\r\n",  // lower case
        "XX01" + body + "\r\n",
    };
    for (const std::string& line : bad) {
        SettingsImage image;
        // Every title is filled beforehand, so a cleared title, a partial write or a write to the
        // wrong input would all be noticed.
        for (auto& t : image.titles) t.bytes = "\x88\x9F";
        EXPECT_FALSE(DecodeTitleReply(line, image)) << line;
        for (const auto& t : image.titles) ASSERT_EQ(t.bytes, "\x88\x9F") << line;
    }
}

}  // namespace
}  // namespace xrv
