#pragma once

#include <optional>
#include <string>
#include <string_view>

// Code page 932 through the system's own tables. Windows only: elsewhere Qt's converter
// serves, and these read as it does.
namespace xrv::platform {

bool haveCodePage932();

// An unmapped pair reads as U+FFFD, a byte that starts no character as U+001A, and a lead
// byte at the end as nothing.
std::u16string decodeCodePage932(std::string_view bytes);

// nullopt when a character has no code in the code page.
std::optional<std::string> encodeCodePage932(std::u16string_view text);

}  // namespace xrv::platform
