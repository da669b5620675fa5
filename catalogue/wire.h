#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "catalogue/encoded.h"
#include "core/wire_fields.h"
#include "core/text_mark.h"

namespace xrv {

inline constexpr std::string_view kLineEnd = "\r\n";

// "<mnemonic><letters>\r\n" with one letter per flag: `on` for 1, `off` for 0. A flag holding
// anything else refuses the command, naming `item` and the 1-based position.
Encoded flagLine(std::string_view mnemonic, std::span<const std::int32_t> flags, char on, char off,
                 const Message& item);

// Two digits of `value` when it lies in lo..hi, else nullopt.
std::optional<std::string> twoDigitsIn(int value, int lo, int hi);

// "<item> holds <value>, outside <lo>..<hi>; nothing was sent."
Message outOfRange(const Message& item, int value, int lo, int hi);
// What a refusal is, for telling warnings of one kind apart: the refusal, except that every
// out-of-range refusal (which names its own item) is one kind.
Message refusalKind(const Message& refusal);
inline constexpr std::string_view kOutOfRangeKind = XRV_TEXT("Messages", "範囲外の値があります。");

// For each position k < count that the body holds at `offset` + k: flag = 0 for `off`, else 1.
void readFlags(std::string_view body, std::size_t offset, std::span<std::int32_t> flags, int count,
               char off);

}  // namespace xrv
