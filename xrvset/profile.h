#pragma once

#include <QSettings>
#include <QString>

#include "catalogue/link_forms.h"
#include "dialogs/ini_section.h"
#include "shell/program_settings.h"

namespace xrv::xrvset {

inline constexpr const char* kProfileFileName = "xrvset.ini";
inline constexpr const char* kProfileSection = "XRV-A_Section";

// XRVSET's profile: whole decimal values, as the program always read them.
shell::ProgramSettings readProfile(QSettings& settings);

}  // namespace xrv::xrvset
