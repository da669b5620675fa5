#pragma once

#include <QSettings>
#include <QString>

#include "catalogue/link_forms.h"
#include "dialogs/ini_section.h"
#include "shell/program_settings.h"

namespace xrv::xrvnet {

inline constexpr const char* kIniFileName = "xrvnet.ini";
inline constexpr const char* kIniSection = "XRV-NET_Section";

// XRVNET's INI file: values are taken by their leading digits, as the program always read them.
shell::ProgramSettings readIni(QSettings& settings);

}  // namespace xrv::xrvnet
