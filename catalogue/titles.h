#pragma once

#include <string_view>

#include "catalogue/encoded.h"
#include "core/session.h"

namespace xrv {

// PadTitle then EncodeTitleCommand for input index 0..63; refused with the codec's message.
Encoded SendTitle(const SettingsImage& image, const Edition& edition, int input);
Encoded SendInputTitleDisplay(const SettingsImage& image);
Encoded SendOutputTitleDisplay(const SettingsImage& image);
// "T" for top, "B" for bottom, whichever number the edition stores for them.
Encoded SendTitlePosition(const SettingsImage& image, const Edition& edition);
Encoded SendTitleFineTop(const SettingsImage& image);
Encoded SendTitleFineBottom(const SettingsImage& image);

void ParseInputTitleDisplay(Session& session, std::string_view line);
void ParseOutputTitleDisplay(Session& session, std::string_view line);
void ParseTitlePosition(Session& session, std::string_view line);
// The replies carry the step 01..16, as the commands do; stored as 0..15.
void ParseTitleFineTop(Session& session, std::string_view line);
void ParseTitleFineBottom(Session& session, std::string_view line);
void ParseTitle(Session& session, std::string_view line);

inline int titlePositionBottom(const Edition& edition) {
    return 1 - edition.titlePositionTop;
}

}  // namespace xrv
