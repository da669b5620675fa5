#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/edition.h"
#include "core/line_assembler.h"
#include "core/link_port.h"
#include "core/notifier.h"
#include "core/settings_image.h"
#include "core/traffic_observer.h"
#include "core/working_values.h"

namespace xrv {

struct Session;

// One row of the read-back routing table: a reply that begins with `prefix` goes to `parse`
// when `whole` finds it whole (without its line end, for the model's inputs): every field there
// and in its form. The table is ordered; the first matching row wins (so "ADT"
// stands before "AD"). `item` names the item as the operator sees it; with `numbered`, the
// reply's two digits after the prefix complete the name ("シーケンス・パターン" + "05").
struct ReplyRoute {
    std::string_view prefix;
    void (*parse)(Session& session, std::string_view line);
    bool (*whole)(std::string_view body, int inputs);
    MessageTemplate item;
    bool numbered = false;
};

// How a complete reply line was classified, for observers such as the command-line runner.
// Damaged: a read-back reply that is not whole (cut short, bytes lost, a field out of its
// form); nothing of it was taken.
enum class ReplyKind {
    Go,
    Error,
    ModeDifference,
    Menu,
    Alarm,
    ReadBack,
    Damaged,
    Unawaited,  // a read-back reply for another item than a paced run awaits; not taken
    OutputSources,
    OutputStatus,
    Other
};

// A reply that carries a read request's own answer (whole or damaged, or the live status).
constexpr bool isReadBackReply(ReplyKind kind) {
    return kind == ReplyKind::ReadBack || kind == ReplyKind::Damaged ||
           kind == ReplyKind::OutputSources || kind == ReplyKind::OutputStatus;
}
// The switcher's mode, menu or alarm state instead of carrying the command out.
constexpr bool isStateReply(ReplyKind kind) {
    return kind == ReplyKind::ModeDifference || kind == ReplyKind::Menu ||
           kind == ReplyKind::Alarm;
}
// A reply that can answer any command: refusing it, or telling the state that stopped it.
constexpr bool isStateOrError(ReplyKind kind) {
    return kind == ReplyKind::Error || isStateReply(kind);
}

struct ReplyOutcome {
    ReplyKind kind = ReplyKind::Other;
    int errorCode = -1;          // 0..3 for E0..E3
    std::string_view prefix;     // the routing prefix for ReadBack, "OS"/"OCD" for status lines
    std::string_view line;       // the line as handled (slave prefix removed)
};

// A sign that the switcher is gone: the box the link or the send path would show, and whether
// a command was left waiting for its answer.
struct LinkFailure {
    BoxStyle style;
    Message text;
    bool commandUnanswered = false;
};

// The lines a run sent and the answers that came for them, in order: the send path counts
// the lines the link took, the reply handler keeps each answer (a line that answers nothing
// is none).
struct RunAnswers {
    struct Answer {
        ReplyKind kind;
        std::string line;
    };
    int sent = 0;
    std::vector<Answer> answers;
};

// Everything one program run (or one test) works on. Nothing here is global.
struct Session {
    SettingsImage& image;
    WorkingValues& work;
    const Edition& edition;
    Notifier& notifier;
    LinkPort& link;
    std::span<const ReplyRoute> routes{};  // table P, handed in by the catalogue

    // TCP reply assembly state (the serial link assembles its own lines).
    LineAssembler tcpLines{static_cast<std::size_t>(edition.tcpLineBufferSize)};

    // While a run or the status monitor is under way, it reports the first sign that the
    // switcher is gone itself (one box, not one per step); later signs are dropped.
    bool holdLinkFailures = false;
    std::optional<LinkFailure> linkFailure;
    // Told when such a sign is held, so that a run waiting on no timer of its own ends at once.
    std::function<void()> onLinkFailure;
    // A run paced by its replies tells the reply that stopped it itself, with its step: while
    // set, the first box a reply raises is kept here instead of shown.
    bool holdReplyBoxes = false;
    std::optional<LinkFailure> heldReplyBox;
    // While a run at the fixed pace is under way, the box of a reply that refuses one of its
    // commands (an error reply, a damaged read-back reply) waits for the run to stop, which
    // shows it with the step and item the reply answered: answers pair with the run's lines in
    // order, and this one is number `answer` (from 0) of `runAnswers`.
    struct HeldRefusal {
        BoxStyle style;
        Message text;
        int answer = 0;
    };
    bool holdRefusals = false;
    std::optional<HeldRefusal> heldRefusal;
    // RS-485: lines that were not ours since the last line sent, for the box of a missing answer.
    struct StrayReplies {
        bool unaddressed = false;
        int otherAddress = -1;  // the last other slave address heard
    };
    StrayReplies strayReplies;
    // The last command went out from a run: its answer raises no completion box, even when it
    // arrives after the run has ended.
    bool lastLineFromRun = false;
    // The serial device vanished (its failure, as told): nothing starts on it until it is
    // opened again.
    std::optional<Message> serialLost;
    // A TCP connect is under way; it counts as connected wherever a connection is refused.
    bool tcpConnecting = false;
    // The program ticks the reply watchdog, which tells an unanswered command in time.
    bool replyWatchdogRuns = false;

    // XRVNET: where an awaited answer goes; unset, it is handled at once.
    std::function<void(std::string bytes)> postAnswer;
    // XRVNET's answer wait is handing over the answer of the command just sent.
    bool handlingAnswer = false;
    // Told of every complete reply line after it was handled.
    std::function<void(const ReplyOutcome&)> onReply;
    // A run paced by its replies is under way: XRVNET's sends do not wait for their answer, the
    // links hand every reply to the handlers as it arrives, and the run hears of each line sent.
    bool pacedByReplies = false;
    std::function<void(std::string_view line)> onLineSent;
    // Set by such a run: the read-back request whose answer it awaits (empty: none). A
    // read-back reply that does not answer it is not taken, so a stray or shifted reply of
    // another item never writes the image.
    std::optional<std::string> awaitedRequest;
    // Kept while a run is under way.
    std::optional<RunAnswers> runAnswers;
    // The traffic log, while one listens.
    TrafficObserver* traffic = nullptr;

    Session(SettingsImage& i, WorkingValues& w, const Edition& e, Notifier& n, LinkPort& l)
        : image(i), work(w), edition(e), notifier(n), link(l) {}

    int inputs() const { return inputCount(image); }
};

}  // namespace xrv
