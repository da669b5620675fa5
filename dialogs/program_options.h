#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/edition.h"

namespace xrv::gui {

// The window programs take --help, --version and --log FILE. --help and --version are answered
// from the raw arguments, before the application object (which needs a display), the
// single-instance lock or any link: the exit status when the program ends here.
std::optional<int> answerInformationOptions(int argc, char** argv, const Edition& edition);

struct ProgramOptions {
    QString logFile;  // --log: every line in and out also goes there
};

// Once the application object has taken the options of its own (-platform and so on), takes
// --log into `options`; anything else is refused with a message: the exit status then.
std::optional<int> takeProgramOptions(const QStringList& arguments, const Edition& edition,
                                      ProgramOptions& options);

}  // namespace xrv::gui
