#pragma once

#include <array>
#include <optional>
#include <string_view>

// Titles and the text they read as, which every code page 932 converter of the programs must
// agree on, whichever twin the text converts back to.
namespace xrv::testing {

struct StoredTitle {
    std::string_view bytes;
    std::u16string_view text;
};

inline constexpr std::array kStoredTitles{
    StoredTitle{"\x93\x8C\x8B\x9E", u"東京"},
    StoredTitle{"\xB1\x41\x5C\x7E", u"ｱA\\~"},
    StoredTitle{"\x81\x60\x81\x5C\x81\x61\x81\x7C", u"～―∥－"},
    StoredTitle{"\x87\x40\xFA\x40\x87\x54", u"①ⅰⅠ"},
    StoredTitle{"\x87\x90\x81\xE0", u"≒≒"},          // NEC row 13 and row 2
    StoredTitle{"\xEE\xF9\xFA\x54\x81\xCA", u"￢￢￢"},  // NEC-selected, IBM, row 2
    StoredTitle{"\xED\x40\xFA\x5C", u"纊纊"},          // NEC-selected rows 89-92 and IBM
    StoredTitle{"\xF0\x40", u"\uE000"},              // user-defined
    StoredTitle{"\x85\x40\x41", u"\uFFFDA"},         // an unmapped pair
    StoredTitle{"\x80\xA0\xFD\x81\x20", u"\x1A\x1A\x1A\x1A "},
    StoredTitle{"\x82\xA0\x82", u"あ"},              // a lead byte at the end
};

struct TypedTitle {
    std::u16string_view text;
    std::optional<std::string_view> bytes;  // nullopt: refused
};

inline constexpr std::array kTypedTitles{
    TypedTitle{u"漢ひカＡ１　字", "\x8A\xBF\x82\xD0\x83\x4A\x82\x60\x82\x50\x81\x40\x8E\x9A"},
    TypedTitle{u"ｱA\\~", "\xB1\x41\x5C\x7E"},
    TypedTitle{u"～―∥－", "\x81\x60\x81\x5C\x81\x61\x81\x7C"},
    TypedTitle{u"≒￢纊ⅰ", "\x81\xE0\x81\xCA\xFA\x5C\xFA\x40"},  // one twin of each
    TypedTitle{u"\uE000", "\xF0\x40"},
    TypedTitle{u"", ""},
    TypedTitle{u"é", std::nullopt},
    TypedTitle{u"¥", std::nullopt},
    TypedTitle{u"〜", std::nullopt},  // the wave dash, which the code page holds as ～
    TypedTitle{u"あ\uFFFD", std::nullopt},
    TypedTitle{u"😀", std::nullopt},
};

}  // namespace xrv::testing
