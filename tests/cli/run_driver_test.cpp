// xrvctl's run driver under the runs' own timer, over loopback TCP to the virtual switcher.
#include <gtest/gtest.h>

#include "catalogue/timed_run.h"
#include "cli/online_run.h"
#include "core/edition.h"
#include "tests/support/sim_process.h"

namespace xrv {
namespace {

using testing::SimProcess;

// Three steps, each sending `line`.
cli::RunResult driveThree(const QStringList& simArgs, const std::string& line, cli::Pacing pacing) {
    SimProcess sim(QStringList{"--listen", "127.0.0.1:0"} + simArgs);
    EXPECT_TRUE(sim.ready());
    cli::OnlineSession online(kXrvsetEdition);
    cli::LinkTarget target;
    target.host = "127.0.0.1";
    target.port = QString::number(sim.tcpPort());
    QString error;
    EXPECT_TRUE(online.open(target, error)) << error.toStdString();
    SetAllRun run(online.session(), {.intervalMs = 20,
                                     .count = [] { return 3; },
                                     .item = [&line](int) { return Encoded::of(line); },
                                     .itemName = [](int n) { return std::to_string(n); }});
    cli::ProgressBar progress;
    return cli::driveRun(online, run, cli::RunPurpose::Push, pacing, progress);
}

cli::RunResult driveThreeLocks(const QStringList& simArgs) {
    return driveThree(simArgs, "POON\r\n", cli::Pacing::Timer);
}

TEST(RunDriverTimerPacing, EveryCommandAnsweredIsASuccess) {
    const cli::RunResult result = driveThreeLocks({});
    EXPECT_TRUE(result.ok()) << result.failure.toStdString();
    EXPECT_EQ(result.commands, 3);
    EXPECT_EQ(result.replies, 3);
}

// The run ends with its last step, so it cannot stop at that step's error reply; the result
// must still say that a command was not carried out.
TEST(RunDriverTimerPacing, AnErrorReplyToTheLastStepIsAFailure) {
    const cli::RunResult result = driveThreeLocks({"--error-at", "3=E3"});
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.commands, 3);
    EXPECT_EQ(result.failure, "failed at step 3 (POON): answered 'E3' (command error)");
}

// A step whose line the send path does not let out leaves the run incomplete, whatever the
// pacing: the run fails there, saying why.
TEST(RunDriver, AStepWhoseCommandDoesNotGoOutFailsTheRun) {
    const std::string tooLong = std::string(kXrvsetEdition.framedLineBufferSize, 'A') + "\r\n";
    for (const cli::Pacing pacing : {cli::Pacing::Ack, cli::Pacing::Timer}) {
        const cli::RunResult result = driveThree({}, tooLong, pacing);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.commands, 0);
        EXPECT_TRUE(result.failure.startsWith("failed at step 1 (AAAA")) << result.failure.toStdString();
        EXPECT_TRUE(result.failure.endsWith(
            ": the command was not sent: it is longer than the program's line buffer"))
            << result.failure.toStdString();
    }
}

}  // namespace
}  // namespace xrv
