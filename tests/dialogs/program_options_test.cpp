#include "dialogs/program_options.h"

#include <QTest>

#include "tests/support/qt_test_registry.h"

namespace xrv::gui {
namespace {

// What start-up takes after Qt has taken its own options: --log FILE and one settings file,
// such as the one Explorer's "Open with" hands over.
class ProgramOptionsTest : public QObject {
    Q_OBJECT
  private slots:
    void takesTheLogAndOneSettingsFile_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");  // -1: the program goes on
        QTest::addColumn<QString>("logFile");
        QTest::addColumn<QString>("settingsFile");
        QTest::newRow("none") << QStringList{} << -1 << QString() << QString();
        QTest::newRow("file") << QStringList{"C:\\設定\\switcher.dat"} << -1 << QString()
                              << QStringLiteral("C:\\設定\\switcher.dat");
        QTest::newRow("log and file")
            << QStringList{"a.dat", "--log", "t.log"} << -1 << "t.log" << "a.dat";
        QTest::newRow("two files") << QStringList{"a.dat", "b.dat"} << 2 << QString() << "a.dat";
        QTest::newRow("an option") << QStringList{"-x"} << 2 << QString() << QString();
        QTest::newRow("log without file") << QStringList{"--log"} << 2 << QString() << QString();
    }
    void takesTheLogAndOneSettingsFile() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, logFile);
        QFETCH(QString, settingsFile);
        arguments.prepend(QStringLiteral("xrvset"));
        ProgramOptions options;
        QCOMPARE(takeProgramOptions(arguments, kXrvsetEdition, options).value_or(-1), status);
        QCOMPARE(options.logFile, logFile);
        QCOMPARE(options.settingsFile, settingsFile);
    }
};

XRV_REGISTER_TEST(ProgramOptionsTest);

}  // namespace
}  // namespace xrv::gui

#include "program_options_test.moc"
