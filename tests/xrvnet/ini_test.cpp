/*
 * Checks how XRVNET reads its INI file, how it behaves when the file cannot be written, and how it
 * starts next to a running instance. The reading tests write raw lines to a temporary file and
 * compare the resulting ProgramSettings. Others pass settings on to a ShellApp and look at its
 * server or at the recorded message boxes. The last group starts the real programs in an
 * environment without a display and compares exit codes and output.
 */
#include "xrvnet/ini.h"

#include <QProcess>
#include <QSettings>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "dialogs/choice_dialog.h"
#include "dialogs/single_instance.h"
#include "tests/support/choose_entry.h"
#include "tests/support/qt_test_registry.h"
#ifndef _WIN32
#include "tests/support/fifo.h"
#endif
#include "shell/main_window.h"
#include "shell/run_program.h"
#include "tests/dialogs/box_watcher.h"
#include "tests/support/local_names.h"
#include "tests/support/recording.h"
#include "window_fixture.h"
#include "xrv_version.h"
#include "xrvnet/ini.h"
#include "xrvnet/xrvnet_shell.h"

namespace xrv::xrvnet {
namespace {

using testing::choose;

class IniTest : public QObject {
    Q_OBJECT
  private:
    // The directory is shared by the tests of this class, so a file written by one is still there
    // for the next; readWith() truncates its file for that reason.
    QTemporaryDir dir_;
    QString path_;

    // Writes the lines as they stand (QSettings would quote what it writes itself).
    shell::ProgramSettings readWith(const QStringList& lines, bool withSection = true) {
        QFile file(path_);
        // QVERIFY cannot be used in a function that returns a value, so a failed open ends the
        // program through qFatal.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write the INI");
        if (withSection) file.write("[XRV-NET_Section]\n");
        for (const QString& line : lines) file.write(line.toUtf8() + '\n');
        file.close();
        return shell::readSettings(kXrvnetShell, path_);
    }

  private slots:
    // Qt Test calls this before each test function and each data row.
    void init() { path_ = dir_.filePath(QStringLiteral("xrvnet.ini")); }

    void fileWithoutTheSectionGivesTheDefaults() {
        // The values are valid and differ from the defaults, so reading them from the wrong
        // section would show.
        const shell::ProgramSettings ini =
            readWith({"[Other]", "Interface=1", "Model=2", "ClientServer=1"}, false);
        QCOMPARE(ini.interfaceKind, 0);
        QCOMPARE(ini.comPort, 0);
        QCOMPARE(ini.model, 0);
        QCOMPARE(ini.clientServerMode, kClientMode);
        QCOMPARE(ini.tcpPort, std::string("10001"));
        QVERIFY(ini.hosts.empty());
        QCOMPARE(ini.comDevices[0], std::string("/dev/ttyS0"));
        QCOMPARE(ini.defaultPassword, std::string("730526"));
        QVERIFY(ini.allowedPeers.empty());
        QVERIFY(ini.bindAddress.empty());
        QCOMPARE(kXrvnetShell.caption(ini.model, ini.clientServerMode, {}),
                 QStringLiteral("XRV-A Client Program"));
    }

    void valuesInRangeAreTaken() {
        const shell::ProgramSettings ini = readWith({"com_port=5", "Interface=1", "Model=2", "port_number=2000",
                                     "ClientServer=1", "default_password=123456",
                                     "com3_device=/dev/pts/9",
                                     "allowed_peers=127.0.0.1, 10.0.0.2",
                                     "bind_address=127.0.0.1", "language=en"});
        // com_port counts from 0, so 5 is COM6, the last one accepted. The device names count from
        // 1: com3_device lands in comDevices[2].
        QCOMPARE(ini.comPort, 5);
        QCOMPARE(ini.interfaceKind, 1);
        QCOMPARE(ini.model, 2);
        QCOMPARE(ini.tcpPort, std::string("2000"));
        QCOMPARE(ini.clientServerMode, kServerMode);
        QCOMPARE(ini.defaultPassword, std::string("123456"));
        QCOMPARE(ini.comDevices[2], std::string("/dev/pts/9"));
        // The blank after the comma is dropped from the list.
        QCOMPARE(ini.allowedPeers, std::string("127.0.0.1,10.0.0.2"));
        QCOMPARE(ini.bindAddress, std::string("127.0.0.1"));
        QCOMPARE(ini.language, gui::Language::English);
    }

    // Texts are taken by their leading digits, within the room the program reads them with.
    void valuesAreTakenByTheirLeadingDigits() {
        // "2xyz" gives 2 and "3rd" gives 3: reading stops at the first character that is not a
        // digit.
        const shell::ProgramSettings ini = readWith({"Model=2xyz", "com_port=3rd", "port_number=100012",
                                     "Interface=0000000001"});
        QCOMPARE(ini.model, 2);
        QCOMPARE(ini.comPort, 3);
        // Cutting comes before the range check. As a whole 100012 would be out of range, but the
        // five characters kept give a valid port.
        QCOMPARE(ini.tcpPort, std::string("10001"));  // five characters: "10001"
        QCOMPARE(ini.interfaceKind, 0);               // nine characters: all zeros
    }

    // Each row is one line of the INI file, so a failure names the value that was let through.
    // 70000 fits the five characters but exceeds 65535, and com_port=6 would be a seventh port.
    void valueOutsideItsRangeFallsBackToItsDefault_data() {
        QTest::addColumn<QString>("line");
        QTest::newRow("model 7") << "Model=7";
        QTest::newRow("model text") << "Model=C";
        QTest::newRow("model negative") << "Model=-1";
        QTest::newRow("COM7") << "com_port=6";
        QTest::newRow("interface 2") << "Interface=2";
        QTest::newRow("mode 2") << "ClientServer=2";
        QTest::newRow("port 0") << "port_number=0";
        QTest::newRow("port 70000") << "port_number=70000";
        QTest::newRow("port text") << "port_number=http";
        QTest::newRow("password short") << "default_password=12345";
        QTest::newRow("password letters") << "default_password=12a456";
        QTest::newRow("too many hosts") << "list_count=257";
        QTest::newRow("language fr") << "language=fr";
    }
    void valueOutsideItsRangeFallsBackToItsDefault() {
        QFETCH(QString, line);
        const shell::ProgramSettings ini = readWith({line});
        // The comparison uses a default-constructed ProgramSettings instead of literals. All the
        // listed fields are compared for each row, so a bad value must not disturb its neighbours
        // either.
        const shell::ProgramSettings defaults;
        QCOMPARE(ini.model, defaults.model);
        QCOMPARE(ini.comPort, defaults.comPort);
        QCOMPARE(ini.interfaceKind, defaults.interfaceKind);
        QCOMPARE(ini.clientServerMode, defaults.clientServerMode);
        QCOMPARE(ini.tcpPort, defaults.tcpPort);
        QCOMPARE(ini.defaultPassword, defaults.defaultPassword);
        QCOMPARE(ini.hosts.size(), defaults.hosts.size());
        QCOMPARE(ini.language, defaults.language);
    }

    // A name is the server's to resolve, never dropped for "any address": "localhost" listens
    // on 127.0.0.1 alone.
    void bindAddressNameReachesTheServer() {
        // Skipped where the machine cannot resolve "localhost", since the listener could not start
        // there for reasons outside the program.
        if (const QString why = testing::whyLocalhostDoesNotResolve(); !why.isEmpty()) {
            QSKIP(qPrintable(why));
        }
        const quint16 port = testing::freePort();
        const shell::ProgramSettings ini =
            readWith({"Interface=1", "ClientServer=1", "port_number=" + QString::number(port),
                      "bind_address= localhost "});
        // The blanks around the name are removed, but the name itself is kept unresolved.
        QCOMPARE(ini.bindAddress, std::string("localhost"));
        testing::RecordingNotifier notifier;
        shell::ShellApp app(kXrvnetShell, ini, notifier, path_);
        app.startLinks();
        QVERIFY(app.server.listening());
        QTcpSocket local;
        local.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(local.waitForConnected(3000));
        QTcpSocket other;
        other.connectToHost(QHostAddress(QStringLiteral("127.0.0.2")), port);
        QVERIFY(!other.waitForConnected(3000));
        QVERIFY(notifier.boxes.empty());
    }

    // The INI file cannot be written: told once, in XRVNET's warning style; the choices hold.
    void aFailedWriteIsToldOnceAndTheChoiceHolds() {
        // A regular file stands where the path needs a directory. Opening the INI file below it
        // then fails for any user, which file permissions would not guarantee for root.
        QFile blocker(dir_.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString path = dir_.filePath(QStringLiteral("file/xrvnet.ini"));
        testing::RecordingNotifier notifier;
        shell::ShellApp app(kXrvnetShell, shell::ProgramSettings{}, notifier, path);
        // The dialog's logic saves to the store and reports the new mode through the callback, so
        // the mode can change although the save fails.
        ClientServerForm logic(app.session, kXrvnetLinkDialogs, app.store, app.clientServerMode(),
                                 [&app](int mode) { app.setClientServerMode(mode); });
        gui::ChoiceDialog dialog(logic, {}, nullptr);
        dialog.show();
        choose(dialog.list(0), kServerMode);
        QVERIFY(app.serverMode());
        // The second choice fails to be written as well, yet the list of boxes below holds a
        // single text.
        choose(dialog.list(0), kClientMode);
        QVERIFY(!app.serverMode());
        QCOMPARE(notifier.texts(),
                 std::vector<std::string>{"設定ファイルに書き込めません。\n" +
                                          QDir::toNativeSeparators(path).toStdString()});
        QVERIFY(notifier.boxes[0].style == boxes::kNetWarning);
    }

    // QSettings would wait on a FIFO for a writer: at start-up, where the INI file is read and
    // its store made, and at each store.
    void fifoIsNeitherReadNorWritten() {
#ifdef _WIN32
        QSKIP("Windows keeps no FIFO in its file system");
#else
        const QString fifoPath = dir_.filePath(QStringLiteral("fifo.ini"));
        const testing::Fifo fifo(fifoPath.toStdString());
        QVERIFY(fifo.made());
        // Model and mode are set to values other than the defaults first, so finding the defaults
        // afterwards proves that readSettings() returned and supplied them.
        shell::ProgramSettings ini;
        ini.model = 2;
        ini.clientServerMode = kServerMode;
        testing::RecordingNotifier notifier;
        // Reading, making the store and storing all run inside the guarded call, because each of
        // them could block on the FIFO.
        QVERIFY2(fifo.endsUnaided([&] {
            ini = shell::readSettings(kXrvnetShell, fifoPath);
            gui::IniSectionStore store(fifoPath, QString::fromLatin1(kIniSection), notifier,
                                       boxes::kNetWarning);
            store.writeInt("Model", 1);
        }),
                 "the FIFO was waited on");
        QCOMPARE(ini.model, 0);
        QCOMPARE(ini.clientServerMode, kClientMode);
        QCOMPARE(notifier.boxes.size(), std::size_t{1});  // the store could not write
        // The path must still be a FIFO: a store that replaced it with a regular file would fail
        // here.
        QVERIFY(std::filesystem::is_fifo(fifo.path()));
#endif
    }

    void hostListHoldsListCountHosts() {
        // In a key such as ip01_3 the first number is the host and the second the octet, both
        // counted from 0. list_count decides how many hosts exist, whatever other keys are
        // present.
        const shell::ProgramSettings ini = readWith({"list_count=2", "ip00_0=192", "ip00_1=168", "ip00_2=1",
                                     "ip00_3=10", "ip01_0=10", "ip01_1=300", "ip01_2=0",
                                     "ip01_3=5", "ip02_0=99", "select_number=1"});
        QCOMPARE(ini.hosts.size(), std::size_t{2});  // the extra entry "ip02" is not a host
        QCOMPARE(ini.hosts[0], (HostAddress{{192, 168, 1, 10}}));
        // The octet that is out of range becomes 0 while the rest of the address is kept.
        QCOMPARE(ini.hosts[1], (HostAddress{{10, 0, 0, 5}}));  // an octet of 300 is not taken
        QCOMPARE(ini.selectedHost, 1);
        // With one host, index 3 points past the list, so the selection falls back to the first.
        QCOMPARE(readWith({"list_count=1", "select_number=3"}).selectedHost, 0);
    }

    void secondInstanceIsRefused() {
        const QString lockPath = gui::instanceLockPath(QString::fromLatin1(kInstanceName));
        // Only the name of the real lock is checked. The locking itself uses a file in the
        // temporary directory, so a running XRVNET does not disturb the test.
        QVERIFY(lockPath.endsWith(QStringLiteral("/TCP_X_Mutex.lock")));
        const QString path = dir_.filePath(QStringLiteral("TCP_X_Mutex.lock"));
        auto first = gui::acquireInstance(path);
        QVERIFY(first);
        testing::BoxWatcher boxes;
        // The refusal shows one box and returns a false value; the watcher records that box.
        QVERIFY(!shell::holdInstance(kXrvnetShell, path));
        QCOMPARE(boxes.seen.size(), std::size_t{1});
        QCOMPARE(boxes.seen[0].caption, QStringLiteral("XRV-NET"));
        QCOMPARE(boxes.seen[0].text, QStringLiteral("２重に起動はできません"));
        QCOMPARE(boxes.seen[0].icon, QMessageBox::NoIcon);
        QCOMPARE(boxes.seen[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(first->isHeld());  // the first instance is unaffected
        // Giving up the first lock frees the name, and the next attempt succeeds without a further
        // box.
        first.reset();
        QVERIFY(shell::holdInstance(kXrvnetShell, path));
        QCOMPARE(boxes.seen.size(), std::size_t{1});
    }

    // Answered before the lock and before any display is needed: another instance holds the
    // lock, and there is no display at all.
    void versionAndHelpAreAnsweredBeforeTheLock_data() {
        // The lock name differs between the two programs, so each row holds the lock its own
        // program would ask for.
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("lockName");
        QTest::addColumn<QString>("name");
        QTest::newRow("XRVNET") << XRVNET_PATH << "TCP_X_Mutex" << "xrvnet";
        QTest::newRow("XRVSET") << XRVSET_PATH << "XRVSET_Instance" << "xrvset";
    }
    void versionAndHelpAreAnsweredBeforeTheLock() {
        QFETCH(QString, program);
        QFETCH(QString, lockName);
        QFETCH(QString, name);
        QTemporaryDir runtime;
        // The lock is taken in the directory that the child gets as XDG_RUNTIME_DIR, so the child
        // would find its instance already running.
        auto held = gui::acquireInstance(runtime.filePath(lockName + QStringLiteral(".lock")));
        QVERIFY(held);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // A platform inherited from the test run, such as offscreen, would let the child start
        // without a display and hide the fact that it asked for one.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        QByteArray err;
        // Returns the exit code, or -1 if the program hangs for ten seconds or crashes. Standard
        // output goes to `out`, and standard error replaces the content of `err` at each run that
        // finishes.
        const auto run = [&](const QStringList& args, QByteArray* out) {
            QProcess p;
            p.setProcessEnvironment(env);
            p.start(program, args);
            if (!p.waitForFinished(10000)) {
                p.kill();
                p.waitForFinished();
                return -1;
            }
            *out = p.readAllStandardOutput();
            err = p.readAllStandardError();
            return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        };
        QByteArray out;
        QCOMPARE(run({QStringLiteral("--version")}, &out), 0);
        // The package's version, not the about box's line.
        QCOMPARE(QString::fromUtf8(out),
                 name + ' ' + QString::fromUtf8(kPackageVersion.data(), kPackageVersion.size()) +
                     '\n');
        QCOMPARE(run({QStringLiteral("--help")}, &out), 0);
        QVERIFY(QString::fromUtf8(out).contains(QStringLiteral("--version")));
        QVERIFY(QString::fromUtf8(out).startsWith(QStringLiteral("使い方: ") + name));
        // --lang en answers in English, before the lock and without a display, as it refuses.
        const auto english = [](const QByteArray& text) {
            // Japanese text in UTF-8 has bytes with the top bit set, so text without such bytes
            // holds no leftover Japanese message.
            return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
        };
        QCOMPARE(run({QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--help")}, &out), 0);
        QVERIFY2(out.startsWith("Usage: " + name.toUtf8()) && english(out), out.constData());
        // A refused argument ends with exit code 2, and the message goes to standard error, not to
        // `out`.
        QCOMPARE(run({QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("-x")}, &out), 2);
        QVERIFY2(err.startsWith(name.toUtf8() + ": not an argument it takes: -x") && english(err),
                 err.constData());
        // Nothing else is taken, and a refusal needs no display either; Qt's own options are
        // Qt's.
        QCOMPARE(run({QStringLiteral("--verbose")}, &out), 2);
        QCOMPARE(run({QStringLiteral("--log")}, &out), 2);
        // Qt takes -platform together with its value, so the refusal here is for --verbose.
        QCOMPARE(run({QStringLiteral("-platform"), QStringLiteral("offscreen"),
                      QStringLiteral("--verbose")},
                     &out),
                 2);
    }
};

XRV_REGISTER_TEST(IniTest);

}  // namespace
}  // namespace xrv::xrvnet

#include "ini_test.moc"
