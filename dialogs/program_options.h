#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "core/edition.h"
#include "dialogs/language.h"

namespace xrv::gui {

struct ProgramOptions {
    QString logFile;       // --log: every line in and out also goes there
    QString settingsFile;  // opened once the window is up, as File > Open would
    std::optional<Language> language;  // --lang: before the profile's or INI file's choice
};

// The window programs' arguments (UTF-8, the program's name first), all read before the
// application object exists (it needs a display), before the single-instance lock and before
// any link. They take --help, --version, --log FILE, --lang en|ja and one settings file to open; --help and
// --version are answered at once. The options Qt documents for every program (-platform,
// -display, -style and the rest) are left to Qt: they go into `qtArguments`, which point into
// `arguments`, after the program's own name. Anything else is refused with a message. Returns
// the exit status when the program ends here.
std::optional<int> readProgramOptions(std::vector<std::string>& arguments, const Edition& edition,
                                      ProgramOptions& options, std::vector<char*>& qtArguments);

}  // namespace xrv::gui
