// `xrvctl listen` as a user runs it, with virtual switchers dialling in over loopback.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include "cli/difference_lines.h"
#include "core/edition.h"
#include "core/settings_file.h"
#include "tests/support/damaged_replies.h"
#include "tests/support/random_image.h"
#include "tests/support/sim_process.h"

namespace xrv {
namespace {

using testing::randomImage;
using testing::SimProcess;

// xrvctl listen in the background: its port once it listens, its lines as they come.
class Listener {
  public:
    // Passes `args` on after the `listen` word and blocks until the command says it is listening.
    // The port is whatever follows the last colon of that line, so a line ending in ":40123" gives
    // 40123. If the line does not come, `first` is empty and the port stays 0.
    explicit Listener(QStringList args) {
        args.prepend("listen");
        process_.start(QStringLiteral(XRVCTL_PATH), args);
        const QString first = waitForLine("listening on ");
        port_ = first.section(':', -1).toUShort();
    }
    // A test that leaves early through an ASSERT still has the command running; it is killed and
    // waited for here, before the members it feeds go away.
    ~Listener() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    quint16 port() const { return port_; }
    QString dial() const { return QString("127.0.0.1:%1").arg(port_); }

    // The first line of standard output that begins with `prefix`, waiting up to 10 s.
    QString waitForLine(const QString& prefix, int count = 1) {
        // Each pass searches `lines_` from the start, so a line that arrived before the call is
        // found too. `count` picks the n-th match: 2 skips the first line with the prefix.
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            readLines();
            int seen = 0;
            for (const QString& line : lines_) {
                if (line.startsWith(prefix) && ++seen == count) return line;
            }
            // Checked after the read and the search, so the last output of a command that has just
            // ended is still looked at before giving up.
            if (process_.state() == QProcess::NotRunning) break;
            // No event loop runs in these tests, so this wait is also what takes in the output and
            // notices the exit. The short slice keeps the deadline in view.
            process_.waitForReadyRead(20);
        }
        return {};
    }
    // The exit code, or -1 when the wait fails or the process did not end normally. A command cut
    // down by the signal from `terminate()` would therefore give -1, not the 1 that the interrupt
    // tests expect.
    int finish(int boundMs = 30000) {
        if (!process_.waitForFinished(boundMs)) return -1;
        readLines();
        err_ += QString::fromUtf8(process_.readAllStandardError());
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }
    void terminate() { process_.terminate(); }
    // Takes only what has already arrived, without waiting, so the list is complete only after
    // `finish()`. The reference is to the growing member; copy it to keep a fixed state.
    const QStringList& lines() {
        readLines();
        return lines_;
    }
    // Matches anywhere in the line, so callers put spaces or colons around the text: "unit 1 "
    // does not match a line about unit 12.
    QStringList linesWith(const QString& text) {
        QStringList found;
        for (const QString& line : lines())
            if (line.contains(text)) found << line;
        return found;
    }
    // Reading empties the process's buffer, so the text is gathered in `err_` and each call
    // returns everything since the start.
    QString errors() {
        err_ += QString::fromUtf8(process_.readAllStandardError());
        return err_;
    }
    // The wait answers to standard output, the current read channel, while standard error is
    // collected alongside. The 20 ms slices are what let new error text be noticed when standard
    // output is quiet.
    bool waitForError(const QString& text) {
        QDeadlineTimer deadline(10000);
        while (!errors().contains(text) && !deadline.hasExpired()) process_.waitForReadyRead(20);
        return errors().contains(text);
    }

  private:
    // Takes whole lines only; a line still lacking its end stays buffered for a later call.
    // Trimming drops the line end, so comparisons need not care about it.
    void readLines() {
        while (process_.canReadLine()) lines_ << QString::fromUtf8(process_.readLine()).trimmed();
    }
    QProcess process_;
    // Lines are only ever appended, in order of arrival, so a search can be repeated and `last()`
    // is the latest line.
    QStringList lines_;
    QString err_;
    quint16 port_ = 0;
};

// Each test has its own folder. It outlives the listeners and simulators that are local to the
// test body, so their files stay in place until they have stopped.
struct ListenCli : ::testing::Test {
    QTemporaryDir dir;
    // `name` may lead into a subfolder, which the test must have made first. A failed write is
    // recorded but does not stop the test, and the path is returned all the same.
    QString writeImage(const SettingsImage& image, const char* name) {
        const QString path = dir.filePath(name);
        std::string error;
        EXPECT_TRUE(writeSettingsFile(path.toStdString(), image, &error)) << error;
        return path;
    }
    static SettingsImage load(const QString& path) {
        SettingsImage image;
        // Gives the image definite values before the file is read over it; `complete` is then
        // required, so a partly read file is reported.
        resetImageToDefaults(image, kFactoryPassword);
        const FileReport report = readSettingsFile(path.toStdString(), image, kXrvnetEdition);
        EXPECT_TRUE(report.opened && report.complete) << path.toStdString();
        return image;
    }
    static std::string joined(const QStringList& lines) { return lines.join('\n').toStdString(); }
};

TEST_F(ListenCli, FaultyUnitsFailAloneAtTheirStepWhileTheOthersTakeTheImage) {
    const QString sent = writeImage(randomImage(0, 41), "sent.dat");
    Listener listen(
        {"--port", "0", "--bind", "127.0.0.1", "--push", sent, "--verify", "--once", "8"});
    // Port 0 means the command never said it was listening; without this stop the simulators would
    // dial nowhere and `finish()` would wait for nothing.
    ASSERT_NE(listen.port(), 0);
    // Faults count lines per unit and apply to every unit of one xrvsim: one process each.
    SimProcess healthy({"--dial", listen.dial(), "--units", "6"});
    // This unit answers its 70th line with E3. Each step sends one line, so the fault must show up
    // as step 70.
    SimProcess erring({"--dial", listen.dial(), "--error-at", "70=E3"});
    SimProcess silent({"--dial", listen.dial(), "--silent-at", "20"});
    const int code = listen.finish();
    const QStringList lines = listen.lines();
    EXPECT_EQ(code, 1) << joined(lines);
    EXPECT_EQ(listen.linesWith(" connected").size(), 8) << joined(lines);
    // Read back over each unit's own connection and compared with the file field by field.
    EXPECT_EQ(listen.linesWith(" done 180/180 steps, verify: 0 fields differ").size(), 6)
        << joined(lines);
    EXPECT_EQ(listen.linesWith(" failed at step 70 (OP06): answered 'E3' (command error)").size(), 1)
        << joined(lines);
    const QStringList silence = listen.linesWith(" failed at step 20 (SP20): no reply within 3 s");
    ASSERT_EQ(silence.size(), 1) << joined(lines);
    // The silent unit held up nobody: every other unit had finished before its bound ran out.
    EXPECT_EQ(lines.last(), silence.first());
    // Failures of accepted units belong to standard output, next to the successes; standard error
    // must stay empty even though two units failed.
    EXPECT_TRUE(listen.errors().isEmpty()) << listen.errors().toStdString();
}

// One line too many shifts every later answer by one; the unit must not be called done though
// its last step was refused.
TEST_F(ListenCli, AnExtraOrStrayAnswerFailsTheUnitInsteadOfShiftingTheAnswers) {
    const QString sent = writeImage(randomImage(0, 41), "sent.dat");
    Listener listen({"--port", "0", "--bind", "127.0.0.1", "--push", sent, "--once", "2"});
    // Without a check, the extra line at 10 would leave every step with its predecessor's answer:
    // step 180 would take the reply to 179, and the E3 would arrive unread after the unit was
    // called done.
    SimProcess twice({"--dial", listen.dial(), "--extra-at", "10", "--error-at", "180=E3"});
    SimProcess stray({"--dial", listen.dial(), "--stray-before", "10=GO", "--error-at", "180=E3"});
    EXPECT_EQ(listen.finish(), 1) << joined(listen.lines());
    EXPECT_EQ(listen.linesWith(": a reply that no command asked for: 'GO'").size(), 2)
        << joined(listen.lines());
    EXPECT_TRUE(listen.linesWith(" done").isEmpty()) << joined(listen.lines());
}

TEST_F(ListenCli, HealthyRoundExitsZeroAndEachUnitHoldsTheImage) {
    const SettingsImage image = randomImage(2, 9);
    const QString sent = writeImage(image, "sent.dat");
    Listener listen({"--port", "0", "--bind", "127.0.0.1", "--push", sent, "--once", "4"});
    // The model has to fit the image: `randomImage(2, …)` goes with model C, whose push takes 212
    // steps. There is no `--verify` here, so the done line counts pushed steps only.
    SimProcess sims({"--dial", listen.dial(), "--units", "4", "--model", "C"});
    EXPECT_EQ(listen.finish(), 0) << joined(listen.lines());
    EXPECT_EQ(listen.linesWith(" done 212/212 steps").size(), 4) << joined(listen.lines());
}

TEST_F(ListenCli, PullWritesOneFileEqualToEachUnitAndReplacesNoneWithoutForce) {
    const SettingsImage state = randomImage(1, 23);
    const QString statePath = writeImage(state, "state.dat");
    QDir(dir.path()).mkdir("out");
    const QString out = dir.filePath("out");
    // A file the second unit would write, which only --force may replace.
    {
        // Pulled files are named after the peer address and the unit number, so this is the name
        // meant for the second unit to connect.
        QFile existing(out + "/127.0.0.1-2.dat");
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("kept\n");
    }
    {
        Listener listen(
            {"--port", "0", "--bind", "127.0.0.1", "--pull", out, "--model", "B", "--once", "3"});
        // The units serve the image saved above, so every pulled file can be compared with
        // `state`.
        SimProcess sims({"--dial", listen.dial(), "--units", "3", "--state", statePath,
                         "--state-edition", "xrvnet"});
        EXPECT_EQ(listen.finish(), 1) << joined(listen.lines());
        EXPECT_EQ(
            listen.linesWith("unit 2 127.0.0.1:").filter("exists (--force replaces it)").size(), 1)
            << joined(listen.lines());
        QFile kept(out + "/127.0.0.1-2.dat");
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "kept\n");
    }
    // A new process numbers its units from 1 again, so the same three names come up and `--force`
    // has to replace what is already there.
    Listener listen({"--port", "0", "--bind", "127.0.0.1", "--pull", out, "--model", "B", "--once",
                     "3", "--force"});
    SimProcess sims({"--dial", listen.dial(), "--units", "3", "--state", statePath,
                     "--state-edition", "xrvnet"});
    EXPECT_EQ(listen.finish(), 0) << joined(listen.lines());
    // Still three files: the second round reused the names instead of adding to them.
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 3);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const SettingsImage pulled = load(QString("%1/127.0.0.1-%2.dat").arg(out).arg(k));
        EXPECT_EQ(cli::differenceLines(state, pulled, kXrvnetEdition), std::vector<std::string>{});
    }
}

TEST_F(ListenCli, EveryDamagedFormFailsItsUnitAndWritesNoFile) {
    QDir(dir.path()).mkdir("out");
    const QString out = dir.filePath("out");
    const auto damaged = testing::damagedReplies();
    // One unit for each damaged form, so the command ends by itself once all of them have been
    // dealt with.
    Listener listen({"--port", "0", "--bind", "127.0.0.1", "--pull", out, "--once",
                     QString::number(damaged.size())});
    std::vector<std::unique_ptr<SimProcess>> sims;
    // A simulator's fault applies to all its units, hence a process per form. The vector keeps
    // them all running until the listener has finished.
    for (const testing::DamagedReply& d : damaged) {
        sims.push_back(std::make_unique<SimProcess>(QStringList{
            "--dial", listen.dial(), "--reply-at",
            QString("%1=%2").arg(d.line).arg(QString::fromStdString(d.reply))}));
    }
    EXPECT_EQ(listen.finish(), 1) << joined(listen.lines());
    for (const testing::DamagedReply& d : damaged) {
        // Found by step number alone, and not counted, so forms that damage the same line may
        // share a match. The check for " done" below covers the rest.
        EXPECT_FALSE(listen.linesWith(QString(" failed at step %1 (").arg(d.line)).isEmpty())
            << d.form << "\n" << joined(listen.lines());
    }
    EXPECT_TRUE(listen.linesWith(" done").isEmpty()) << joined(listen.lines());
    EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty());
}

TEST_F(ListenCli, InterruptReportsTheRunUnderWayAndLeavesNoFile) {
    QDir(dir.path()).mkdir("out");
    const QString out = dir.filePath("out");
    // There is no `--once`, so only the signal ends this command.
    Listener listen({"--port", "0", "--bind", "127.0.0.1", "--pull", out});
    const QString log = dir.filePath("sim.log");
    SimProcess sim({"--dial", listen.dial(), "--silent-at", "5", "--log", log});
    // Under way once the unit has been asked for the item it never answers.
    QDeadlineTimer deadline(10000);
    QFile logFile(log);
    // The log is reopened and read from the beginning on each pass, since the simulator is still
    // writing it. If the deadline passes, the test goes on and fails at the checks below.
    while (!deadline.hasExpired() &&
           !(logFile.open(QIODevice::ReadOnly) && logFile.readAll().contains("RSP05"))) {
        logFile.close();
        QThread::msleep(10);
    }
    // Must come while the unit is still within its 3 s reply bound; later the step would be
    // reported as failed for lack of a reply, not as interrupted.
    listen.terminate();
    EXPECT_EQ(listen.finish(), 1);
    EXPECT_EQ(listen.linesWith("unit 1 127.0.0.1:").filter(" interrupted at step 5").size(), 1)
        << joined(listen.lines());
    EXPECT_TRUE(QDir(out).isEmpty());
}

TEST_F(ListenCli, RefusedPeerIsToldOnStandardErrorAndCostsTheOthersNothing) {
    const QString sent = writeImage(randomImage(0, 3), "sent.dat");
    // 127.0.0.2 is loopback too, but not on the list.
    Listener listen({"--port", "0", "--push", sent, "--allow", "127.0.0.1", "--once", "1"});
    QTcpSocket stranger;
    // Binding before connecting sets the source address that the listener sees; otherwise the
    // system would choose one.
    stranger.bind(QHostAddress("127.0.0.2"));
    stranger.connectToHost(QHostAddress::LocalHost, listen.port());
    ASSERT_TRUE(stranger.waitForConnected(5000));
    SimProcess sim({"--dial", listen.dial()});
    // `--once 1` is met by the simulator alone: the refused peer neither uses up the count nor
    // turns the exit code into a failure.
    EXPECT_EQ(listen.finish(), 0) << joined(listen.lines());
    EXPECT_TRUE(listen.errors().contains("refused 127.0.0.2:")) << listen.errors().toStdString();
    EXPECT_EQ(listen.linesWith(" connected").size(), 1);
}

// Each unit is known by the address it dials from; every loopback address is this machine's.
TEST_F(ListenCli, PushMapGivesEachUnitItsOwnFileAndRefusesAUnitItDoesNotName) {
    // The map names its files relative to its own folder, not to the directory xrvctl is started
    // in.
    QDir(dir.path()).mkdir("files");
    writeImage(randomImage(0, 11), "files/a.dat");
    writeImage(randomImage(1, 12), "files/b.dat");
    writeImage(randomImage(2, 13), "files/c.dat");
    const QString map = dir.filePath("room.map");
    {
        QFile file(map);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The map also holds what a hand-edited file may contain: a comment, an empty line, a
        // space after the comma and a CRLF line end.
        file.write(
            "# room 2\n127.0.0.2,files/a.dat\n\n127.0.0.3, files/b.dat\r\n"
            "127.0.0.4,files/c.dat\n");
    }
    Listener listen(
        {"--port", "0", "--bind", "127.0.0.1", "--push-map", map, "--verify", "--once", "3"});
    SimProcess stranger({"--dial", listen.dial(), "--dial-from", "127.0.0.5"});
    // The refusal is awaited before the named units dial, so the stranger is turned away while the
    // listener still has its three units to serve.
    ASSERT_TRUE(listen.waitForError("refused 127.0.0.5:")) << listen.errors().toStdString();
    SimProcess a({"--dial", listen.dial(), "--dial-from", "127.0.0.2", "--model", "A"});
    SimProcess b({"--dial", listen.dial(), "--dial-from", "127.0.0.3", "--model", "B"});
    SimProcess c({"--dial", listen.dial(), "--dial-from", "127.0.0.4", "--model", "C"});
    EXPECT_EQ(listen.finish(), 0) << joined(listen.lines()) << listen.errors().toStdString();
    // A model's step count is its own, so each line shows which file the unit was given.
    const std::pair<const char*, int> expected[] = {
        {"127.0.0.2:", 180}, {"127.0.0.3:", 196}, {"127.0.0.4:", 212}};
    for (const auto& [address, steps] : expected) {
        // `%1/%1` is filled twice from one argument: 196 gives " done 196/196 steps". The colon
        // after the address keeps it from matching a longer one.
        EXPECT_EQ(listen.linesWith(address)
                      .filter(QString(" done %1/%1 steps, verify: 0 fields differ").arg(steps))
                      .size(),
                  1)
            << address << "\n"
            << joined(listen.lines());
    }
}

TEST_F(ListenCli, PushServesTheUnitsThatThePushMapDoesNotName) {
    writeImage(randomImage(1, 14), "mapped.dat");
    const QString other = writeImage(randomImage(0, 15), "other.dat");
    const QString map = dir.filePath("room.map");
    {
        QFile file(map);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("127.0.0.2,mapped.dat\n");
    }
    Listener listen({"--port", "0", "--bind", "127.0.0.1", "--push-map", map, "--push", other,
                     "--verify", "--once", "2"});
    SimProcess mapped({"--dial", listen.dial(), "--dial-from", "127.0.0.2", "--model", "B"});
    SimProcess unnamed({"--dial", listen.dial()});
    EXPECT_EQ(listen.finish(), 0) << joined(listen.lines()) << listen.errors().toStdString();
    EXPECT_EQ(listen.linesWith("127.0.0.2:").filter(" done 196/196 steps").size(), 1)
        << joined(listen.lines());
    EXPECT_EQ(listen.linesWith("127.0.0.1:").filter(" done 180/180 steps").size(), 1)
        << joined(listen.lines());
}

// Checked before anything listens: a map that cannot be served stops the command.
TEST_F(ListenCli, PushMapThatCannotBeServedExitsTwoNamingItsFault) {
    writeImage(randomImage(0, 16), "good.dat");
    {
        QFile damaged(dir.filePath("damaged.dat"));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        // Two lines only, too few for a settings file, so the map entry exists on disk but cannot
        // be loaded.
        damaged.write("1\r\n2\r\n");
    }
    const struct {
        const char* map;
        QStringList more;
        const char* named;
    } cases[] = {
        {"127.0.0.2,missing.dat\n", {}, "line 1: "},
        {"127.0.0.2,good.dat\n127.0.0.3,damaged.dat\n", {}, "line 2: "},
        {"# only\n127.0.0.2 good.dat\n", {}, "line 2: '127.0.0.2 good.dat' is not"},
        {"localhost,good.dat\n", {}, "line 1: 'localhost' is not an IP address"},
        {"127.0.0.2,good.dat\n127.0.0.2,good.dat\n", {}, "named twice (also on line 1)"},
        {"# nothing\n", {}, "names no unit"},
        {"127.0.0.2,good.dat\n", {"--pull", "."}, "--push-map cannot stand with --pull"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        const QString map = dir.filePath("room.map");
        QFile file(map);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.map);
        // Closing writes out the buffered text, so xrvctl finds the whole map when it starts.
        file.close();
        // Run directly, not through `Listener`, because the command should exit without ever
        // announcing a port.
        QProcess xrvctl;
        xrvctl.start(QStringLiteral(XRVCTL_PATH),
                     QStringList{"listen", "--port", "0", "--push-map", map} + c.more);
        ASSERT_TRUE(xrvctl.waitForFinished(10000));
        const QString errors = QString::fromUtf8(xrvctl.readAllStandardError());
        // Exit code 2 sets a command that could not start apart from a run in which units failed,
        // which gives 1.
        EXPECT_EQ(xrvctl.exitCode(), 2) << errors.toStdString();
        EXPECT_TRUE(errors.contains(c.named)) << errors.toStdString();
        EXPECT_FALSE(QString::fromUtf8(xrvctl.readAllStandardOutput()).contains("listening"));
    }
}

TEST_F(ListenCli, PeerThatFloodsWithoutLineEndsFailsAlone) {
    const QString sent = writeImage(randomImage(0, 5), "sent.dat");
    Listener listen({"--port", "0", "--bind", "127.0.0.1", "--push", sent, "--once", "2"});
    QTcpSocket flood;
    flood.connectToHost(QHostAddress::LocalHost, listen.port());
    ASSERT_TRUE(flood.waitForConnected(5000));
    // The simulator dials only after this line, which makes the flooding peer unit 1 and the
    // healthy one unit 2 in the checks below.
    ASSERT_FALSE(listen.waitForLine("unit 1 ").isEmpty());
    const QByteArray junk(256 * 1024, 'x');
    flood.write(junk);
    // The result is not checked, since the listener may close the connection before all 256 KiB
    // have gone out.
    flood.waitForBytesWritten(5000);
    SimProcess sim({"--dial", listen.dial()});
    EXPECT_EQ(listen.finish(), 1) << joined(listen.lines());
    EXPECT_EQ(listen.linesWith("unit 1 ").filter("longer than the line buffer").size(), 1)
        << joined(listen.lines());
    EXPECT_EQ(listen.linesWith("unit 2 ").filter(" done 180/180 steps").size(), 1)
        << joined(listen.lines());
}

TEST_F(ListenCli, The97thPeerIsRefusedWhileNinetySixAreServed) {
    const QString sent = writeImage(randomImage(0, 6), "sent.dat");
    Listener listen({"--port", "0", "--bind", "127.0.0.1", "--push", sent});
    // Silence from the first line on keeps all 96 units waiting in step 1, so their slots are
    // still taken when the late peer dials.
    SimProcess many({"--dial", listen.dial(), "--units", "96", "--silent-at", "1"});
    ASSERT_FALSE(listen.waitForLine("unit 96 ").isEmpty());
    SimProcess late({"--dial", listen.dial()});
    EXPECT_TRUE(listen.waitForError("all 96 slots are in use")) << listen.errors().toStdString();
    // Without `--once` the command would go on listening; the interrupted units make it exit with
    // 1.
    listen.terminate();
    EXPECT_EQ(listen.finish(), 1);
    // The late peer was refused before being counted as connected, so the number stays at 96.
    EXPECT_EQ(listen.linesWith(" connected").size(), 96);
}

}  // namespace
}  // namespace xrv
