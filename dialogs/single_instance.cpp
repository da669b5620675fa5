#include "dialogs/single_instance.h"

#include <QDir>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace xrv::gui {

QString instanceLockPath(const QString& name) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return QDir(folder).filePath(name + QStringLiteral(".lock"));
}

#ifdef Q_OS_WIN

InstanceLock::InstanceLock(const QString& lockPath) {
    // A mutex's name may hold any character but the backslash.
    const QString name = QStringLiteral("Local\\") + QString(lockPath).replace(u'\\', u'/');
    HANDLE mutex = CreateMutexW(nullptr, FALSE, reinterpret_cast<const wchar_t*>(name.utf16()));
    if (mutex != nullptr && GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        mutex = nullptr;
    }
    mutex_ = mutex;
}

InstanceLock::~InstanceLock() {
    if (mutex_ != nullptr) CloseHandle(mutex_);
}

bool InstanceLock::isHeld() const {
    return mutex_ != nullptr;
}

#else

InstanceLock::InstanceLock(const QString& lockPath) : file_(lockPath) {
    // Never stale by age: the program runs for hours. A lock left by a crashed run names a
    // process that no longer exists; QLockFile recognises that and takes the lock over.
    file_.setStaleLockTime(0);
    file_.tryLock(0);
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::isHeld() const {
    return file_.isLocked();
}

#endif

std::unique_ptr<InstanceLock> acquireInstance(const QString& lockPath) {
    auto lock = std::make_unique<InstanceLock>(lockPath);
    if (!lock->isHeld()) return nullptr;
    return lock;
}

}  // namespace xrv::gui
