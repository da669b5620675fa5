#include "dialogs/single_instance.h"

#include <QDir>
#include <QStandardPaths>

namespace xrv::gui {

QString instanceLockPath(const QString& name) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return QDir(folder).filePath(name + QStringLiteral(".lock"));
}

std::unique_ptr<QLockFile> acquireInstance(const QString& lockPath) {
    auto lock = std::make_unique<QLockFile>(lockPath);
    // Never stale by age: the program runs for hours. A lock left by a crashed run names a
    // process that no longer exists; QLockFile recognises that and takes the lock over.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) return nullptr;
    return lock;
}

}  // namespace xrv::gui
