#pragma once

#include <QString>
#include <string_view>

#include "core/message.h"

namespace xrv::cli {

// The item of a send-all step, named by its mnemonic: "SP05", "PN", "CT04".
QString sendAllStepItem(int inputs, int step);

// An encoder's refusal, worded for the window programs, in English ("every channel of the
// sequence pattern is SKIP").
QString refusalInEnglish(const Message& refusal);

}  // namespace xrv::cli
