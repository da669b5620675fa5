#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace xrvsim {

// The JIS X 0208 code of one two-byte code page 932 character, with the IBM extension
// characters moved to where the switcher has them; 0 when there is none.
std::uint16_t jisOfShiftJis(std::uint16_t code);

// A stored title (at most 14 two-byte characters, padded with full-width spaces) as the 56 hex
// digits the switcher keeps; nothing when it cannot be sent.
std::optional<std::string> titleCodesOf(std::string_view shiftJisBytes);

}  // namespace xrvsim
