/*
 * Feeds command lines to readProgramOptions and compares what comes back. A table row gives the
 * arguments; the test method puts a program name in front, calls the reader and checks the exit
 * status, the options filled in and the argument list kept for Qt. An empty status means that the
 * program goes on, which the first table writes as -1. The first test reads as XRVSET and covers
 * files, the log and refusals; the second reads as XRVNET and covers the language chosen.
 */
#include "dialogs/program_options.h"

#include <QTest>

#include "tests/support/qt_test_registry.h"

namespace xrv::gui {
namespace {

// What start-up takes before Qt starts: --log FILE and one settings file, such as the one
// Explorer's "Open with" hands over; Qt's own options are left to it.
class ProgramOptionsTest : public QObject {
    Q_OBJECT
  private slots:
    void takesTheLogAndOneSettingsFile_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");  // -1: the program goes on
        QTest::addColumn<QString>("logFile");
        QTest::addColumn<QString>("settingsFile");
        QTest::addColumn<QStringList>("forQt");  // after the program's name
        QTest::newRow("none") << QStringList{} << -1 << QString() << QString() << QStringList{};
        QTest::newRow("file") << QStringList{"C:\\設定\\switcher.dat"} << -1 << QString()
                              << QStringLiteral("C:\\設定\\switcher.dat") << QStringList{};
        QTest::newRow("log and file") << QStringList{"a.dat", "--log", "t.log"} << -1 << "t.log"
                                      << "a.dat" << QStringList{};
        // The second file ends the program with 2, but the first is already stored, and the row
        // expects that too.
        QTest::newRow("two files")
            << QStringList{"a.dat", "b.dat"} << 2 << QString() << "a.dat" << QStringList{};
        QTest::newRow("an option")
            << QStringList{"-x"} << 2 << QString() << QString() << QStringList{};
        QTest::newRow("log without file")
            << QStringList{"--log"} << 2 << QString() << QString() << QStringList{};
        // Three shapes of Qt option: the value in the next argument, the value after "=", and
        // none. Were "offscreen" not known as a value, it would count as the settings file and
        // a.dat as one too many.
        QTest::newRow("Qt's own") << QStringList{"-platform", "offscreen", "--style=fusion",
                                                 "-reverse", "a.dat"}
                                  << -1 << QString() << "a.dat"
                                  << QStringList{"-platform", "offscreen", "--style=fusion",
                                                 "-reverse"};
        QTest::newRow("Qt's without its value")
            << QStringList{"-platform"} << 2 << QString() << QString() << QStringList{};
        QTest::newRow("--lang en") << QStringList{"--lang", "en", "a.dat"} << -1 << QString()
                                   << "a.dat" << QStringList{};
        QTest::newRow("--lang fr") << QStringList{"--lang", "fr"} << 2 << QString() << QString()
                                   << QStringList{};
        QTest::newRow("--lang without value")
            << QStringList{"--lang"} << 2 << QString() << QString() << QStringList{};
        // --log takes the next argument whatever it looks like, so "-style" is the log file here
        // and x.dat is not swallowed as a style name.
        QTest::newRow("a file named like Qt's value")
            << QStringList{"--log", "-style", "x.dat"} << -1 << "-style"
            << "x.dat" << QStringList{};
    }
    void takesTheLogAndOneSettingsFile() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, logFile);
        QFETCH(QString, settingsFile);
        QFETCH(QStringList, forQt);
        std::vector<std::string> raw{"xrvset"};
        for (const QString& a : arguments) raw.push_back(a.toStdString());
        ProgramOptions options;
        std::vector<char*> qtArguments;
        QCOMPARE(readProgramOptions(raw, kXrvsetEdition, options, qtArguments).value_or(-1),
                 status);
        // Compared for refused lines as well, so a row with status 2 also fixes what was read
        // before the refusal.
        QCOMPARE(options.logFile, logFile);
        QCOMPARE(options.settingsFile, settingsFile);
        if (status != -1) return;
        // Laid out as argv is: for "Qt's own" the name, four options and a closing null make 6,
        // and option i stands at i + 1.
        QCOMPARE(qtArguments.size(), std::size_t(forQt.size() + 2));  // the name, the end
        QCOMPARE(QString::fromUtf8(qtArguments.front()), QStringLiteral("xrvset"));
        QCOMPARE(qtArguments.back(), nullptr);
        for (qsizetype i = 0; i < forQt.size(); ++i) {
            QCOMPARE(QString::fromUtf8(qtArguments[std::size_t(i) + 1]), forQt[i]);
        }
    }

    // --lang chooses the windows' language before the profile does; without it nothing is
    // chosen, so the profile's choice or Japanese holds.
    void langChoosesTheLanguage_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("language");  // -1: none chosen
        QTest::newRow("none") << QStringList{} << -1;
        QTest::newRow("en") << QStringList{"--lang", "en"} << int(Language::English);
        QTest::newRow("ja") << QStringList{"--lang", "ja"} << int(Language::Japanese);
    }
    void langChoosesTheLanguage() {
        QFETCH(QStringList, arguments);
        QFETCH(int, language);
        std::vector<std::string> raw{"xrvnet"};
        for (const QString& a : arguments) raw.push_back(a.toStdString());
        ProgramOptions options;
        std::vector<char*> qtArguments;
        // Holds for an empty result alone: an exit status of 0 would fail too.
        QVERIFY(!readProgramOptions(raw, kXrvnetEdition, options, qtArguments));
        QCOMPARE(options.language ? int(*options.language) : -1, language);
    }
};

XRV_REGISTER_TEST(ProgramOptionsTest);

}  // namespace
}  // namespace xrv::gui

#include "program_options_test.moc"
