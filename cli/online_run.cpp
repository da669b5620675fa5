#include "cli/online_run.h"

#include <unistd.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "cli/cli_support.h"
#include "core/output_status.h"
#include "core/settings_file_layout.h"

namespace xrv::cli {

namespace {

constexpr int kBarWidth = 30;
constexpr int kPoison = -7;  // no parser writes a negative value

QString lineText(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    return QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
}

// "SP05", "RCTI", "OPFR": the mnemonic and its number, enough to name a step.
QString itemOf(std::string_view command) {
    std::size_t n = 0;
    while (n < command.size() && command[n] >= 'A' && command[n] <= 'Z') ++n;
    std::size_t digits = 0;
    while (n + digits < command.size() && digits < 2 && command[n + digits] >= '0' &&
           command[n + digits] <= '9') {
        ++digits;
    }
    return lineText(command.substr(0, n + digits));
}

// The reply a read-back command asks for begins with its mnemonic without the "R".
std::string_view askedPrefix(std::string_view command) {
    std::size_t n = 1;
    while (n < command.size() && command[n] >= 'A' && command[n] <= 'Z') ++n;
    return command.substr(1, n - 1);
}

std::string_view askedNumber(std::string_view command) {
    const std::size_t at = askedPrefix(command).size() + 1;
    if (command.size() >= at + 2 && command[at] >= '0' && command[at] <= '9') {
        return command.substr(at, 2);
    }
    return {};
}

struct PoisonVisitor {
    void number(std::int32_t& v, int, int, const file_layout::FieldLabel&) { v = kPoison; }
    void title(SjisString& t, const file_layout::FieldLabel&) { t.bytes = "\x01"; }
    void password(std::string& p, const file_layout::FieldLabel&) { p = "\x01"; }
};

class NoLink : public LinkPort {
  public:
    void writeSerial(std::string_view) override {}
    bool sendTcp(std::string_view) override { return false; }
    AnswerWait awaitAnswer(int) override { return {}; }
};

class SilentNotifier : public Notifier {
  public:
    void show(const BoxStyle&, std::string_view) override {}
    bool ask(std::string_view, std::string_view) override { return false; }
};

// Whether the parser of a read-back reply takes it: it must write something into an image in
// which every value is one that no parser ever writes.
bool parserTakes(const Session& live, const HandledReply& reply) {
    SettingsImage image;
    file_layout::visitFields(image, PoisonVisitor{});
    image.model = live.image.model;
    WorkingValues work;
    work.currentPattern = kPoison;
    work.outputStatus.fill(kPoison);
    const SettingsImage imageBefore = image;
    const WorkingValues workBefore = work;
    SilentNotifier notifier;
    NoLink link;
    Session scratch(image, work, live.edition, notifier, link);
    if (reply.kind == ReplyKind::OutputStatus) {
        ParseOutputStatus(scratch, reply.line);
    } else {
        for (const ReplyRoute& route : live.routes) {
            if (route.prefix == reply.prefix) {
                route.parse(scratch, reply.line);
                break;
            }
        }
    }
    return !(image == imageBefore) || work.currentPattern != workBefore.currentPattern ||
           work.outputStatus != workBefore.outputStatus;
}

// Why the reply does not carry out the command of this run's step; nullopt when it does.
std::optional<QString> refusal(const Session& session, RunPurpose purpose, std::string_view command,
                               const HandledReply& reply) {
    const QString answered = "answered '" + lineText(reply.line) + "'";
    if (purpose == RunPurpose::Push) {
        if (reply.kind == ReplyKind::Go) return std::nullopt;
        return answered;
    }
    const std::string_view prefix = askedPrefix(command);
    const bool rightKind = reply.kind == ReplyKind::ReadBack ||
                           (reply.kind == ReplyKind::OutputStatus && prefix == "OCD");
    if (!rightKind || reply.prefix != prefix) return answered + ", not a reply to it";
    const std::string_view number = askedNumber(command);
    if (!number.empty() && std::string_view(reply.line).substr(prefix.size(), 2) != number) {
        return answered + ", the reply for another number";
    }
    if (!parserTakes(session, reply)) return answered + ", which its parser does not take";
    return std::nullopt;
}

QString stepName(int step, std::string_view command) {
    return QString("step %1 (%2)").arg(step).arg(lineText(command));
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

std::optional<Pacing> pacingOption(const QCommandLineParser& parser, const QString& command) {
    const QString text = parser.value("pacing");
    if (text == "ack") return Pacing::Ack;
    if (text == "timer") return Pacing::Timer;
    err() << command << ": --pacing takes ack or timer\n";
    return std::nullopt;
}

ProgressBar::ProgressBar() : terminal_(::isatty(STDOUT_FILENO) == 1) {}

void ProgressBar::show(int step, int total, const QString& item) {
    if (!terminal_) {
        out() << "step " << step << "/" << total << " " << item << "\n";
        out().flush();
        return;
    }
    const int filled = total > 0 ? step * kBarWidth / total : 0;
    out() << "\r[" << QString(filled, '#') << QString(kBarWidth - filled, '-') << "] " << step
          << "/" << total << " " << item.leftJustified(8);
    out().flush();
    drawn_ = true;
}

void ProgressBar::finish() {
    if (drawn_) out() << "\n";
    out().flush();
    drawn_ = false;
}

RunResult driveRun(OnlineSession& online, TimedRun& run, RunPurpose purpose, Pacing pacing,
                   ProgressBar& progress) {
    Session& session = online.session();
    const std::size_t repliesAtStart = online.replies().size();
    const int commandsAtStart = online.counter().commands();
    const long long bytesAtStart = online.counter().bytes();
    const long long replyBytesAtStart = online.replyBytes();
    QElapsedTimer clock;
    clock.start();
    auto result = [&] {
        return finishResult(online, repliesAtStart, commandsAtStart, bytesAtStart,
                            replyBytesAtStart, clock);
    };
    auto failed = [&](const QString& why) {
        run.stop();
        progress.finish();
        RunResult r = result();
        r.failure = why;
        return r;
    };

    if (!run.start()) return failed("the link is not ready");
    const int total = run.stepCount();

    if (pacing == Pacing::Ack) {
        while (run.running()) {
            const int sent = online.counter().commands();
            const std::size_t seen = online.replies().size();
            run.tick();
            if (online.counter().commands() == sent) {
                if (run.lastStep() > 0 && run.running()) {
                    progress.show(run.lastStep(), total, "skipped");
                }
                continue;  // a refused step (its warning was shown) or the closing tick
            }
            const std::string command = online.lastCommand();
            const int step = run.lastStep();
            progress.show(step, total, itemOf(command));
            const int bound = online.sendWaitsForAnswer() ? 0 : kReplyBoundMs;
            if (!online.waitForReply(seen, bound)) {
                if (!online.lost().isEmpty())
                    return failed(stepName(step, command) + ": " + online.lost());
                return failed(stepName(step, command) + ": no reply within 3 s");
            }
            if (auto why = refusal(session, purpose, command, online.replies()[seen])) {
                return failed(stepName(step, command) + " " + *why);
            }
            if (!online.lost().isEmpty()) return failed(online.lost());
        }
        progress.finish();
        RunResult r = result();
        r.ok = true;
        return r;
    }

    // The run's own timer; replies are only counted.
    QEventLoop loop;
    QTimer timer;
    QElapsedTimer sinceLastCommand;
    sinceLastCommand.start();
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        const int sent = online.counter().commands();
        run.tick();
        if (online.counter().commands() != sent) {
            sinceLastCommand.restart();
            progress.show(run.lastStep(), total, itemOf(online.lastCommand()));
        }
        if (!run.running() || !online.lost().isEmpty()) loop.quit();
    });
    timer.start(run.intervalMs());
    loop.exec();
    timer.stop();
    const bool finished = run.lastStep() >= run.stepCount();
    while (online.lost().isEmpty() && result().replies < result().commands &&
           sinceLastCommand.elapsed() < kReplyBoundMs) {
        online.waitForReply(online.replies().size(),
                            static_cast<int>(kReplyBoundMs - sinceLastCommand.elapsed()));
    }
    progress.finish();
    RunResult r = result();
    if (!online.lost().isEmpty()) {
        r.failure = online.lost();
    } else if (!finished) {
        r.failure = QString("the run stopped at an error reply after step %1").arg(run.lastStep());
    } else if (r.replies < r.commands) {
        r.failure = QString("%1 of %2 commands were answered 3 s after the last one")
                        .arg(r.replies)
                        .arg(r.commands);
    } else if (const auto errors = std::count_if(
                   online.replies().begin() + static_cast<std::ptrdiff_t>(repliesAtStart),
                   online.replies().end(),
                   [](const HandledReply& reply) { return reply.kind == ReplyKind::Error; });
               errors > 0) {
        // An error reply that the run did not stop at (the last step's, or one followed by
        // another reply before the next tick) still means a command was not carried out.
        r.failure = QString("%1 of %2 commands got an error reply").arg(errors).arg(r.commands);
    }
    r.ok = r.failure.isEmpty();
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
