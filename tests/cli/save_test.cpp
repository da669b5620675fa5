// The commands that write a settings file, against files the saving user may not write and
// through symbolic links.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/support/unprivileged.h"

namespace xrv {
namespace {

struct Outcome {
    int code = -1;
    QString err;
};

// The build folder may lie where the saving user cannot reach (under /root, say): root's
// tests run a copy of xrvctl from a folder anyone may enter.
QString xrvctlTheSavingUserCanRun() {
    if (!testing::runningAsRoot()) return XRVCTL_PATH;
    static QTemporaryDir folder;
    static const QString copy = [] {
        const QString path = folder.filePath("xrvctl");
        if (!QFile::copy(XRVCTL_PATH, path) || ::chmod(qPrintable(folder.path()), 0755) != 0 ||
            ::chmod(qPrintable(path), 0755) != 0) {
            return QString();
        }
        return path;
    }();
    return copy;
}

// xrvctl run as the saving user.
Outcome xrvctlAsSavingUser(const QStringList& args, const QByteArray& input = {}) {
    const QString program = xrvctlTheSavingUserCanRun();
    EXPECT_FALSE(program.isEmpty()) << "cannot copy xrvctl where the saving user may run it";
    QProcess p;
    p.setChildProcessModifier([] {
        if (!testing::dropRootPrivileges()) ::_exit(127);
    });
    p.start(program, args);
    if (!p.waitForStarted(10000)) return {};
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(30000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError())};
}

QByteArray slurp(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SavingCommands : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(::chmod(qPrintable(dir.path()), 0777), 0); }

    // A file the saving user owns, with `mode`.
    QString file(const QString& name, const QByteArray& bytes, mode_t mode) const {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        EXPECT_EQ(::chown(qPrintable(path), testing::savingUser(), testing::savingGroup()), 0);
        EXPECT_EQ(::chmod(qPrintable(path), mode), 0);
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(SavingCommands, WriteProtectedFileIsRefusedAndKept) {
    const QString target = file("keep.dat", "old\r\n", 0444);
    const QList<QStringList> commands = {
        {"new", "--force", target},
        {"import", "--force", "-", target},
        // The file is checked before the link: nothing listens on port 1.
        {"pull", "--link", "tcp:127.0.0.1:1", target},
    };
    const QByteArray exported = [] {
        QProcess p;
        p.start(XRVCTL_PATH, {"export", QString(XRV_CORE_FIXTURES) + "/defaults_xrv_a.dat"});
        p.waitForFinished(30000);
        return p.readAllStandardOutput();
    }();
    ASSERT_FALSE(exported.isEmpty());
    for (const QStringList& args : commands) {
        const Outcome r = xrvctlAsSavingUser(args, args.first() == "import" ? exported : "");
        EXPECT_EQ(r.code, 1) << args.first().toStdString() << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(target + " for writing")) << r.err.toStdString();
        EXPECT_EQ(slurp(target), "old\r\n");
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"keep.dat"})
        << "no temporary file is left";
}

TEST_F(SavingCommands, SymbolicLinkKeepsPointingAtTheSavedFile) {
    const QString target = file("real.dat", "old\r\n", 0644);
    const QString link = dir.filePath("link.dat");
    ASSERT_TRUE(QFile::link(target, link));
    const Outcome r = xrvctlAsSavingUser({"new", "--force", link});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_EQ(slurp(target), slurp(QString(XRV_CORE_FIXTURES) + "/defaults_xrv_a.dat"));
}

}  // namespace
}  // namespace xrv
