#pragma once

#include <QString>
#include <memory>
#ifndef Q_OS_WIN
#include <QLockFile>
#endif

namespace xrv::gui {

// The lock file that stands for a program's instance mutex `name`, in the runtime folder
// (the temporary folder where there is none).
QString instanceLockPath(const QString& name);

// Held for the whole run. On Windows it is a named mutex, which the system lets go of however
// the process ends: a lock file left by a killed run names a process id that Windows may since
// have given to a new run of the same program.
class InstanceLock {
  public:
    explicit InstanceLock(const QString& lockPath);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    bool isHeld() const;

  private:
#ifdef Q_OS_WIN
    void* mutex_ = nullptr;
#else
    QLockFile file_;
#endif
};

// Null when another instance holds it.
std::unique_ptr<InstanceLock> acquireInstance(const QString& lockPath);

}  // namespace xrv::gui
