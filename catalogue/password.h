#pragma once

#include <string_view>

#include "catalogue/encoded.h"
#include "core/session.h"

namespace xrv {

inline constexpr std::string_view kPasswordDigitsText =
    "The password number must be six digits (0-9); nothing was sent.";

Encoded SendOperationLock(const SettingsImage& image);
Encoded SendMenuLock(const SettingsImage& image);
// Refused unless the number is exactly six digits.
Encoded SendPasswordNumber(const SettingsImage& image);

bool isPasswordNumber(std::string_view text);

void ParseMenuLock(Session& session, std::string_view line);
// Taken only when the six characters are digits.
void ParsePasswordNumber(Session& session, std::string_view line);
void ParseOperationLock(Session& session, std::string_view line);

}  // namespace xrv
