/*
 * Checks how startFileDialog prepares a file dialog from the current path: the folder it opens in
 * and, when saving, the name it offers. Each row runs in both open and save mode against a
 * temporary folder.
 */
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "dialogs/file_commands.h"
#include "tests/support/qt_test_registry.h"

namespace xrv::gui {
namespace {

class FileDialogStartTest : public QObject {
    Q_OBJECT
  private slots:
    // Where Open and Save as start, and the name Save as offers.
    void startsAtTheCurrentFile_data() {
        QTest::addColumn<QString>("current");  // relative to a folder that exists
        QTest::addColumn<bool>("inFolder");
        QTest::addColumn<QString>("offered");
        QTest::newRow("no file yet") << "" << false << "*.dat";
        QTest::newRow("a file") << "site.dat" << true << "site.dat";
        // With the folder missing the name is dropped too: the dialog starts in the home folder
        // and offers the pattern.
        QTest::newRow("its folder gone") << "gone/site.dat" << false << "*.dat";
    }
    void startsAtTheCurrentFile() {
        QFETCH(QString, current);
        QFETCH(bool, inFolder);
        QFETCH(QString, offered);
        const QTemporaryDir folder;
        // No file stays an empty string; joined to the folder it would become a path.
        const std::string path = current.isEmpty() ? "" : folder.filePath(current).toStdString();
        const QString expected = inFolder ? folder.path() : QDir::homePath();
        for (auto mode : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
            QFileDialog dialog;
            // The name field looked up below is a widget of Qt's own dialog, which a native one
            // does not have.
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            dialog.setAcceptMode(mode);
            startFileDialog(dialog, path);
            // Canonical paths, because the temporary folder may be reached through a symbolic
            // link.
            QCOMPARE(QDir(dialog.directory()).canonicalPath(), QDir(expected).canonicalPath());
            if (mode != QFileDialog::AcceptSave) continue;
            QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text(), offered);
        }
    }
};

XRV_REGISTER_TEST(FileDialogStartTest);

}  // namespace
}  // namespace xrv::gui

#include "file_dialog_start_test.moc"
