#pragma once

#include <string>
#include <vector>

#include "core/settings_image.h"

namespace xrv {
struct Edition;
}

namespace xrv::cli {

// The fields `imageDifferences` finds, one English line each, as "push --verify" prints them:
// "outputPatterns 5/16: sent 15, read 9".
std::vector<std::string> differenceLines(const SettingsImage& sent, const SettingsImage& read,
                                         const Edition& edition);

}  // namespace xrv::cli
