#pragma once

#include <string_view>

#include "catalogue/encoded.h"
#include "core/session.h"
#include "core/text_mark.h"

namespace xrv {

inline constexpr std::string_view kPasswordDigitsText =
    XRV_TEXT("Messages", "パスワード番号は６桁の数字で入力してください。送信しませんでした。");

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
