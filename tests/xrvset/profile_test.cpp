/*
 * Checks how the program's settings file is read at start-up, what is written back to it, and two
 * guards around the program, the single-instance lock and the corner gesture. Most settings tests
 * write chosen keys through readWith and compare the structure that readSettings returns. The rule
 * behind them is that a missing or unusable value gives way to its default without an error. The
 * run options go the full round instead: dialogs change them, the application is taken down, and a
 * new one reads the same file.
 */
#include "xrvset/profile.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "dialogs/corner_gesture.h"
#include "dialogs/run_dialog.h"
#include "dialogs/single_instance.h"
#include "shell/main_window.h"
#include "shell/run_program.h"
#include "shell/shell_app.h"
#include "tests/dialogs/box_watcher.h"
#include "tests/support/qt_test_registry.h"
#include "tests/support/recording.h"
#include "xrvnet/xrvnet_shell.h"
#include "xrvset/xrvset_shell.h"
#ifndef _WIN32
#include "tests/support/fifo.h"
#endif

namespace xrv::xrvset {
namespace {

class ProfileTest : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir dir_;
    // Set again by init() before each test, and used by readWith as the one file it replaces on
    // each call.
    QString path_;

    // Writes just the given keys to a new file and reads it back. The old file is removed first;
    // otherwise QSettings would keep its keys and values from an earlier call would leak into this
    // one.
    shell::ProgramSettings readWith(const QMap<QString, QString>& values) {
        QFile::remove(path_);
        {
            // The inner block matters: QSettings writes its changes to disk at the latest when it
            // is destroyed, so it must be gone before readSettings opens the file.
            QSettings s(path_, QSettings::IniFormat);
            s.beginGroup(kProfileSection);
            for (auto it = values.begin(); it != values.end(); ++it)
                s.setValue(it.key(), it.value());
        }
        return shell::readSettings(kXrvsetShell, path_);
    }

  private slots:
    void init() { path_ = dir_.filePath(QStringLiteral("xrvset.ini")); }

    void emptyProfileGivesTheDefaults() {
        const shell::ProgramSettings p = readWith({});
        QCOMPARE(p.comPort, 0);
        QCOMPARE(p.rsControl, 0);
        QCOMPARE(p.interfaceKind, 0);
        QCOMPARE(p.tcpPort, std::string("10001"));
        QCOMPARE(p.model, 0);
        QCOMPARE(p.defaultPassword, std::string("730526"));
        QVERIFY(p.hosts.empty());
        // The index counts from 0 and so do the default device names: entry 5, the last port, is
        // /dev/ttyS5.
        QCOMPARE(p.comDevices[0], std::string("/dev/ttyS0"));
        QCOMPARE(p.comDevices[5], std::string("/dev/ttyS5"));
        QCOMPARE(p.language, gui::Language::Japanese);
    }

    // Takes values away from the defaults, so an ignored key would show. The port number in
    // com_port counts from 0, while the key com3_device counts from 1 and fills comDevices[2].
    void valuesInRangeAreTaken() {
        const shell::ProgramSettings p = readWith({{"com_port", "5"},
                                    {"rs_control", "1"},
                                    {"Interface", "1"},
                                    {"port_no", "2000"},
                                    {"xrv_model", "2"},
                                    {"default_password", "123456"},
                                    {"com3_device", "/dev/pts/9"},
                                    {"language", "en"}});
        QCOMPARE(p.comPort, 5);
        QCOMPARE(p.rsControl, 1);
        QCOMPARE(p.interfaceKind, 1);
        QCOMPARE(p.tcpPort, std::string("2000"));
        QCOMPARE(p.model, 2);
        QCOMPARE(p.defaultPassword, std::string("123456"));
        QCOMPARE(p.comDevices[2], std::string("/dev/pts/9"));
        QCOMPARE(p.language, gui::Language::English);
    }

    // The rows sit just past a limit or have the wrong form. com_port 5 is accepted elsewhere and
    // 6 is not; a password needs six digits, so five digits or a letter fail; "EN" fails because
    // the language is matched with its case.
    void valueOutsideItsRangeFallsBackToItsDefault_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("model 7") << "xrv_model"
                                 << "7";
        QTest::newRow("model -1") << "xrv_model"
                                  << "-1";
        QTest::newRow("model text") << "xrv_model"
                                    << "C";
        QTest::newRow("COM7") << "com_port"
                              << "6";
        QTest::newRow("rs 2") << "rs_control"
                              << "2";
        QTest::newRow("interface 2") << "Interface"
                                     << "2";
        QTest::newRow("port 0") << "port_no"
                                << "0";
        QTest::newRow("port 70000") << "port_no"
                                    << "70000";
        QTest::newRow("port text") << "port_no"
                                   << "http";
        QTest::newRow("password short") << "default_password"
                                        << "12345";
        QTest::newRow("password letters") << "default_password"
                                          << "12a456";
        QTest::newRow("too many hosts") << "list_count"
                                        << "257";
        QTest::newRow("language fr") << "language"
                                     << "fr";
        QTest::newRow("language EN") << "language"
                                     << "EN";
    }
    void valueOutsideItsRangeFallsBackToItsDefault() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        const shell::ProgramSettings p = readWith({{key, value}});
        // A second read without any key supplies the defaults to compare with. All the listed
        // fields are compared, not only the one under test, so a bad value must not disturb its
        // neighbours either.
        const shell::ProgramSettings defaults = readWith({});
        QCOMPARE(p.model, defaults.model);
        QCOMPARE(p.comPort, defaults.comPort);
        QCOMPARE(p.rsControl, defaults.rsControl);
        QCOMPARE(p.interfaceKind, defaults.interfaceKind);
        QCOMPARE(p.tcpPort, defaults.tcpPort);
        QCOMPARE(p.defaultPassword, defaults.defaultPassword);
        QCOMPARE(p.hosts.size(), defaults.hosts.size());
        QCOMPARE(p.language, defaults.language);
    }

    // QSettings would wait on a FIFO for a writer, at start-up.
    void fifoIsNotReadAndGivesTheDefaults() {
#ifdef _WIN32
        QSKIP("Windows keeps no FIFO in its file system");
#else
        const QString fifoPath = dir_.filePath(QStringLiteral("fifo.ini"));
        const testing::Fifo fifo(fifoPath.toStdString());
        QVERIFY(fifo.made());
        shell::ProgramSettings p;
        // These values differ from the defaults, so finding 0 and "10001" afterwards shows that
        // readSettings really returned and filled p.
        p.model = 2;
        p.tcpPort = "2000";
        QVERIFY2(fifo.endsUnaided([&] { p = shell::readSettings(kXrvsetShell, fifoPath); }), "the FIFO was waited on");
        QCOMPARE(p.model, 0);
        QCOMPARE(p.tcpPort, std::string("10001"));
#endif
    }

    // The count sets the length: ip02_0 lies beyond list_count 2 and is ignored. select_no counts
    // from 0 and must name a host in the list.
    void hostListHoldsListCountHosts() {
        const shell::ProgramSettings p = readWith({{"list_count", "2"},
                                    {"ip00_0", "192"},
                                    {"ip00_1", "168"},
                                    {"ip00_2", "1"},
                                    {"ip00_3", "10"},
                                    {"ip01_0", "10"},
                                    {"ip01_1", "300"},
                                    {"ip01_2", "0"},
                                    {"ip01_3", "5"},
                                    {"ip02_0", "99"},
                                    {"select_no", "1"}});
        QCOMPARE(p.hosts.size(), std::size_t{2});
        QCOMPARE(p.hosts[0], (HostAddress{{192, 168, 1, 10}}));
        QCOMPARE(p.hosts[1], (HostAddress{{10, 0, 0, 5}}));  // an octet of 300 is not taken
        QCOMPARE(p.selectedHost, 1);
        // Index 3 does not exist in a list of one host, so the selection falls back to the first.
        QCOMPARE(readWith({{"list_count", "1"}, {"select_no", "3"}}).selectedHost, 0);
    }

    // The run dialogs' 高速 and check are written as ticked and read by the next start, in
    // both programs; a value other than 0 or 1 is not taken.
    void runOptionsSurviveARestart_data() {
        QTest::addColumn<const shell::ShellEdition*>("program");
        QTest::newRow("XRVSET") << &kXrvsetShell;
        QTest::newRow("XRVNET") << &xrvnet::kXrvnetShell;
    }
    void runOptionsSurviveARestart() {
        QFETCH(const shell::ShellEdition*, program);
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromStdString(std::string(program->settingsFileName)));
        // One call is one life of the program: settings are read from the file, application,
        // window and both dialogs are built, used and destroyed. Only the file carries anything
        // over to the next call.
        const auto run = [&](const std::function<void(gui::AllItemsDialog&, gui::ReadBackDialog&)>& use) {
            testing::RecordingNotifier notifier;
            shell::ShellApp app(*program, shell::readSettings(*program, path), notifier, path);
            shell::MainWindow window(app, {});
            gui::AllItemsDialog sendAll(window.dialogEnv(), nullptr);
            gui::ReadBackDialog readBack(window.dialogEnv(), nullptr);
            use(sendAll, readBack);
        };
        // A failed QVERIFY in here leaves only the lambda, not the test; the test is still marked
        // as failed.
        run([](gui::AllItemsDialog& sendAll, gui::ReadBackDialog& readBack) {
            QVERIFY(!sendAll.fastBox()->isChecked());
            QVERIFY(!readBack.fastBox()->isChecked());
            QVERIFY(!sendAll.checkAfterSending()->isChecked());
            readBack.fastBox()->setChecked(true);
            sendAll.checkAfterSending()->setChecked(true);
        });
        // The fast option was ticked in the read-back dialog alone, yet both dialogs show it: they
        // share one setting. The check option is then cleared while fast stays, to show that the
        // two are stored separately.
        run([](gui::AllItemsDialog& sendAll, gui::ReadBackDialog& readBack) {
            QVERIFY(sendAll.fastBox()->isChecked());
            QVERIFY(readBack.fastBox()->isChecked());
            QVERIFY(sendAll.checkAfterSending()->isChecked());
            sendAll.checkAfterSending()->setChecked(false);
        });
        shell::ProgramSettings p = shell::readSettings(*program, path);
        QVERIFY(p.runOptions.fast);
        QVERIFY(!p.runOptions.checkAfterSending);
        {
            // Writes unusable values past the program. Since fast was true just before, false
            // after the next read means that "2" was dropped for the default and not left at the
            // old value.
            QSettings s(path, QSettings::IniFormat);
            s.beginGroup(QString::fromStdString(std::string(program->settingsSection)));
            s.setValue("fast_runs", "2");
            s.setValue("check_after_send", "yes");
        }
        p = shell::readSettings(*program, path);
        QVERIFY(!p.runOptions.fast);
        QVERIFY(!p.runOptions.checkAfterSending);
    }

    // The host number is padded to two digits but never cut: 7 becomes "07", while 100 keeps all
    // three.
    void hostKeysHaveAtLeastTwoDigits() {
        QCOMPARE(hostKey(0, 0), std::string("ip00_0"));
        QCOMPARE(hostKey(7, 3), std::string("ip07_3"));
        QCOMPARE(hostKey(100, 2), std::string("ip100_2"));
    }

    void secondInstanceIsRefused() {
        const QString lockPath = dir_.filePath(QStringLiteral("XRVSET_Instance.lock"));
        // Holds the lock as a running program would, so the attempt below meets an instance
        // already there.
        auto first = gui::acquireInstance(lockPath);
        QVERIFY(first);
        testing::BoxWatcher boxes;
        QVERIFY(!shell::holdInstance(kXrvsetShell, lockPath));
        QCOMPARE(boxes.seen.size(), std::size_t{1});
        QCOMPARE(boxes.seen[0].caption, QStringLiteral("XRVSET"));
        QCOMPARE(boxes.seen[0].text, QStringLiteral("既に起動しています。"));
        QCOMPARE(boxes.seen[0].icon, QMessageBox::Information);
        QCOMPARE(boxes.seen[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(first->isHeld());  // the first instance is unaffected
        // Releasing the lock must be enough for a new start. The box count stays at 1, so the
        // successful start shows no message.
        first.reset();
        QVERIFY(shell::holdInstance(kXrvsetShell, lockPath));
        QCOMPARE(boxes.seen.size(), std::size_t{1});
    }

    // Tests the counter by itself, without a window. click() returns true only on the click that
    // completes the run, and the corner takes in 0 to 19 on both axes.
    void cornerGestureNeedsTenClicksInARow() {
        gui::CornerGesture gesture;
        int fired = 0;
        for (int i = 0; i < 9; ++i) fired += gesture.click(3, 19);
        // x = 20 is the first column outside. Without the reset, the nine clicks before it and the
        // first one after would make ten and fire too early.
        fired += gesture.click(20, 5);  // outside the corner: the count starts again
        QCOMPARE(gesture.count(), 0);
        for (int i = 0; i < 9; ++i) fired += gesture.click(0, 0);
        QCOMPARE(fired, 0);
        // The tenth click in a row, on the corner's last point, fires and sets the count back to
        // 0.
        QVERIFY(gesture.click(19, 19));
        QCOMPARE(gesture.count(), 0);
    }
};

XRV_REGISTER_TEST(ProfileTest);

}  // namespace
}  // namespace xrv::xrvset

#include "profile_test.moc"
