#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace xrv::gui {

// The lock file that stands for a program's instance mutex `name`, in the runtime folder
// (the temporary folder where there is none).
QString instanceLockPath(const QString& name);

// Held for the whole run; null when another instance holds it.
std::unique_ptr<QLockFile> acquireInstance(const QString& lockPath);

}  // namespace xrv::gui
