// xrvctl's run driver under the runs' own timer, over loopback TCP to the virtual switcher.
#include <gtest/gtest.h>

#include "catalogue/timed_run.h"
#include "cli/online_run.h"
#include "core/edition.h"
#include "tests/support/sim_process.h"

namespace xrv {
namespace {

using testing::SimProcess;

cli::RunResult driveThreeLocks(const QStringList& simArgs) {
    SimProcess sim(QStringList{"--listen", "127.0.0.1:0"} + simArgs);
    EXPECT_TRUE(sim.ready());
    cli::OnlineSession online(kXrvsetEdition);
    cli::LinkSpec target;
    target.host = "127.0.0.1";
    target.port = QString::number(sim.tcpPort());
    QString error;
    EXPECT_TRUE(online.open(target, error)) << error.toStdString();
    SetAllRun run(online.session(), {.intervalMs = 20,
                                     .count = [] { return 3; },
                                     .item = [](int) { return Encoded::of("POON\r\n"); },
                                     .itemName = [](int n) { return std::to_string(n); }});
    cli::ProgressBar progress;
    return cli::driveRun(online, run, cli::RunPurpose::Push, cli::Pacing::Timer, progress);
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
    EXPECT_EQ(result.failure, "step 3 (POON) answered 'E3'");
}

}  // namespace
}  // namespace xrv
