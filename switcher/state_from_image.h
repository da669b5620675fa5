#pragma once

#include <string>
#include <vector>

#include "core/settings_image.h"
#include "switcher/device.h"

namespace xrvsim {

// The switcher state a settings image describes, for a switcher of `model`. `titlePositionTop`
// is the value that means "top" in the program that wrote the image. A field the switcher could
// not have been sent (a value out of range, a title without JIS X 0208 codes) keeps its factory
// value and is named in `warnings`.
DeviceState stateFromImage(const xrv::SettingsImage& image, Model model, int titlePositionTop,
                           std::vector<std::string>& warnings);

}  // namespace xrvsim
