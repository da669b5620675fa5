#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "catalogue/paced_run.h"
#include "catalogue/timed_run.h"
#include "cli/online_link.h"

namespace xrv::cli {

enum class Pacing { Ack, Timer };
// --pacing as given, or nullopt after a message on standard error.
std::optional<Pacing> pacingOption(const QCommandLineParser& parser, const QString& command);

// What a run is for decides which reply carries its command out.
enum class RunPurpose { Push, Pull };

struct RunResult {
    QString failure;               // empty when every step sent was carried out
    std::vector<int> unsentSteps;  // steps that sent nothing (their warning was shown)
    int commands = 0;
    int replies = 0;
    long long commandBytes = 0;
    long long replyBytes = 0;
    qint64 elapsedMs = 0;
    bool ok() const { return failure.isEmpty(); }
};

// "--progress": plain progress lines where standard error is no terminal.
void addProgressOption(QCommandLineParser& parser);

// Progress goes to standard error, so that standard output holds only results: step, total
// and item on one redrawn line on a terminal; elsewhere nothing, or with `plainLines` a line
// for each step.
class ProgressBar {
  public:
    explicit ProgressBar(bool plainLines = false);
    void show(int step, int total, const QString& item);
    void finish();

  private:
    bool terminal_;
    bool plainLines_;
    bool drawn_ = false;
};

// "step 5 (SP05)": a step as messages name it, by its item, never by the whole line.
QString stepName(int step, std::string_view command);
// "failed at step 11 (SP11): a reply that no command asked for: 'GO'"
QString failureText(const PacedRun::Failure& failure);

// Drives one bulk run over the session's link to its end. Ack: the reply-paced engine, every
// command answered once before the next goes; no reply within 3 s stops the run. Timer: the
// run's own timer. Under either pacing a reply that does not carry its command out (an error
// or state reply, a read-back reply for another item) fails the run, naming the step.
RunResult driveRun(OnlineSession& online, TimedRun& run, RunPurpose purpose, Pacing pacing,
                   ProgressBar& progress);

// "212 commands (4567 bytes), 212 replies (890 bytes), 1.23 s"
QString describe(const RunResult& result);

}  // namespace xrv::cli
