#pragma once

#include <QStringList>
#include <optional>

#include "core/edition.h"

namespace xrv::gui {

// The window programs take --help and --version and nothing else. Both are answered from the
// raw arguments, before the application object (which needs a display), the single-instance
// lock or any link: the exit status when the program ends here.
std::optional<int> answerInformationOptions(int argc, char** argv, const Edition& edition);

// Once the application object has taken the options of its own (-platform and so on), anything
// left is refused with a message: the exit status then.
std::optional<int> refuseOtherArguments(const QStringList& arguments, const Edition& edition);

}  // namespace xrv::gui
