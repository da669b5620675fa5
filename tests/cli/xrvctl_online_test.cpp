// The command-line tool's online commands against the real virtual switcher.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <map>
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#endif

#include "core/edition.h"
#include "core/settings_file.h"
#include "core/settings_file_layout.h"
#include "core/title_codec.h"
#include "core/working_values.h"
#include "tests/support/damaged_replies.h"
#include "tests/support/random_image.h"
#include "tests/support/scripted_peer.h"
#include "tests/support/sim_process.h"

namespace xrv {
namespace {

using testing::randomImage;
using testing::SimProcess;

// exitCode keeps -1 for a run that was killed at its time bound or that crashed, so such a run can
// never match an expected status of 0, 1, 2 or 3. The reason is then in err, or the streams hold
// what the tool said before it died.
struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
    qint64 elapsedMs = 0;
};

// Runs the real tool as a child process, waits for its end and collects both streams whole. The
// bound turns a hang into an ordinary test failure: after boundMs the child is killed and err says
// so, while exitCode stays at -1.
CliRun xrvctl(const QStringList& args, int boundMs = 30000) {
    QProcess p;
    QElapsedTimer clock;
    clock.start();
    p.start(QStringLiteral(XRVCTL_PATH), args);
    CliRun r;
    if (!p.waitForFinished(boundMs)) {
        p.kill();
        // Waits for the killed child to be gone, since a QProcess destroyed while its process
        // still runs complains and has to end it itself.
        p.waitForFinished();
        r.err = "xrvctl did not finish";
        return r;
    }
    // The time includes starting the process, so tests that compare it leave room above the wait
    // they measure.
    r.elapsedMs = clock.elapsed();
    // exitCode() only means something after a normal exit; a crash is mapped to -1 so that it
    // cannot pass for a status the tool chose.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The fields a push and a pull both carry, keyed by the file's labels: not the "Free" row,
// not the output slots 17..32, not the entries beyond the model's inputs.
std::map<std::string, std::string> covered(SettingsImage& image) {
    // Keyed by label rather than by position, so that two images loaded from different files can
    // be compared field by field and a failure can name the field.
    std::map<std::string, std::string> values;
    const int inputs = inputCount(image);
    // Receives each field from visitFields and stores it as text. Numbers, titles and the password
    // share one map that way, at the price of comparing their decimal or byte form. It holds a
    // reference to the caller's map, so the results survive the temporary it is passed as.
    struct Visitor {
        std::map<std::string, std::string>& values;
        int inputs;
        // Decides by the label whether a field takes part. The indexes a and b count from 0: with
        // 32 inputs an input field with a = 31 is kept and one with a = 32 is dropped.
        bool keep(const file_layout::FieldLabel& l) const {
            const std::string_view f = l.field;
            const bool perInput = l.unitA == "input" || l.unitA == "channel";
            // A pull is told the model by its --model option and does not learn it from the
            // switcher, so the model is no evidence that the transfer worked.
            if (f == "model") return false;
            if (perInput && l.a >= inputs) return false;
            if (l.unitA == "slot" && l.a >= kOutputs) return false;
            // For an output pattern a is the row and b the output slot. Row 0 is the "Free" row,
            // and b from kOutputs on are the slots that no transfer carries.
            if (f == "outputPatterns" && (l.a == 0 || l.b >= kOutputs)) return false;
            // For a sequence pattern b is the channel, so this limits the channels by the model
            // while all the patterns themselves stay in.
            if (f == "sequencePatterns" && l.b >= inputs) return false;
            return true;
        }
        void number(std::int32_t& v, int, int, const file_layout::FieldLabel& l) {
            if (keep(l)) values[file_layout::describe(l)] = std::to_string(v);
        }
        void title(SjisString& t, const file_layout::FieldLabel& l) {
            if (keep(l)) values[file_layout::describe(l)] = t.bytes;
        }
        // The password has no index, so no filter applies: it must survive a push and a pull like
        // any other field.
        void password(std::string& p, const file_layout::FieldLabel& l) {
            values[file_layout::describe(l)] = p;
        }
    };
    file_layout::visitFields(image, Visitor{values, inputs});
    return values;
}

// Gives each test its own temporary directory, which goes away with the fixture. A file such as
// read.dat therefore cannot be left over from another test, and its absence proves that the run
// under test wrote nothing. Within one test the names are shared, so a loop that writes the same
// name again replaces the file.
struct OnlineCli : ::testing::Test {
    QTemporaryDir dir;
    QString file(const char* name) const { return dir.filePath(name); }
    // The model is an index, 0 for A, 1 for B and 2 for C, and has to agree with the --model given
    // to the simulator. The returned path goes straight into a command line.
    QString writeRandom(int model, unsigned seed, const char* name) {
        const SettingsImage image = randomImage(model, seed);
        std::string error;
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and so cannot be
        // used in a function that returns one. The same holds in load().
        EXPECT_TRUE(writeSettingsFile(file(name).toStdString(), image, &error)) << error;
        return file(name);
    }
    static SettingsImage load(const QString& path) {
        SettingsImage image;
        // Fills every field before reading, so that the image is defined even where the file
        // should turn out to lack something; the check on complete then reports that lack.
        resetImageToDefaults(image, kFactoryPassword);
        const FileReport report = readSettingsFile(path.toStdString(), image, kXrvsetEdition);
        EXPECT_TRUE(report.opened && report.complete) << path.toStdString();
        return image;
    }
    // Compares two settings files by their covered fields only. The size check comes first and
    // ends the function when it fails: with maps of unequal size the lookup by label below could
    // meet a label that b lacks, and at() would throw.
    void expectSameCoveredFields(const QString& sentPath, const QString& readPath) {
        SettingsImage sent = load(sentPath);
        SettingsImage read = load(readPath);
        const auto a = covered(sent);
        const auto b = covered(read);
        ASSERT_EQ(a.size(), b.size());
        int differing = 0;
        for (const auto& [label, value] : a) {
            // The counter rises only for a differing field, because && skips it otherwise. The
            // first five are named, and the final check gives the total, so a wholly shifted image
            // does not flood the log.
            if (b.at(label) != value && ++differing <= 5) ADD_FAILURE() << label << " differs";
        }
        EXPECT_EQ(differing, 0);
    }
};

// A full round trip: the push fills the simulator, the pull reads the same simulator back into a
// second file, and the two files are compared. Both runs must use one SimProcess, since the
// settings live in it between them. Each model gets a new simulator and another seed, 100, 101 and
// 102.
TEST_F(OnlineCli, PushThenPullOfARandomImageOfEachModelOverTcp) {
    const char* models[] = {"A", "B", "C"};
    for (int model = 0; model < 3; ++model) {
        SCOPED_TRACE(models[model]);
        // Port 0 lets the system choose a free port, so tests can run side by side; tcpPort()
        // tells which one it became.
        SimProcess sim({"--listen", "127.0.0.1:0", "--model", models[model]});
        ASSERT_TRUE(sim.ready());
        const QString link = QString("tcp:127.0.0.1:%1").arg(sim.tcpPort());
        const QString sent = writeRandom(model, 100 + model, "sent.dat");
        const CliRun push = xrvctl({"push", "--link", link, sent});
        EXPECT_EQ(push.exitCode, 0) << push.err.toStdString();
        const QString read = file("read.dat");
        const CliRun pull = xrvctl({"pull", "--model", models[model], "--link", link, read});
        // ASSERT here, because without a successful pull the comparison below would load a missing
        // file, or the file of the model before.
        ASSERT_EQ(pull.exitCode, 0) << pull.err.toStdString();
        expectSameCoveredFields(sent, read);
    }
}

// The read-back and the comparison happen inside the tool here, so the test needs no second file
// and only looks at the count the tool prints. A pseudo-terminal stands in for the serial port,
// and its path follows "serial:" in the link.
TEST_F(OnlineCli, PushWithVerifyOverAPseudoTerminalAsXrvnet) {
    SimProcess sim({"--pty", "--model", "B"});
    ASSERT_TRUE(sim.ready());
    const QString sent = writeRandom(1, 7, "sent.dat");
    const CliRun push = xrvctl({"push", "--edition", "xrvnet", "--verify", "--link",
                                "serial:" + sim.endpoint("pty"), sent});
    EXPECT_EQ(push.exitCode, 0) << push.err.toStdString();
    EXPECT_TRUE(push.out.contains("verify: 0 fields differ")) << push.out.toStdString();
}

// The simulator answers its 70th command line with E3. The summary must count 70 commands: the
// refused one was sent and counts, and nothing may go out after it.
TEST_F(OnlineCli, AnErrorReplyAtStep70StopsThePushThere) {
    SimProcess sim({"--listen", "127.0.0.1:0", "--error-at", "70=E3"});
    const QString sent = writeRandom(0, 3, "sent.dat");
    const CliRun push =
        xrvctl({"push", "--link", QString("tcp:127.0.0.1:%1").arg(sim.tcpPort()), sent});
    EXPECT_NE(push.exitCode, 0);
    EXPECT_TRUE(push.err.contains("step 70 (OP06")) << push.err.toStdString();
    EXPECT_TRUE(push.out.contains("push: 70 commands")) << push.out.toStdString();
}

// Every command expects exactly one answer: a second one, or a stray line before it, means the
// answers no longer pair with the commands, so the run fails rather than end on the answer to
// the step before the last (which here is refused).
TEST_F(OnlineCli, AnExtraOrStrayAnswerFailsTheRunOverTcpAndSerial) {
    struct Case {
        QStringList simArgs;
        QString command;
        QString message;
    };
    // Step 180 is the last of a model A push, and it is refused in both push cases. With one
    // answer too many from step 10 on, command 180 would be paired with the good answer to step
    // 179, and the push would end as a success. The pull case needs no such trap, because GO is no
    // read-back reply and step 10 itself shows the mismatch.
    const Case cases[] = {
        {{"--extra-at", "10", "--error-at", "180=E3"},
         "push",
         "failed at step 10 (SP10): a reply that no command asked for: 'GO'"},
        {{"--stray-before", "10=GO", "--error-at", "180=E3"},
         "push",
         "failed at step 10 (SP10): a reply that no command asked for: 'GO'"},
        {{"--stray-before", "10=GO"}, "pull", "failed at step 10 (RSP10): answered 'GO', not a reply to it"},
    };
    // One file serves all the pushes, since a push only reads it.
    const QString sent = writeRandom(0, 3, "sent.dat");
    for (const bool pty : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE((c.simArgs.join(' ') + (pty ? " pty" : " tcp")).toStdString());
            SimProcess sim((pty ? QStringList{"--pty"} : QStringList{"--listen", "127.0.0.1:0"}) +
                           c.simArgs);
            ASSERT_TRUE(sim.ready());
            const QString link = pty ? "serial:" + sim.endpoint("pty")
                                     : QString("tcp:127.0.0.1:%1").arg(sim.tcpPort());
            const CliRun run =
                xrvctl({c.command, "--link", link, c.command == "push" ? sent : file("read.dat")});
            EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
            // Checked for the pushes too, where it holds trivially; for the pull it shows that the
            // nine good replies before the failure left no partial file.
            EXPECT_FALSE(QFile::exists(file("read.dat")));
        }
    }
}

// Steps 1 to 4 are answered and step 5 is not. The lower time limit shows that the tool really
// waited its three seconds, and the upper one that it gave up after a single wait, since a second
// one would take the run past 6000 ms.
TEST_F(OnlineCli, SilenceStopsAPullAfterThreeSecondsNamingTheStepAndWritesNothing) {
    SimProcess sim({"--listen", "127.0.0.1:0", "--silent-at", "5"});
    const QString read = file("read.dat");
    const CliRun pull =
        xrvctl({"pull", "--link", QString("tcp:127.0.0.1:%1").arg(sim.tcpPort()), read});
    EXPECT_NE(pull.exitCode, 0);
    EXPECT_TRUE(pull.err.contains("step 5 (RSP05): no reply within 3 s")) << pull.err.toStdString();
    EXPECT_GE(pull.elapsedMs, 3000);
    EXPECT_LT(pull.elapsedMs, 6000);
    EXPECT_FALSE(QFile::exists(read));
}

TEST_F(OnlineCli, ASilentOrVanishedSwitcherStopsTheRunWithItsReason) {
    struct Case {
        QStringList simArgs;
        QString edition;
        QString message;
    };
    // Silence and a closed connection must be told apart: the first is reported after the wait,
    // the second by its own message. The hang-up is tried in both editions, because the reason
    // must not depend on which edition's way of sending is used.
    const Case cases[] = {
        {{"--silent-at", "4"}, "xrvnet", "step 4 (RSP04): no reply within 3 s"},
        {{"--hangup-at", "9"}, "xrvset", "step 9 (RSP09): the switcher closed the connection"},
        {{"--hangup-at", "9"}, "xrvnet", "step 9 (RSP09): the switcher closed the connection"},
    };
    for (const Case& c : cases) {
        // A new simulator for each case, because the fault is set on its command line.
        SimProcess sim(QStringList{"--listen", "127.0.0.1:0"} + c.simArgs);
        const CliRun pull = xrvctl({"pull", "--edition", c.edition, "--link",
                                    QString("tcp:127.0.0.1:%1").arg(sim.tcpPort()), file("r.dat")});
        EXPECT_EQ(pull.exitCode, 1) << c.message.toStdString();
        EXPECT_TRUE(pull.err.contains(c.message)) << pull.err.toStdString();
    }
}

// The third line of a pull is RSP03, which asks for a sequence pattern. GN is a state reply and
// carries no pattern, so the pull has to stop there instead of storing it or going on to step 4.
TEST_F(OnlineCli, APullStopsWhenAReplyIsNotTheOneItsCommandAsksFor) {
    SimProcess sim({"--listen", "127.0.0.1:0", "--state-reply-at", "3=GN"});
    const CliRun pull = xrvctl(
        {"pull", "--link", QString("tcp:127.0.0.1:%1").arg(sim.tcpPort()), file("read.dat")});
    EXPECT_NE(pull.exitCode, 0);
    EXPECT_TRUE(pull.err.contains("step 3 (RSP03): answered 'GN'")) << pull.err.toStdString();
}

// With timer pacing the next command is due at a tick whether or not the last answer was good. The
// summary of 2 commands shows that the tick which finds E1 ends the run before a third command is
// sent.
TEST_F(OnlineCli, UnderTimerPacingAnErrorReplyStopsTheRunAtItsNextTick) {
    SimProcess sim({"--listen", "127.0.0.1:0", "--error-at", "2=E1"});
    const CliRun push =
        xrvctl({"push", "--pacing", "timer", "--link",
                QString("tcp:127.0.0.1:%1").arg(sim.tcpPort()), writeRandom(0, 5, "sent.dat")});
    EXPECT_EQ(push.exitCode, 1);
    EXPECT_TRUE(push.err.contains(QRegularExpression("step 2 \\(SP02\\): answered 'E1'")))
        << push.err.toStdString();
    EXPECT_TRUE(push.out.contains("push: 2 commands")) << push.out.toStdString();
}

// Under the runs' own timer a reply still has to carry out the command it answers: a state
// reply, or a read-back reply for another item, fails the run at that step, and a pull that
// fails writes nothing.
TEST_F(OnlineCli, UnderTimerPacingAReplyThatDoesNotCarryOutItsStepFailsTheRun) {
    struct Case {
        QStringList simArgs;
        QString command;
        QString message;
    };
    // The same state replies are met in both directions. The expected texts are compared as parts
    // of standard error, so the push case, which stops after the step name, fixes only where the
    // run fails and not how the reply is worded.
    const Case cases[] = {
        {{"--state-reply-at", "3=GN"},
         "pull",
         "step 3 (RSP03): answered 'GN' (the switcher is in another mode)"},
        {{"--state-reply-at", "2=ALARM"}, "pull", "step 2 (RSP02): answered 'ALARM'"},
        {{"--state-reply-at", "2=MENU"}, "push", "step 2 (SP02"},
    };
    const QString sent = writeRandom(0, 9, "sent.dat");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        SimProcess sim(QStringList{"--listen", "127.0.0.1:0"} + c.simArgs);
        const QString link = QString("tcp:127.0.0.1:%1").arg(sim.tcpPort());
        // The last argument is the file to write for a pull and the file to read for a push.
        const QString target = c.command == "pull" ? file("read.dat") : sent;
        const CliRun run = xrvctl({c.command, "--pacing", "timer", "--link", link, target});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_LT(run.elapsedMs, 5000);
        EXPECT_FALSE(QFile::exists(file("read.dat")));
    }

    using testing::ScriptedPeer;
    // Two replies that are sound in themselves but belong to other requests. PMOF is what RPM is
    // answered with. The second has the 64 digits of a whole model A pattern, 32 channels of two
    // digits each, but is numbered 02 while RSP01 asked for 01, so only a check of the number can
    // refuse it.
    const std::string otherItem = "PMOF\r\n";
    const std::string otherNumber = "SP02" + std::string(64, '3') + "\r\n";
    for (const std::string& reply : {otherItem, otherNumber}) {
        // The peer waits for the exact request, sends the prepared line and then holds the
        // connection open. Without the pause the run could fail over a closed connection and not
        // over the reply it is meant to judge.
        auto peer = ScriptedPeer::listening({ScriptedPeer::expect("RSP01\r\n"),
                                             ScriptedPeer::send(reply), ScriptedPeer::pause(1500)});
        const CliRun pull =
            xrvctl({"pull", "--pacing", "timer", "--link",
                    QString("tcp:127.0.0.1:%1").arg(peer.port()), file("read.dat")});
        EXPECT_EQ(pull.exitCode, 1) << reply;
        EXPECT_TRUE(pull.err.contains("step 1 (RSP01): answered")) << pull.err.toStdString();
        EXPECT_FALSE(QFile::exists(file("read.dat")));
    }
}

// A reply cut short or with bytes lost would shift every field after the gap: the step fails
// as one whose reply does not answer it, and nothing is written.
TEST_F(OnlineCli, APullStopsAtAReadBackReplyThatIsNotWhole) {
    using testing::ScriptedPeer;
    // A whole model A reply has 64 digits after SP01. The first reply stops after 2 of them; the
    // second has lost 3 and holds 61, an odd number that cannot be split into two-digit fields.
    const std::string cut = "SP0112";
    const std::string overrun = "SP01" + std::string(61, '5');
    for (const std::string& reply : {cut, overrun}) {
        SCOPED_TRACE(reply);
        auto peer = ScriptedPeer::listening({ScriptedPeer::expect("RSP01\r\n"),
                                             ScriptedPeer::send(reply + "\r\n"),
                                             ScriptedPeer::pause(1000)});
        const CliRun pull = xrvctl(
            {"pull", "--link", QString("tcp:127.0.0.1:%1").arg(peer.port()), file("read.dat")});
        EXPECT_EQ(pull.exitCode, 1);
        // The message quotes the reply in full, however long it is, so that the user can see where
        // it broke off.
        const QString message =
            QString("step 1 (RSP01): answered '%1', which is damaged")
                .arg(QString::fromStdString(reply));
        EXPECT_TRUE(pull.err.contains(message)) << pull.err.toStdString();
        EXPECT_FALSE(QFile::exists(file("read.dat")));
    }
}

// XRVNET waits for each answer inside the send; a step whose wait ended without one fails the
// run there, and its late answer is never taken for the next step's.
TEST_F(OnlineCli, UnderTimerPacingAnXrvnetStepWithoutAnswerFailsTheRunAtThatStep) {
    // The answer comes after 3300 ms, some 300 ms after the three-second wait has ended. It is an
    // error reply on purpose: were it taken for the answer to step 2, the message would name step
    // 2, which the last check rules out.
    SimProcess sim({"--listen", "127.0.0.1:0", "--delay", "3300", "--error-at", "1=E3"});
    const CliRun push =
        xrvctl({"push", "--edition", "xrvnet", "--pacing", "timer", "--link",
                QString("tcp:127.0.0.1:%1").arg(sim.tcpPort()), writeRandom(0, 4, "sent.dat")});
    EXPECT_EQ(push.exitCode, 1);
    EXPECT_TRUE(
        push.err.contains(QRegularExpression("step 1 \\(SP01\\): no reply within 3 s")))
        << push.err.toStdString();
    EXPECT_FALSE(push.err.contains("step 2")) << push.err.toStdString();
}

// A push that had to leave steps unsent is no complete push: status 3, said in its last line;
// with --verify the fields of those steps count like any other.
TEST_F(OnlineCli, APushThatLeavesStepsUnsentSaysSoAndVerifyCountsTheirFields) {
    // One simulator serves both pushes, so the second meets the settings that the first left
    // behind.
    SimProcess sim({"--listen", "127.0.0.1:0"});
    const QString link = QString("tcp:127.0.0.1:%1").arg(sim.tcpPort());
    SettingsImage image = randomImage(0, 21);
    // The arrays count from 0 and the commands from 1: pattern 4 is SP05 at step 5. Title 3 is
    // CT04, and as the last title CT32 is step 180, CT01 is step 149 and CT04 step 152.
    image.sequencePatterns[4].fill(0);  // all SKIP
    // In Shift-JIS 0x82 is the first byte of a two-byte character, and here the second byte is
    // missing. The settings file stores the byte as it is, so the refusal comes only when the push
    // encodes the title.
    image.titles[3].bytes = "\x82";     // half a character: the codec refuses it
    std::string error;
    ASSERT_TRUE(writeSettingsFile(file("gaps.dat").toStdString(), image, &error)) << error;
    const CliRun push = xrvctl({"push", "--link", link, file("gaps.dat")});
    EXPECT_EQ(push.exitCode, 3) << push.err.toStdString();
    EXPECT_TRUE(push.out.endsWith("push: 2 steps were not sent: 5 (SP05), 152 (CT04)\n"))
        << push.out.toStdString();

    // Only the title is spoiled this time, so exactly one field can differ and the count of 1 can
    // be checked.
    SettingsImage onlyTitle = randomImage(0, 22);
    onlyTitle.titles[3].bytes = "\x82";
    ASSERT_TRUE(writeSettingsFile(file("title.dat").toStdString(), onlyTitle, &error)) << error;
    const CliRun verify = xrvctl({"push", "--verify", "--link", link, file("title.dat")});
    // A difference found by --verify gives status 1, which takes precedence over the status 3 for
    // unsent steps. The line about the unsent step still comes last.
    EXPECT_EQ(verify.exitCode, 1) << verify.err.toStdString();
    // The text stops at "read [" because what follows is whatever title the simulator held, which
    // this test did not set.
    EXPECT_TRUE(verify.out.contains("differs: title 4: not sent, file [82], read ["))
        << verify.out.toStdString();
    EXPECT_TRUE(verify.out.contains("verify: 1 fields differ\n")) << verify.out.toStdString();
    EXPECT_TRUE(verify.out.endsWith("push: 1 step was not sent: 152 (CT04)\n"))
        << verify.out.toStdString();
}

// The reply is the result, printed as it came; standard error says why it is a failure.
TEST_F(OnlineCli, SendFailsOnAnErrorOrStateReplySayingWhy) {
    struct Case {
        QStringList fault;
        const char* reply;
        const char* why;
    };
    const Case cases[] = {
        {{"--error-at", "1=E3"}, "E3", "xrvctl send: answered 'E3' (command error)\n"},
        {{"--state-reply-at", "1=MENU"},
         "MENU",
         "xrvctl send: answered 'MENU' (the switcher is showing its menu)\n"},
    };
    for (const Case& c : cases) {
        SimProcess sim(QStringList{"--listen", "127.0.0.1:0"} + c.fault);
        const CliRun send =
            xrvctl({"send", "--link", QString("tcp:127.0.0.1:%1").arg(sim.tcpPort()), "PMON"});
        EXPECT_EQ(send.exitCode, 1) << c.reply;
        EXPECT_EQ(send.out, QString(c.reply) + "\n");
        // Compared as a whole, not searched, so that any further line on standard error fails the
        // test.
        EXPECT_EQ(send.err.toStdString(), c.why);
    }
}

// A read-back reply that would shift its fields is printed as it came, and fails the send.
TEST_F(OnlineCli, SendFailsOnAReadBackReplyThatIsNotWhole) {
    using testing::ScriptedPeer;
    // SP0112 carries the right name and number but only one two-digit field of the 32 that model A
    // has, so it must not pass merely because it begins like the answer.
    auto peer =
        ScriptedPeer::listening({ScriptedPeer::expect("RSP01\r\n"),
                                 ScriptedPeer::send("SP0112\r\n"), ScriptedPeer::pause(1000)});
    const CliRun send =
        xrvctl({"send", "--link", QString("tcp:127.0.0.1:%1").arg(peer.port()), "RSP01"});
    EXPECT_EQ(send.exitCode, 1);
    EXPECT_EQ(send.out, "SP0112\n");
    EXPECT_TRUE(send.err.contains("answered 'SP0112', which is damaged"))
        << send.err.toStdString();
}

// A reply damaged in one field, or one for another item, writes no field: the pull fails at
// its step and writes no file, and send prints it and exits 1 saying why.
TEST_F(OnlineCli, EveryDamagedFormFailsPullAndSendAndWritesNothing) {
    for (const testing::DamagedReply& d : testing::damagedReplies()) {
        SCOPED_TRACE(d.form);
        const QString reply = QString::fromStdString(d.reply);
        {
            SimProcess sim({"--listen", "127.0.0.1:0", "--reply-at",
                            QString("%1=%2").arg(d.line).arg(reply)});
            const CliRun pull = xrvctl({"pull", "--link",
                                        QString("tcp:127.0.0.1:%1").arg(sim.tcpPort()),
                                        file("read.dat")});
            EXPECT_EQ(pull.exitCode, 1) << pull.err.toStdString();
            // The opening bracket ends the step number, so that step 1 is not found in a message
            // about step 10.
            EXPECT_TRUE(pull.err.contains(QString("failed at step %1 (").arg(d.line)))
                << pull.err.toStdString();
            EXPECT_FALSE(QFile::exists(file("read.dat")));
        }
        // Neither model may accept the reply: a form that is damaged for A must not happen to have
        // a layout that is whole for B.
        for (const QString model : {"A", "B"}) {
            SimProcess sim({"--listen", "127.0.0.1:0", "--model", model, "--reply-at",
                            "1=" + reply});
            const CliRun send =
                xrvctl({"send", "--model", model, "--link",
                        QString("tcp:127.0.0.1:%1").arg(sim.tcpPort()),
                        QString::fromStdString(d.request)});
            EXPECT_EQ(send.exitCode, 1) << model.toStdString();
            EXPECT_EQ(send.out, reply + "\n");
            EXPECT_TRUE(send.err.contains("answered '" + reply + "', ")) << send.err.toStdString();
        }
    }
}

// Each model's replies have their own lengths: send judges by the model it is given.
TEST_F(OnlineCli, SendJudgesTheReplyByTheLayoutOfItsModel) {
    // First the sound case: five requests of different kinds to a model B switcher, judged as
    // model B, must pass without a word on standard error.
    SimProcess b({"--listen", "127.0.0.1:0", "--model", "B"});
    const QString link = QString("tcp:127.0.0.1:%1").arg(b.tcpPort());
    for (const char* request : {"RCTI", "RSP01", "RTSI", "RAOM", "RADT"}) {
        SCOPED_TRACE(request);
        const CliRun asB = xrvctl({"send", "--model", "B", "--link", link, request});
        EXPECT_EQ(asB.exitCode, 0) << asB.err.toStdString();
        EXPECT_TRUE(asB.err.isEmpty()) << asB.err.toStdString();
    }
    // Without --model the reply is judged as model A. The switcher and the request are the same as
    // in the loop, so the layout chosen is the only thing that makes this reply a damaged one.
    const CliRun asA = xrvctl({"send", "--link", link, "RSP01"});
    EXPECT_EQ(asA.exitCode, 1);
    EXPECT_TRUE(asA.err.contains("which is damaged")) << asA.err.toStdString();
    // A model-B reply cut to XRV-A's length.
    SimProcess cut({"--listen", "127.0.0.1:0", "--model", "B", "--reply-at",
                    "1=SP01" + QString::fromStdString(testing::repeated("05", 32))});
    const CliRun send = xrvctl({"send", "--model", "B", "--link",
                                QString("tcp:127.0.0.1:%1").arg(cut.tcpPort()), "RSP01"});
    EXPECT_EQ(send.exitCode, 1);
    EXPECT_TRUE(send.err.contains("which is damaged")) << send.err.toStdString();
}

TEST_F(OnlineCli, SendOverSerialTakesAReplyInPieces) {
    // The reply arrives in several reads with gaps between them. The tool must collect it up to
    // the line end before judging it, or the first piece would be reported as a damaged answer.
    SimProcess sim({"--pty", "--split", "3", "--split-gap", "2"});
    const CliRun send = xrvctl({"send", "--link", "serial:" + sim.endpoint("pty"), "RPM"});
    EXPECT_EQ(send.exitCode, 0) << send.err.toStdString();
    EXPECT_EQ(send.out, "PMOF\n");
}

TEST_F(OnlineCli, SendReachesTheRs485UnitOfItsAddressOnly) {
    // The order of the calls is the proof. PMON goes to unit 02 alone; unit 01 must then still
    // answer PMOF while unit 02 answers PMON. If the address were ignored, both would give the
    // same answer.
    SimProcess sim({"--pty", "--rs485", "01,02"});
    const QString device = "serial:" + sim.endpoint("pty");
    EXPECT_EQ(xrvctl({"send", "--link", device + ",rs485=02", "PMON"}).out, "GO\n");
    EXPECT_EQ(xrvctl({"send", "--link", device + ",rs485=01", "RPM"}).out, "PMOF\n");
    EXPECT_EQ(xrvctl({"send", "--link", device + ",rs485=02", "RPM"}).out, "PMON\n");
    // An RS-485 address together with the xrvnet edition is refused as a usage error, hence status
    // 2 and not 1.
    EXPECT_EQ(
        xrvctl({"send", "--edition", "xrvnet", "--link", device + ",rs485=02", "RPM"}).exitCode, 2);
}

// A bare address, or one before a line that does not answer the request, is no answer.
TEST_F(OnlineCli, SendOverRs485FailsOnALineThatDoesNotAnswerTheRequest) {
    // GO is a valid answer to a command but not to the question RPM, XX is no known reply, and the
    // empty string leaves only the address on the line. The output check also shows that the
    // address is taken off before a reply is printed.
    for (const char* reply : {"", "GO", "XX"}) {
        SCOPED_TRACE(reply);
        SimProcess sim({"--pty", "--rs485", "02", "--reply-at", QString("1=") + reply});
        const CliRun send =
            xrvctl({"send", "--link", "serial:" + sim.endpoint("pty") + ",rs485=02", "RPM"});
        EXPECT_EQ(send.exitCode, 1) << send.out.toStdString();
        EXPECT_EQ(send.out, QString(reply) + "\n");
        EXPECT_TRUE(send.err.contains("not a reply to RPM")) << send.err.toStdString();
    }
}

// The slave address in front of each line and reply changes nothing of what the runs check.
TEST_F(OnlineCli, PushVerifyPullAndStatusOverRs485ReachTheAddressedUnit) {
    // Runs push, verify, pull and status against unit 02 while unit 01 shares the line, so any
    // request without its address, or with the wrong one, would disturb the result.
    SimProcess sim({"--pty", "--rs485", "01,02", "--model", "B"});
    ASSERT_TRUE(sim.ready());
    const QString unit2 = "serial:" + sim.endpoint("pty") + ",rs485=02";
    const QString sent = writeRandom(1, 11, "sent.dat");
    const CliRun push = xrvctl({"push", "--progress", "--verify", "--link", unit2, sent});
    EXPECT_EQ(push.exitCode, 0) << push.err.toStdString();
    // The total depends on the model: 196 steps for a push to model B, against 180 for model A.
    // The pull below has 198, so the two directions do not have the same steps.
    EXPECT_TRUE(push.err.contains("step 1/196 SP01\n")) << push.err.toStdString();
    EXPECT_TRUE(push.out.contains("verify: 0 fields differ")) << push.out.toStdString();

    const QString read = file("read.dat");
    const CliRun pull = xrvctl({"pull", "--progress", "--model", "B", "--link", unit2, read});
    ASSERT_EQ(pull.exitCode, 0) << pull.err.toStdString();
    EXPECT_TRUE(pull.err.contains("step 1/198 RSP01\n")) << pull.err.toStdString();
    expectSameCoveredFields(sent, read);

    const CliRun status = xrvctl({"status", "--link", unit2});
    EXPECT_EQ(status.exitCode, 0) << status.err.toStdString();
    // One heading line and one line for each of the 16 outputs.
    EXPECT_EQ(status.out.split('\n', Qt::SkipEmptyParts).size(), 17);
}

TEST_F(OnlineCli, StatusPrintsTheSixteenOutputs) {
    SimProcess sim({"--listen", "127.0.0.1:0", "--model", "C"});
    const QString link = QString("tcp:127.0.0.1:%1").arg(sim.tcpPort());
    // After OS the line holds one three-character item per output, in order: output 1 gets I05,
    // output 2 S03, output 3 I64, and so on to I16 for output 16. The rows checked below follow
    // from the first three. ASSERT, because without this setting those rows mean nothing.
    ASSERT_EQ(xrvctl({"send", "--link", link, "OSI05S03I64I04I05I06I07I08I09I10I11I12I13I14I15I16"})
                  .exitCode,
              0);
    const CliRun status = xrvctl({"status", "--link", link});
    ASSERT_EQ(status.exitCode, 0) << status.err.toStdString();
    const QStringList rows = status.out.split('\n', Qt::SkipEmptyParts);
    // Ensures that rows[1] to rows[3] exist before they are indexed; row 0 is the heading, so the
    // row number equals the output number.
    ASSERT_EQ(rows.size(), 17);
    EXPECT_EQ(rows[1].simplified(), "01 05 I05");
    // For an output that shows a sequence only the last column is fixed here; the column before it
    // is left open.
    EXPECT_TRUE(rows[2].simplified().endsWith("S03")) << rows[2].toStdString();
    EXPECT_EQ(rows[3].simplified(), "03 64 I64");
}

TEST_F(OnlineCli, SendRefusesAnythingButPrintableAscii) {
    const QString link = "tcp:127.0.0.1:1";  // never reached: the line is refused first
    // One character more than the 397 that a line without an RS-485 address may have.
    const QString tooLong(398, 'A');
    // A CR or LF inside the text would end the line early and make the rest a second command, as
    // RPM would be here. The others are a letter outside ASCII, a tab, a line that is too long and
    // an empty one. Each must give status 2, the status for input refused before the link is
    // opened.
    for (const QString& line : {QString("RAD\rX"), QString("RAD\nRPM"), QString("R\u00e9D"),
                                QString("R\tD"), tooLong, QString()}) {
        const CliRun send = xrvctl({"send", "--link", link, line});
        EXPECT_EQ(send.exitCode, 2) << line.toStdString();
        EXPECT_TRUE(send.err.contains("nothing was sent")) << send.err.toStdString();
    }
}

// The longest line is what the program's framing buffer leaves: two less with the RS-485
// address, more in XRVNET. A line within it goes on to the link (here a missing device: 1).
TEST_F(OnlineCli, SendTakesTheLongestLineThatApplies) {
    // A device that cannot be opened lets the status tell how far the run came: 2 means that the
    // length was refused, 1 that the length passed and opening the device failed.
    const QString device = "serial:/dev/does-not-exist-xrv";
    struct Case {
        QString edition;
        QString link;
        int length;
        int exitCode;
    };
    // The cases come in pairs, the longest line allowed and one character more. The address 03
    // takes two characters of the same buffer, which turns 397 into 395.
    const Case cases[] = {
        {"xrvset", device, 397, 1},
        {"xrvset", device, 398, 2},
        {"xrvset", device + ",rs485=03", 395, 1},
        {"xrvset", device + ",rs485=03", 396, 2},
        {"xrvnet", device, 597, 1},
        {"xrvnet", device, 598, 2},
    };
    for (const Case& c : cases) {
        const CliRun send =
            xrvctl({"send", "--edition", c.edition, "--link", c.link, QString(c.length, 'A')});
        EXPECT_EQ(send.exitCode, c.exitCode) << c.link.toStdString() << " " << c.length;
        if (c.exitCode == 2) {
            // Each refused case is one character over, so the limit named in the message must be
            // its length minus 1: 398 gives "at most 397".
            const QString limit = QString("at most %1 are sent").arg(c.length - 1);
            EXPECT_TRUE(send.err.contains(limit)) << send.err.toStdString();
        }
    }
    const QString help = xrvctl({"send", "--help"}).out.simplified();  // unwrapped
    EXPECT_TRUE(help.contains("at most 397 characters, 395 with rs485=")) << help.toStdString();
}

TEST_F(OnlineCli, ARefusedConnectionOrAMissingDeviceIsAClearErrorNotAHang) {
    // Listens for a moment to be given a free port and then closes it, so that the address is
    // valid but nobody answers there and the connection is refused.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    // A shorter bound than usual: a tool that kept waiting would be killed after 10 s and leave -1
    // instead of the expected status 1.
    const CliRun tcp =
        xrvctl({"pull", "--link", QString("tcp:127.0.0.1:%1").arg(port), file("x.dat")}, 10000);
    EXPECT_EQ(tcp.exitCode, 1);
    EXPECT_EQ(tcp.err.toStdString(),
              QString("xrvctl pull: cannot connect to 127.0.0.1:%1: Connection refused\n")
                  .arg(port)
                  .toStdString());

    const CliRun serial =
        xrvctl({"send", "--link", "serial:/dev/does-not-exist-xrv", "RAD"}, 10000);
    EXPECT_EQ(serial.exitCode, 1);
    EXPECT_EQ(serial.err,
              "xrvctl send: serial:/dev/does-not-exist-xrv: No such file or directory\n");

    // A port ends at 65535, so 70000 is a fault in the link text itself and gives status 2, unlike
    // the two failures to connect above.
    const CliRun badLink = xrvctl({"status", "--link", "tcp:127.0.0.1:70000"});
    EXPECT_EQ(badLink.exitCode, 2);
}

// A peer that takes the connection and drops it at once: one line, the failure, and no word of
// a connection that was up for a moment.
TEST_F(OnlineCli, APeerThatClosesAtOnceIsReportedByTheFailureAlone) {
    for (const char* edition : {"xrvset", "xrvnet"}) {
        auto peer = testing::ScriptedPeer::listening({testing::ScriptedPeer::close()});
        const CliRun pull = xrvctl({"pull", "--edition", edition, "--link",
                                    QString("tcp:127.0.0.1:%1").arg(peer.port()), file("r.dat")});
        EXPECT_EQ(pull.exitCode, 1) << edition;
        // Exactly one line end means exactly one message, so a notice of having connected, or a
        // second report of the same failure, is caught.
        EXPECT_EQ(pull.err.count('\n'), 1) << edition << ": " << pull.err.toStdString();
        EXPECT_TRUE(pull.err.contains("closed the connection")) << pull.err.toStdString();
        EXPECT_FALSE(QFile::exists(file("r.dat")));
    }
}

// What xrvctl says on standard error: English lines of its own, no text of the window
// programs' boxes and never the password number; standard output holds only result lines.
struct Said {
    // expectEnglishWithoutTheSecret sorts the lines of standard error into these two lists, so
    // that a test can compare the messages exactly and only search the progress.
    QStringList messages;  // standard error without its progress lines
    QStringList progress;
};

// Six digits, which is why the masked form in the messages is PN followed by six stars.
constexpr const char* kSecret = "918273";

// Checks the rules that hold for any run and returns the sorted lines for the checks that depend
// on the case. A line counts as progress when it starts like "step 145/180 "; a failure message
// also holds a step number but begins with the program's name, so it goes to messages.
Said expectEnglishWithoutTheSecret(const CliRun& run) {
    Said said;
    for (const QString& line : run.err.split('\n', Qt::SkipEmptyParts)) {
        (QRegularExpression("^step [0-9]+/[0-9]+ ").match(line).hasMatch() ? said.progress
                                                                           : said.messages)
            << line;
    }
    // 0x7E, the tilde, is the last printable ASCII character. The loop stops at the first one
    // beyond it, so a run reports this fault once and not for every character.
    for (const QChar c : run.err) {
        if (c.unicode() > 0x7E) {
            ADD_FAILURE() << "not ASCII: " << run.err.toStdString();
            break;
        }
    }
    // The bracket also stands for the drawn progress bar, which begins with one: standard error is
    // a pipe here, and the bar belongs on a terminal only.
    for (const char* box : {"Success", "Error", "Socket", "Miss!", "No Connect", "["}) {
        EXPECT_FALSE(run.err.contains(box)) << box << " in " << run.err.toStdString();
    }
    // Looks for the password command with any digit after it, which catches a part of the number
    // as well. The bare step name PN remains allowed.
    EXPECT_FALSE(run.err.contains(QRegularExpression("PN[0-9]"))) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(kSecret)) << run.err.toStdString();
    EXPECT_FALSE(run.out.contains(kSecret)) << run.out.toStdString();
    return said;
}

// Standard output may be read by another program, so every line must start with one of the four
// result words; progress, notices and reasons belong on standard error.
void expectOnlyResultLines(const CliRun& run) {
    for (const QString& line : run.out.split('\n', Qt::SkipEmptyParts)) {
        EXPECT_TRUE(QRegularExpression("^(push|pull|verify|differs): ").match(line).hasMatch())
            << line.toStdString();
    }
}

TEST_F(OnlineCli, RunsSpeakEnglishOnStandardErrorAndKeepResultsOnStandardOutput) {
    // One file carries everything the cases need: the password that must not be shown, and two
    // steps that cannot be sent, SP05 and CT04.
    SettingsImage image = randomImage(0, 31);
    image.passwordNumber = kSecret;
    image.sequencePatterns[4].fill(0);  // all SKIP
    image.titles[3].bytes = "\x82";     // half a character
    std::string error;
    ASSERT_TRUE(writeSettingsFile(file("secret.dat").toStdString(), image, &error)) << error;

    struct Case {
        QStringList simArgs;
        QStringList command;
        int exitCode;
        QStringList messages;
        QString progress;  // a line standard error must show; none at all when empty
    };
    // The complete push names both unsent steps and ends with 3. The push that is refused at PN
    // names only its failure, not the earlier step 5, and the pull adds that nothing was written.
    // The message lists are compared whole and in order.
    const Case cases[] = {
        {{},
         {"push"},
         3,
         {"xrvctl push: step 5 (SP05) was not sent: every channel of the sequence pattern is SKIP",
          "xrvctl push: step 152 (CT04) was not sent: the title holds a character outside JIS X "
          "0208 levels 1 and 2"},
         {}},
        {{"--error-at", "144=E3"},  // step 145: step 5 sends nothing
         {"push", "--progress"},
         1,
         {"xrvctl push: failed at step 145 (PN): answered 'E3' (command error)"},
         "step 145/180 PN"},
        {{"--state-reply-at", "3=MENU"},
         {"pull"},
         1,
         {"xrvctl pull: failed at step 3 (RSP03): answered 'MENU' (the switcher is showing its menu); "
          "nothing was written"},
         {}},
    };
    // Two editions, two kinds of link and three cases make twelve runs, and the expected words are
    // the same for a case in all four settings.
    for (const char* edition : {"xrvset", "xrvnet"}) {
        for (const bool pty : {false, true}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(QString("%1 %2 %3")
                                 .arg(edition, pty ? "pty" : "tcp", c.command.join(' '))
                                 .toStdString());
                SimProcess sim(
                    (pty ? QStringList{"--pty"} : QStringList{"--listen", "127.0.0.1:0"}) +
                    c.simArgs);
                ASSERT_TRUE(sim.ready());
                const QString link = pty ? "serial:" + sim.endpoint("pty")
                                         : QString("tcp:127.0.0.1:%1").arg(sim.tcpPort());
                const QString target =
                    c.command.first() == "pull" ? file("read.dat") : file("secret.dat");
                const CliRun run =
                    xrvctl(c.command + QStringList{"--edition", edition, "--link", link, target});
                EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
                const Said said = expectEnglishWithoutTheSecret(run);
                EXPECT_EQ(said.messages, c.messages);
                // Progress is shown on a pipe only when --progress asks for it, so a case without
                // that option must show none at all.
                if (c.progress.isEmpty()) {
                    EXPECT_TRUE(said.progress.isEmpty()) << run.err.toStdString();
                } else {
                    EXPECT_TRUE(said.progress.contains(c.progress)) << run.err.toStdString();
                }
                expectOnlyResultLines(run);
                EXPECT_FALSE(QFile::exists(file("read.dat")));
            }
        }
    }
}

// A reply that quotes the password number is named with the number masked, in every command.
TEST_F(OnlineCli, AReplyHoldingThePasswordNumberIsShownMasked) {
    using testing::ScriptedPeer;
    // The form in which the switcher reports its password number. Coming as the answer to another
    // request, it has to be quoted in an error message, which is where the number could leak.
    const QString secretReply = QString("PN%1\r\n").arg(kSecret);
    struct Case {
        QStringList command;
        std::string request;
        QString message;
    };
    // Each request is the first line that its command sends, RSP01 for a pull and ROCD for status,
    // so the misplaced reply is met at once.
    const Case cases[] = {
        {{"pull", file("read.dat")},
         "RSP01\r\n",
         "xrvctl pull: failed at step 1 (RSP01): answered 'PN******', not a reply to it; nothing "
         "was written"},
        {{"status"}, "ROCD\r\n", "xrvctl status: 'PN******' does not answer ROCD"},
    };
    for (const Case& c : cases) {
        auto peer = ScriptedPeer::listening({ScriptedPeer::expect(c.request),
                                             ScriptedPeer::send(secretReply.toStdString()),
                                             ScriptedPeer::pause(1000)});
        const CliRun run =
            xrvctl(c.command + QStringList{"--link", QString("tcp:127.0.0.1:%1").arg(peer.port())});
        EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
        EXPECT_EQ(expectEnglishWithoutTheSecret(run).messages, QStringList{c.message});
    }

    // The reply that send asked for is its result, printed as it came.
    auto peer = ScriptedPeer::listening(
        {ScriptedPeer::expect("RPN\r\n"), ScriptedPeer::send(secretReply.toStdString())});
    // Here the reply does answer the request. expectEnglishWithoutTheSecret is not used on this
    // run, because it would reject the number on standard output, where it is wanted.
    const CliRun send =
        xrvctl({"send", "--link", QString("tcp:127.0.0.1:%1").arg(peer.port()), "RPN"});
    EXPECT_EQ(send.exitCode, 0) << send.err.toStdString();
    EXPECT_EQ(send.out, QString("PN%1\n").arg(kSecret));
    EXPECT_TRUE(send.err.isEmpty()) << send.err.toStdString();
}

#ifndef _WIN32
// On a terminal the progress is one redrawn bar on standard error; standard output, a pipe,
// still holds the result alone.
TEST_F(OnlineCli, OnATerminalTheProgressBarIsDrawnOnStandardErrorOnly) {
    // Creates the terminal that the tool will see. The test keeps the master end and reads from it
    // what would be drawn on a screen; O_NOCTTY keeps the device from becoming the controlling
    // terminal. The other end cannot be opened before grantpt and unlockpt have succeeded.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    // Makes a read with nothing waiting return at once; drain() below relies on this to come to an
    // end while the tool is still running.
    ASSERT_EQ(::fcntl(master, F_SETFL, O_NONBLOCK), 0);
    // Copied into a byte array, because ptsname returns a buffer of its own that a later call may
    // overwrite.
    const QByteArray terminal = ::ptsname(master);
    SimProcess sim({"--listen", "127.0.0.1:0"});
    QProcess push;
    // Runs in the child after QProcess has set up its streams and before the tool starts, so dup2
    // replaces the pipe on standard error. Standard output stays a pipe, which is the mixture
    // under test. Only plain system calls are made, as is required between fork and exec.
    push.setChildProcessModifier([terminal] {
        const int fd = ::open(terminal.constData(), O_RDWR | O_NOCTTY);
        if (fd >= 0) ::dup2(fd, STDERR_FILENO);
    });
    push.start(QStringLiteral(XRVCTL_PATH),
               {"push", "--link", QString("tcp:127.0.0.1:%1").arg(sim.tcpPort()),
                writeRandom(0, 41, "sent.dat")});
    QByteArray shown;
    // Appends all that is waiting at the master and stops at the first read that gives no bytes,
    // be it for lack of data or because the child has closed its end.
    auto drain = [&] {
        char buffer[4096];
        for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;) shown.append(buffer, n);
    };
    // The terminal is emptied every 20 ms while the tool runs. Its buffer is small, and a tool
    // that redraws a bar into a full one would block and never finish.
    QElapsedTimer clock;
    clock.start();
    while (!push.waitForFinished(20) && clock.elapsed() < 30000) drain();
    // Fetches what was drawn between the last pass and the end of the tool, which includes the
    // full bar. It has to come before the master is closed.
    drain();
    ::close(master);
    EXPECT_EQ(push.exitCode(), 0) << shown.toStdString();
    const QString out = QString::fromUtf8(push.readAllStandardOutput());
    // The pattern spans the whole output and allows a single line end, so any progress that went
    // to standard output would break the match.
    EXPECT_TRUE(QRegularExpression("^push: 180 commands [^\n]*\n$").match(out).hasMatch())
        << out.toStdString();
    // The carriage return before the bracket shows that the bar is redrawn on its own line; CT32
    // is the last step of a model A push.
    EXPECT_TRUE(shown.contains("\r[##############################] 180/180 CT32"))
        << shown.toStdString();
    // The line form of the progress is for pipes and must not appear beside the bar.
    EXPECT_FALSE(shown.contains("step 1/180")) << shown.toStdString();
}

// Standard output that takes nothing: /dev/full, or a pipe whose reader has already gone.
CliRun xrvctlWritingInto(const char* output, const QStringList& args) {
    // Like xrvctl() above, but standard output is swapped in the child just before the tool
    // starts, so only the status and standard error are collected.
    QProcess p;
    p.setChildProcessModifier([output] {
        int fd = -1;
        // "closed pipe" is a word of this helper and not a path; anything else is opened as a
        // file.
        if (std::strcmp(output, "closed pipe") == 0) {
            int ends[2];
            // The pipe is made in the child, so no other process holds its read end, and closing
            // that end here leaves the pipe without a reader before the tool writes its first
            // byte.
            if (::pipe(ends) == 0) {
                ::close(ends[0]);
                fd = ends[1];
            }
        } else {
            fd = ::open(output, O_WRONLY);
        }
        if (fd >= 0) ::dup2(fd, STDOUT_FILENO);
    });
    p.start(QStringLiteral(XRVCTL_PATH), args);
    CliRun r;
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        r.err = "xrvctl did not finish";
        return r;
    }
    // A tool killed by SIGPIPE has no normal exit and gives -1, so the expected status 1 also
    // proves that it handled the broken pipe itself.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Results that do not reach standard output are a failure, told once with the reason.
TEST_F(OnlineCli, EveryCommandFailsWhenItsOutputCannotBeWritten) {
    SimProcess sim({"--listen", "127.0.0.1:0"});
    const QString link = QString("tcp:127.0.0.1:%1").arg(sim.tcpPort());
    const QString sent = writeRandom(0, 7, "sent.dat");
    struct Case {
        QString name;  // as the message names the command
        QStringList args;
    };
    // Covers commands that only read a file, help and version texts, and commands that use a link.
    // For --version there is no command to name, so the message begins with the program alone.
    // Nothing ever connects to the listen command, so it must end because of the failed write and
    // not wait for a switcher.
    const Case cases[] = {
        {"xrvctl show", {"show", sent}},
        {"xrvctl export", {"export", sent}},
        {"xrvctl lines", {"lines", sent}},
        {"xrvctl", {"--version"}},
        {"xrvctl show", {"show", "--help"}},
        {"xrvctl status", {"status", "--link", link}},
        {"xrvctl send", {"send", "--link", link, "RPM"}},
        {"xrvctl push", {"push", "--link", link, sent}},
        {"xrvctl pull", {"pull", "--link", link, file("read.dat")}},
        {"xrvctl listen", {"listen", "--port", "0", "--bind", "127.0.0.1", "--push", sent}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun full = xrvctlWritingInto("/dev/full", c.args);
        EXPECT_EQ(full.exitCode, 1);
        // Compared whole, so the reason must appear once and without a second message from the
        // command itself.
        EXPECT_EQ(
            full.err.toStdString(),
            (c.name + ": cannot write standard output: No space left on device\n").toStdString());
        // A reader that has gone, as when a pager is closed, is no news to the user: the status is
        // still 1, but standard error stays empty.
        const CliRun gone = xrvctlWritingInto("closed pipe", c.args);
        EXPECT_EQ(gone.exitCode, 1);
        EXPECT_EQ(gone.err.toStdString(), "");
    }
}
#endif

}  // namespace
}  // namespace xrv
