#pragma once

#include <string_view>

#include "catalogue/encoded.h"
#include "core/session.h"
#include "core/text_mark.h"

namespace xrv {

inline constexpr std::string_view kAllSkipText = XRV_TEXT("Messages", "全部をスキップに設定することは､できません！");

// "OS" and the 16 sources of row 0 ("Free").
Encoded SendOutputSwitching(const SettingsImage& image);
// "OP", pattern number 01..64, its 16 sources.
Encoded SendMemoryPattern(const SettingsImage& image, int number);
// "OP" nn, or "OPFR" for 0 ("Free").
Encoded SendPatternRecall(int number);
// "SP", pattern number, one time per input of the model; refused when every time is SKIP.
Encoded SendSequencePattern(const SettingsImage& image, int index);

// The three-character source code of a source index: "I" or "S" and two digits.
std::string sourceCode(int source, int inputs);

void ParseSequencePattern(Session& session, std::string_view line);
// "OP": the short reply (the active pattern) or the full one (a row of patterns).
void ParsePattern(Session& session, std::string_view line);
void ParseActivePattern(Session& session, std::string_view line);
void ParseMemoryPattern(Session& session, std::string_view line);

}  // namespace xrv
