/*
 * Checks how a section store reports failures while writing settings to an INI file. A recording
 * notifier takes the place of the message boxes, so a test can count them and read their text and
 * style. One test writes to an impossible path, the other to a good one and reads the value back.
 */
#include "dialogs/ini_section.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/qt_test_registry.h"
#include "tests/support/recording.h"

namespace xrv::gui {
namespace {

class IniSectionTest : public QObject {
    Q_OBJECT
  private slots:
    // A path below a regular file cannot be written, not even by root.
    void aWriteThatFailsIsToldOnce() {
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString path = dir.filePath(QStringLiteral("file/xrvnet.ini"));
        testing::RecordingNotifier notifier;
        IniSectionStore store(path, QStringLiteral("Section"), notifier, boxes::kNetWarning);
        store.writeInt("Interface", 1);
        store.writeText("port_number", "2000");
        // Both writes fail, yet only the first one raises a box.
        QCOMPARE(notifier.boxes.size(), std::size_t{1});
        QCOMPARE(
            QString::fromStdString(notifier.boxes[0].text),
            QStringLiteral("設定ファイルに書き込めません。\n") + QDir::toNativeSeparators(path));
        QVERIFY(notifier.boxes[0].style == boxes::kNetWarning);
    }

    void aWriteThatSucceedsIsSilent() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("xrvset.ini"));
        testing::RecordingNotifier notifier;
        {
            // The inner block destroys the store before the file is read back through a separate
            // QSettings.
            IniSectionStore store(path, QStringLiteral("Section"), notifier, boxes::kWarning);
            store.writeInt("Model", 2);
        }
        QVERIFY(notifier.boxes.empty());
        QCOMPARE(QSettings(path, QSettings::IniFormat).value("Section/Model").toInt(), 2);
    }
};

XRV_REGISTER_TEST(IniSectionTest);

}  // namespace
}  // namespace xrv::gui

#include "ini_section_test.moc"
