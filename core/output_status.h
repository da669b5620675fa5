#pragma once

#include <string_view>

#include "core/session.h"

namespace xrv {

// "OCD" and the input shown on outputs 1..16, two digits each: fills `outputStatus`. A pair that
// is missing, not two digits or not an input of the model leaves its output as it was.
void ParseOutputStatus(Session& session, std::string_view line);

}  // namespace xrv
