#include "cli/online_run.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "catalogue/paced_run.h"
#include "cli/cli_support.h"
#include "core/reply_handler.h"
#include "platform/terminal.h"

namespace xrv::cli {

namespace {

constexpr int kBarWidth = 30;

// "SP05", "RCTI", "OPFR", "PN": the mnemonic and its number, enough to name a step.
QString itemOf(std::string_view command) {
    return QString::fromStdString(commandItem(command));
}

// Why the reply does not carry out the command of this run's step; nullopt when it does.
std::optional<QString> refusal(const Session& session, RunPurpose purpose, std::string_view command,
                               const HandledReply& reply) {
    const QString answered = "answered " + shownReply(reply);
    if (purpose == RunPurpose::Push) {
        if (reply.kind == ReplyKind::Go) return std::nullopt;
        return answered;
    }
    if (refuses(reply)) return answered;
    if (!answersRequest(session, command, reply.line)) return answered + ", not a reply to it";
    if (reply.kind == ReplyKind::Damaged) return answered + kDamagedReplyText;
    return std::nullopt;
}

RunResult finishResult(OnlineSession& online, std::size_t repliesAtStart, int commandsAtStart,
                       long long bytesAtStart, long long replyBytesAtStart,
                       const QElapsedTimer& clock) {
    RunResult r;
    r.commands = online.counter().commands() - commandsAtStart;
    r.replies = static_cast<int>(online.replies().size() - repliesAtStart);
    r.commandBytes = online.counter().bytes() - bytesAtStart;
    r.replyBytes = online.replyBytes() - replyBytesAtStart;
    r.elapsedMs = clock.elapsed();
    return r;
}

}  // namespace

QString stepName(int step, std::string_view command) {
    return QString("step %1 (%2)").arg(step).arg(itemOf(command));
}

QString failureText(const PacedRun::Failure& f) {
    using Cause = PacedRun::Cause;
    const QString where = "failed at " + stepName(f.step, f.command);
    const HandledReply reply{f.replyKind, f.errorCode, {}, f.reply};
    const QString answered = "answered " + shownReply(reply);
    switch (f.cause) {
        case Cause::NotReady:
            return "the link is not ready";
        case Cause::NotSent:
            return where + ": the command was not sent";
        case Cause::Refused:
            return where + ": " + answered;
        case Cause::NotAnswer:
            return where + ": " + answered + ", not a reply to it";
        case Cause::Unasked:
            return where + ": a reply that no command asked for: " + shownReply(reply);
        case Cause::Damaged:
            return where + ": " + answered + kDamagedReplyText;
        case Cause::Silent:
            return where + ": no reply within 3 s";
        case Cause::Abandoned:
            return where + ": " + QString::fromStdString(f.detail.japanese());
        case Cause::Withheld:
            return where + ": not sent: " + QString::fromStdString(f.detail.japanese());
    }
    return {};
}

std::optional<Pacing> pacingOption(const QCommandLineParser& parser, const QString& command) {
    const QString text = parser.value("pacing");
    if (text == "ack") return Pacing::Ack;
    if (text == "timer") return Pacing::Timer;
    err() << command << ": --pacing takes ack or timer\n";
    return std::nullopt;
}

void addProgressOption(QCommandLineParser& parser) {
    parser.addOption({"progress",
                      "Where standard error is no terminal, print each step there as a plain "
                      "line ('step 5/180 SP05'). On a terminal a progress bar is drawn there "
                      "anyway; otherwise nothing is."});
}

ProgressBar::ProgressBar(bool plainLines)
    : terminal_(platform::isTerminal(stderr)), plainLines_(plainLines) {}

void ProgressBar::show(int step, int total, const QString& item) {
    if (!terminal_) {
        if (!plainLines_) return;
        err() << "step " << step << "/" << total << " " << item << "\n";
        err().flush();
        return;
    }
    const int filled = total > 0 ? step * kBarWidth / total : 0;
    err() << "\r[" << QString(filled, '#') << QString(kBarWidth - filled, '-') << "] " << step
          << "/" << total << " " << item.leftJustified(8);
    err().flush();
    drawn_ = true;
}

void ProgressBar::finish() {
    if (drawn_) err() << "\n";
    err().flush();
    drawn_ = false;
}

namespace {

// One command of a run: the step that sent it and the line as its encoder built it.
struct SentCommand {
    int step;
    std::string command;
};

// Pairs each reply of a run with the command it answers, in order: the switcher answers every
// line with one line, so the k-th reply answers the k-th command.
class ReplyCheck {
  public:
    ReplyCheck(OnlineSession& online, RunPurpose purpose)
        : online_(online), purpose_(purpose), firstReply_(online.replies().size()) {}

    void sent(int step, std::string command) { sent_.push_back({step, std::move(command)}); }
    const std::vector<SentCommand>& commands() const { return sent_; }
    std::size_t answered() const { return online_.replies().size() - firstReply_; }

    // Why the run fails by the replies so far: one that does not carry out its command, or
    // one that no command asked for; nullopt while every reply is its command's answer.
    std::optional<QString> failure() {
        const std::vector<HandledReply>& replies = online_.replies();
        for (; firstReply_ + checked_ < replies.size(); ++checked_) {
            const HandledReply& reply = replies[firstReply_ + checked_];
            if (checked_ >= sent_.size()) {
                const SentCommand& last = sent_.back();
                return "failed at " + stepName(last.step, last.command) +
                       ": a reply that no command asked for: " + shownReply(reply);
            }
            const SentCommand& c = sent_[checked_];
            if (auto why = refusal(online_.session(), purpose_, c.command, reply)) {
                return "failed at " + stepName(c.step, c.command) + ": " + *why;
            }
        }
        return std::nullopt;
    }

  private:
    OnlineSession& online_;
    RunPurpose purpose_;
    std::size_t firstReply_;
    std::size_t checked_ = 0;
    std::vector<SentCommand> sent_;
};

// The reply-paced engine on the event loop: each wait ends on a reply (once the receive that
// brought it has been handled), the link's loss, or the engine's deadline.
RunResult drivePaced(OnlineSession& online, TimedRun& run, ProgressBar& progress) {
    const std::size_t repliesAtStart = online.replies().size();
    const int commandsAtStart = online.counter().commands();
    const long long bytesAtStart = online.counter().bytes();
    const long long replyBytesAtStart = online.replyBytes();
    QElapsedTimer clock;
    clock.start();
    using Clock = PacedRun::Clock;
    Session& session = online.session();
    PacedRun paced(session, run);
    session.pacedByReplies = true;  // XRVNET's sends do not wait: the engine does
    session.onLineSent = [&](std::string_view line) {
        paced.commandSent(line, Clock::now());
        progress.show(run.lastStep(), run.stepCount(), itemOf(line));
    };
    online.onReply = [&paced](const ReplyOutcome& reply) { paced.replyHandled(reply); };
    online.takeNotSentReason();  // one of an earlier command
    paced.start();
    while (!paced.finished()) {
        if (!online.lost().isEmpty()) {
            paced.abandon(online.lost().toStdString());
            break;
        }
        const auto due = paced.deadline();
        const auto left = due ? std::chrono::ceil<std::chrono::milliseconds>(*due - Clock::now())
                              : std::chrono::milliseconds{0};
        online.waitForReply(online.replies().size(),
                            static_cast<int>(std::max<long long>(0, left.count())));
        paced.receiveHandled(Clock::now());
        paced.timePassed(Clock::now());
    }
    session.pacedByReplies = false;
    session.onLineSent = {};
    online.onReply = {};
    progress.finish();
    RunResult r = finishResult(online, repliesAtStart, commandsAtStart, bytesAtStart,
                               replyBytesAtStart, clock);
    r.unsentSteps = paced.unsentSteps();
    if (paced.state() == PacedRun::State::Failed) {
        r.failure = failureText(paced.failure());
        if (paced.failure().cause == PacedRun::Cause::NotSent) {
            const QString why = online.lost().isEmpty() ? online.takeNotSentReason() : online.lost();
            if (!why.isEmpty()) r.failure += ": " + why;
        }
    }
    return r;
}

}  // namespace

RunResult driveRun(OnlineSession& online, TimedRun& run, RunPurpose purpose, Pacing pacing,
                   ProgressBar& progress) {
    if (pacing == Pacing::Ack) return drivePaced(online, run, progress);
    const std::size_t repliesAtStart = online.replies().size();
    const int commandsAtStart = online.counter().commands();
    const long long bytesAtStart = online.counter().bytes();
    const long long replyBytesAtStart = online.replyBytes();
    QElapsedTimer clock;
    clock.start();
    ReplyCheck check(online, purpose);
    std::vector<int> unsent;
    auto result = [&] {
        RunResult r = finishResult(online, repliesAtStart, commandsAtStart, bytesAtStart,
                                   replyBytesAtStart, clock);
        r.unsentSteps = unsent;
        return r;
    };
    auto failed = [&](const QString& why) {
        run.stop();
        progress.finish();
        RunResult r = result();
        r.failure = why;
        return r;
    };
    // Set when a step's command was built but did not go out: the run cannot be complete.
    QString notSent;
    // One tick of the run; true when it sent a command. A step whose encoder refused it is
    // kept, so that the command can tell the run did not send everything.
    auto tick = [&] {
        const int commands = online.counter().commands();
        const int stepBefore = run.lastStep();
        online.takeNotSentReason();  // one of an earlier command
        run.tick();
        const int total = run.stepCount();
        if (online.counter().commands() != commands) {
            check.sent(run.lastStep(), online.lastCommand());
            progress.show(run.lastStep(), total, itemOf(check.commands().back().command));
            return true;
        }
        if (run.lastStep() == stepBefore) return false;
        if (const std::optional<std::string>& line = run.lastLine()) {
            const QString why = online.takeNotSentReason();
            notSent = "failed at " + stepName(run.lastStep(), *line) + ": the command was not sent" +
                      (why.isEmpty() ? QString() : ": " + why);
            return false;
        }
        unsent.push_back(run.lastStep());
        progress.show(run.lastStep(), total, "not sent");
        return false;
    };
    if (!run.start()) return failed("the link is not ready");
    auto lastStepName = [&] {
        const SentCommand& c = check.commands().back();
        return "failed at " + stepName(c.step, c.command);
    };

    // The run's own timer. Each reply is checked as it comes, against the command it answers;
    // the first that does not carry its command out ends the run at the next tick, as an error
    // reply ends the programs' runs.
    QString failure;
    QEventLoop loop;
    QTimer timer;
    QElapsedTimer sinceLastCommand;
    sinceLastCommand.start();
    auto stopAt = [&](const QString& why) {
        failure = why;
        run.stop();
        loop.quit();
    };
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        if (auto why = check.failure()) return stopAt(*why);
        const bool sent = tick();
        if (!notSent.isEmpty()) return stopAt(notSent);
        if (sent) {
            sinceLastCommand.restart();
            // XRVNET's answer wait is over when the send returns: no answer now is none at all.
            if (online.sendWaitsForAnswer() && online.lost().isEmpty() &&
                check.answered() < check.commands().size()) {
                return stopAt(lastStepName() + ": no reply within 3 s");
            }
            if (auto why = check.failure()) return stopAt(*why);
        }
        if (!run.running() || !online.lost().isEmpty()) loop.quit();
    });
    timer.start(run.intervalMs());
    loop.exec();
    timer.stop();
    const bool finished = run.lastStep() >= run.stepCount();
    while (failure.isEmpty() && online.lost().isEmpty() &&
           check.answered() < check.commands().size() &&
           sinceLastCommand.elapsed() < kReplyBoundMs) {
        online.waitForReply(online.replies().size(),
                            static_cast<int>(kReplyBoundMs - sinceLastCommand.elapsed()));
    }
    progress.finish();
    RunResult r = result();
    if (!online.lost().isEmpty()) {
        r.failure = online.lost();
        if (!check.commands().empty()) {
            const std::size_t k = std::min(check.answered(), check.commands().size() - 1);
            const SentCommand& c = check.commands()[k];
            r.failure = "failed at " + stepName(c.step, c.command) + ": " + r.failure;
        }
    } else if (!failure.isEmpty()) {
        r.failure = failure;
    } else if (auto why = check.failure()) {
        r.failure = *why;
    } else if (check.answered() < check.commands().size()) {
        const SentCommand& first = check.commands()[check.answered()];
        r.failure = QString("failed at %1: no reply, nor to later steps (%2 of %3 answered 3 s "
                            "after the last)")
                        .arg(stepName(first.step, first.command))
                        .arg(check.answered())
                        .arg(check.commands().size());
    } else if (!finished) {
        r.failure = QString("the run stopped after step %1").arg(run.lastStep());
    }
    return r;
}

QString describe(const RunResult& r) {
    return QString("%1 commands (%2 bytes), %3 replies (%4 bytes), %5 s")
        .arg(r.commands)
        .arg(r.commandBytes)
        .arg(r.replies)
        .arg(r.replyBytes)
        .arg(static_cast<double>(r.elapsedMs) / 1000.0, 0, 'f', 3);
}

}  // namespace xrv::cli
