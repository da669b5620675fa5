#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/settings_image.h"
#include "core/text_mark.h"

namespace xrv {

struct Edition;

// Exactly 28 bytes: 14 two-byte characters, padded with full-width spaces.
using PaddedTitle = std::array<std::uint8_t, kMaxTitleBytes>;

// The padded working copy of a stored title, or nullopt when its length refuses it.
std::optional<PaddedTitle> PadTitle(const SjisString& title, const Edition& edition);

// The "CT" line (CR LF included) for input index 0..63, or nullopt when a character has no
// JIS X 0208 code.
std::optional<std::string> EncodeTitleCommand(int inputIndex, const PaddedTitle& padded);

// Replaces the title named by a "CT" reply; false (titles untouched) when the reply is shorter
// than its layout or names an input outside 01..64. Reads nothing beyond the line.
bool DecodeTitleReply(std::string_view line, SettingsImage& image);

// Character conversions; 0 when there is none.
std::uint16_t ShiftJisToJis(std::uint16_t code);
std::uint16_t JisToShiftJis(std::uint16_t code);
std::uint16_t RemapIbmExtension(std::uint16_t code);

inline constexpr std::string_view kTitleRefusedText =
    XRV_TEXT("Messages", "ＪＩＳ第１水準,第２水準以外の字が選択されてます");

}  // namespace xrv
