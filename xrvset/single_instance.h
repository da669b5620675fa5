#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace xrv::xrvset {

inline constexpr const char* kInstanceName = "XRVSET_Instance";
inline constexpr const char* kAlreadyRunningText = "既に起動しています。";

// The lock file that stands for the program's instance mutex, in the runtime folder
// (the temporary folder where there is none).
QString instanceLockPath();

// Held for the whole run; null when another instance holds it.
std::unique_ptr<QLockFile> acquireInstance(const QString& lockPath);

}  // namespace xrv::xrvset
