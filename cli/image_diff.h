#pragma once

#include <string>
#include <vector>

#include "core/settings_image.h"

namespace xrv {
struct Edition;
}

namespace xrv::cli {

// Every field that a push and a read-back both carry and that differs between what was sent and
// what came back, one readable line each. Not compared: the "Free" row, output slots beyond the
// 16 outputs and entries beyond the model's inputs. Titles are compared as the title codec
// returns them after the round trip; one that the push cannot send, as the file holds it. A
// field of a step that sent nothing counts like any other.
std::vector<std::string> coveredDifferences(const SettingsImage& sent, const SettingsImage& read,
                                            const Edition& edition);

}  // namespace xrv::cli
