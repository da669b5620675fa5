#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/edition.h"

namespace xrv::gui {

// The window programs take --help, --version, --log FILE and a settings file to open. --help and --version are answered
// from the raw arguments, before the application object (which needs a display), the
// single-instance lock or any link: the exit status when the program ends here.
std::optional<int> answerInformationOptions(int argc, char** argv, const Edition& edition);

struct ProgramOptions {
    QString logFile;       // --log: every line in and out also goes there
    QString settingsFile;  // opened once the window is up, as File > Open would
};

// Once the application object has taken the options of its own (-platform and so on), takes
// --log and one settings file into `options`; anything else is refused with a message: the
// exit status then.
std::optional<int> takeProgramOptions(const QStringList& arguments, const Edition& edition,
                                      ProgramOptions& options);

}  // namespace xrv::gui
