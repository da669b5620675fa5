#pragma once

#include <string_view>

#include "catalogue/encoded.h"
#include "core/session.h"

namespace xrv {

Encoded SendAlarmPolarity(const SettingsImage& image);
Encoded SendAlarmDuration(const SettingsImage& image);
Encoded SendAlarmDisplay(const SettingsImage& image);
Encoded SendAlarmBuzzer(const SettingsImage& image);
Encoded SendAlarmReturn(const SettingsImage& image);
// Always the 32 connectors; a channel outside the model refuses the command.
Encoded SendAlarmInputs(const SettingsImage& image);
Encoded SendAlarmOutputs(const SettingsImage& image);
Encoded SendAlarmTerminals(const SettingsImage& image);

void ParseAlarmBuzzer(Session& session, std::string_view line);
// The reply carries the duration 01..99, as the command does; stored as 0..98.
void ParseAlarmDuration(Session& session, std::string_view line);
void ParseAlarmDisplay(Session& session, std::string_view line);
void ParseAlarmPolarity(Session& session, std::string_view line);
void ParseAlarmReturn(Session& session, std::string_view line);
// As many of the 32 channel numbers as the line holds, each 1-based as in the command.
void ParseAlarmInputs(Session& session, std::string_view line);
void ParseAlarmOutputs(Session& session, std::string_view line);
void ParseAlarmTerminals(Session& session, std::string_view line);

inline constexpr int kAlarmDurationMax = 98;  // index of duration 99

}  // namespace xrv
