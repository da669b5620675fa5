#pragma once

#include <optional>
#include <string>

#include "core/message.h"

namespace xrv {

// What an encoder built: the command line (CR LF included), or why it refuses to build one.
// A refused command sends nothing; `refusal` is the text the operator is shown.
struct Encoded {
    std::optional<std::string> line;
    Message refusal;

    static Encoded of(std::string text) { return {std::move(text), {}}; }
    static Encoded refused(Message why) { return {std::nullopt, std::move(why)}; }
    explicit operator bool() const { return line.has_value(); }
};

}  // namespace xrv
