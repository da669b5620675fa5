#include "core/reply_handler.h"

#include <span>
#include <string>

#include "core/output_status.h"
#include "core/send_path.h"
#include "core/wire_fields.h"
#include "core/text_mark.h"

namespace xrv {

namespace {

enum class Test {
    Equals,    // the whole line, line end included
    Begins,    // the first characters, as many as the text has
    ReadBack,  // the routing table handed in by the catalogue
};

enum class Action {
    Completion,    // the box, when no run is under way
    CopyStatus,    // keep the line for the status monitor
    OutputStatus,  // the output status parser
    Box,           // a state report
    ErrorReply,    // sets replyErrorFlag, then the box
};

struct Row {
    Test test;
    std::string_view text;
    Action action;
    ReplyKind kind;
    const BoxStyle* box = nullptr;
    std::string_view boxText{};
    int errorCode = -1;
};

// The read-back routes; `box` is the style of the box for a damaged reply.
constexpr Row routed(const BoxStyle& damagedBox) {
    return {Test::ReadBack, {}, Action::Box, ReplyKind::ReadBack, &damagedBox};
}

// XRVSET serial.
constexpr Row kTableS[] = {
    {Test::Equals, "GO\r\n", Action::Completion, ReplyKind::Go, &boxes::kSerialCompletion,
     "Success"},
    {Test::Begins, "OS", Action::CopyStatus, ReplyKind::OutputSources},
    {Test::Begins, "OCD", Action::OutputStatus, ReplyKind::OutputStatus},
    {Test::Equals, "GN\r\n", Action::Box, ReplyKind::ModeDifference, &boxes::kReplyError,
     "Mode Difference"},
    {Test::Equals, "MENU\r\n", Action::Box, ReplyKind::Menu, &boxes::kReplyError, "Menu Display"},
    {Test::Equals, "ALARM\r\n", Action::Box, ReplyKind::Alarm, &boxes::kReplyError, "ALARM"},
    routed(boxes::kError),
    {Test::Equals, "E0\r\n", Action::ErrorReply, ReplyKind::Error, &boxes::kReplyError,
     "Framing Error", 0},
    {Test::Equals, "E1\r\n", Action::ErrorReply, ReplyKind::Error, &boxes::kReplyError,
     "Parity Error", 1},
    {Test::Equals, "E2\r\n", Action::ErrorReply, ReplyKind::Error, &boxes::kReplyError,
     "Over Run Error", 2},
    {Test::Equals, "E3\r\n", Action::ErrorReply, ReplyKind::Error, &boxes::kReplyError,
     "Command Error", 3},
};

// XRVSET TCP.
constexpr Row kTableTSet[] = {
    {Test::Begins, "GO\r\n", Action::Completion, ReplyKind::Go, &boxes::kSuccess, XRV_TEXT("Messages", "Socket ＯＫ")},
    routed(boxes::kError),
    {Test::Begins, "OS", Action::CopyStatus, ReplyKind::OutputSources},
    {Test::Begins, "OCD", Action::OutputStatus, ReplyKind::OutputStatus},
    {Test::Begins, "GN", Action::Box, ReplyKind::ModeDifference, &boxes::kError,
     "Socket mode difference"},
    {Test::Begins, "MENU", Action::Box, ReplyKind::Menu, &boxes::kError, "Socket Menu Display"},
    {Test::Begins, "ALARM", Action::Box, ReplyKind::Alarm, &boxes::kError, "Socket ALARM"},
    {Test::Begins, "E0", Action::ErrorReply, ReplyKind::Error, &boxes::kError, "Socket Framing", 0},
    {Test::Begins, "E1", Action::ErrorReply, ReplyKind::Error, &boxes::kError, "Socket Framing", 1},
    {Test::Begins, "E2", Action::ErrorReply, ReplyKind::Error, &boxes::kError, "Socket Over run",
     2},
    {Test::Begins, "E3", Action::ErrorReply, ReplyKind::Error, &boxes::kError, "Socket Command", 3},
};

// XRVNET TCP.
constexpr Row kTableTNet[] = {
    {Test::Begins, "GO", Action::Completion, ReplyKind::Go, &boxes::kNetNotice, XRV_TEXT("Messages", "Socket ＯＫ")},
    routed(boxes::kNetError),
    {Test::Begins, "OS", Action::CopyStatus, ReplyKind::OutputSources},
    {Test::Begins, "OCD", Action::OutputStatus, ReplyKind::OutputStatus},
    {Test::Begins, "GN", Action::Box, ReplyKind::ModeDifference, &boxes::kNetNotice,
     "Socket mode difference"},
    {Test::Begins, "MENU", Action::Box, ReplyKind::Menu, &boxes::kNetError, "Socket Menu Display"},
    {Test::Begins, "ALARM", Action::Box, ReplyKind::Alarm, &boxes::kNetError, "Socket ALARM"},
    {Test::Begins, "E0", Action::ErrorReply, ReplyKind::Error, &boxes::kNetError, "Socket Framing",
     0},
    {Test::Begins, "E1", Action::ErrorReply, ReplyKind::Error, &boxes::kNetError, "Socket Framing",
     1},
    {Test::Begins, "E2", Action::ErrorReply, ReplyKind::Error, &boxes::kNetError, "Socket Over run",
     2},
    {Test::Begins, "E3", Action::ErrorReply, ReplyKind::Error, &boxes::kNetError, "Socket Command",
     3},
};

// XRVNET serial: the order of the TCP table with texts of its own.
constexpr Row kTableN[] = {
    {Test::Equals, "GO\r\n", Action::Completion, ReplyKind::Go, &boxes::kNetNotice, XRV_TEXT("Messages", "ＯＫ")},
    routed(boxes::kNetError),
    {Test::Begins, "OS", Action::CopyStatus, ReplyKind::OutputSources},
    {Test::Begins, "OCD", Action::OutputStatus, ReplyKind::OutputStatus},
    {Test::Begins, "GN", Action::Box, ReplyKind::ModeDifference, &boxes::kNetNotice,
     "mode difference"},
    {Test::Begins, "MENU", Action::Box, ReplyKind::Menu, &boxes::kNetError, "Menu Display"},
    {Test::Begins, "ALARM", Action::Box, ReplyKind::Alarm, &boxes::kNetError, "ALARM"},
    {Test::Begins, "E0", Action::ErrorReply, ReplyKind::Error, &boxes::kNetError, "Framing", 0},
    {Test::Begins, "E1", Action::ErrorReply, ReplyKind::Error, &boxes::kNetError, "Framing", 1},
    {Test::Begins, "E2", Action::ErrorReply, ReplyKind::Error, &boxes::kNetError, "Over run", 2},
    {Test::Begins, "E3", Action::ErrorReply, ReplyKind::Error, &boxes::kNetError, "Command", 3},
};

constexpr PerEdition<std::span<const Row>> kSerialTables{.xrvset = kTableS, .xrvnet = kTableN};
constexpr PerEdition<std::span<const Row>> kTcpTables{.xrvset = kTableTSet, .xrvnet = kTableTNet};

bool matches(const Row& row, std::string_view line) {
    return row.test == Test::Equals ? line == row.text : beginsWith(line, row.text);
}

void copyStatusLine(Session& s, std::string_view line) {
    // The buffer keeps room for its terminator; the monitor reads only the first 50 characters.
    const std::size_t room = static_cast<std::size_t>(s.edition.statusReplyLineSize) - 1;
    s.work.statusReplyLine.assign(line.substr(0, room));
}

// A peer may send the same reply again and again, so its box is not shown again soon after it
// was dismissed. The answer to the operator's own command, and during a run the reply that
// tells why it stopped, is always shown: a second Set must never go without its outcome.
void showReplyBox(Session& s, const BoxStyle& style, const Message& text) {
    if (s.holdReplyBoxes) {
        if (!s.heldReplyBox) s.heldReplyBox = LinkFailure{style, text, false};
        return;
    }
    const bool answersCommand = s.work.replyPending != 0 || s.handlingAnswer;
    if (s.work.setAllCounter != 0 || s.pacedByReplies || answersCommand) {
        s.notifier.show(style, text);
    } else {
        s.notifier.showFromLink(style, text);
    }
}

// The box of a reply that refuses a command, its item on a second line. A run at the fixed
// pace holds it, and its step line names the item.
void tellRefusal(Session& s, const BoxStyle& style, std::string_view text, const Message& item = {}) {
    if (!s.holdRefusals || s.holdReplyBoxes) {
        showReplyBox(s, style, item.empty() ? Message(text) : Message::joined({text, item}));
        return;
    }
    if (!s.heldRefusal) {
        const std::size_t answer = s.runAnswers ? s.runAnswers->answers.size() : 0;
        s.heldRefusal = Session::HeldRefusal{style, text, static_cast<int>(answer)};
    }
}

void act(Session& s, const Row& row, std::string_view line) {
    switch (row.action) {
        case Action::Completion:
            // A run's replies raise none, the last one's included, which arrives after the run.
            if (s.work.setAllCounter == 0 && !s.lastLineFromRun) {
                showReplyBox(s, *row.box, row.boxText);
            }
            break;
        case Action::CopyStatus:
            copyStatusLine(s, line);
            break;
        case Action::OutputStatus:
            ParseOutputStatus(s, line);
            break;
        case Action::ErrorReply:
            s.work.replyErrorFlag = 1;
            tellRefusal(s, *row.box, row.boxText);
            break;
        case Action::Box:
            showReplyBox(s, *row.box, row.boxText);
            break;
    }
}

const ReplyRoute* routeIn(std::span<const ReplyRoute> routes, std::string_view line) {
    for (const ReplyRoute& route : routes) {
        if (beginsWith(line, route.prefix)) return &route;
    }
    return nullptr;
}

const ReplyRoute* routeOf(const Session& s, std::string_view line) {
    return routeIn(s.routes, line);
}

// "シーケンス・パターン05": the route's item, with the reply's own number where it has one.
Message itemOf(const ReplyRoute& route, std::string_view body) {
    if (route.numbered && twoDigitsAt(body, route.prefix.size())) {
        return numberedItem(route.item, std::string(body.substr(route.prefix.size(), 2)));
    }
    return route.item;
}

// A reply cut short, with bytes lost or with a field out of its form would write wrong values:
// none is taken, and the run under way stops at its next tick.
void refuseDamaged(Session& s, const Row& row, const ReplyRoute& route, std::string_view body) {
    s.work.replyErrorFlag = 1;
    tellRefusal(s, *row.box, kDamagedReplyText, itemOf(route, body));
}

bool answersAwaited(const Session& s, std::string_view line) {
    return beginsWith(*s.awaitedRequest, "R") && answersRequest(s, *s.awaitedRequest, line);
}

// Clears the flag, then the first matching row acts; a line that matches nothing leaves the
// flag clear and shows nothing.
ReplyOutcome classify(Session& s, std::span<const Row> table, std::string_view line) {
    s.work.replyErrorFlag = 0;
    for (const Row& row : table) {
        if (row.test == Test::ReadBack) {
            const ReplyRoute* route = routeOf(s, line);
            if (route == nullptr) continue;
            const std::string_view body = lineBody(line);
            if (s.awaitedRequest && !answersAwaited(s, line)) {
                return {ReplyKind::Unawaited, -1, route->prefix, line};
            }
            if (!route->whole(body, s.inputs())) {
                refuseDamaged(s, row, *route, body);
                return {ReplyKind::Damaged, -1, route->prefix, line};
            }
            route->parse(s, line);
            return {ReplyKind::ReadBack, -1, route->prefix, line};
        }
        if (!matches(row, line)) continue;
        act(s, row, line);
        const std::string_view prefix =
            row.kind == ReplyKind::OutputSources || row.kind == ReplyKind::OutputStatus
                ? row.text
                : std::string_view{};
        return {row.kind, row.errorCode, prefix, line};
    }
    return {ReplyKind::Other, -1, {}, line};
}

void handleOne(Session& s, std::span<const Row> table, std::string_view line) {
    const ReplyOutcome outcome = classify(s, table, line);
    // A line that answers nothing (empty, or a bare RS-485 address) is no answer: the
    // watchdog goes on waiting for one.
    if (outcome.kind != ReplyKind::Other) {
        s.work.replyPending = 0;
        s.work.replyPendingTicks = 0;
        if (s.runAnswers && outcome.kind != ReplyKind::Unawaited) {
            s.runAnswers->answers.push_back({outcome.kind, std::string(line)});
        }
    }
    if (s.onReply) s.onReply(outcome);
}

// RS-485: the reply of another switcher on the line is not ours; it is noted, so that a
// missing answer can say what came instead.
bool takeSlaveAddress(Session& s, std::string_view& line) {
    if (!usesSlaveAddress(s)) return true;
    const std::optional<int> address = twoDigitsAt(line, 0);
    if (!address) {
        s.strayReplies.unaddressed = true;
        return false;
    }
    if (*address != s.work.slaveAddress) {
        s.strayReplies.otherAddress = *address;
        return false;
    }
    line.remove_prefix(2);
    return true;
}

}  // namespace

void handleReplyLine(Session& session, std::string_view line) {
    const std::span<const Row> table = kSerialTables.of(session.edition);
    // The link hands one line; should several arrive together, each is handled on its own.
    while (!line.empty()) {
        const std::size_t end = line.find('\n');
        const std::size_t length = end == std::string_view::npos ? line.size() : end + 1;
        std::string_view one = line.substr(0, length);
        line.remove_prefix(length);
        tellTraffic(session, TrafficDirection::In, one);
        if (takeSlaveAddress(session, one)) handleOne(session, table, one);
    }
}

namespace {

// What a read-back request asks for: "RSP01" asks for "SP" number "01", "RAD" for "AD".
struct Asked {
    std::string_view mnemonic;
    std::string_view number;
};

Asked askedBy(std::string_view request) {
    std::size_t end = 1;
    while (end < request.size() && request[end] >= 'A' && request[end] <= 'Z') ++end;
    std::size_t digits = 0;
    while (digits < 2 && end + digits < request.size() && isDigit(request[end + digits])) ++digits;
    return {request.substr(1, end - 1), request.substr(end, digits)};
}

bool isStatusLine(std::string_view line) {
    return beginsWith(line, "OS") || beginsWith(line, "OCD");
}

}  // namespace

bool answersRequest(const Session& session, std::string_view request, std::string_view reply) {
    if (!beginsWith(request, "R")) return true;
    const Asked asked = askedBy(request);
    if (!beginsWith(reply, asked.mnemonic)) return false;
    // "ADT10" begins with "AD" but is the duration's reply, not the display's.
    const ReplyRoute* route = routeOf(session, reply);
    if (route != nullptr && route->prefix != asked.mnemonic) return false;
    return reply.substr(asked.mnemonic.size(), asked.number.size()) == asked.number;
}

bool endsAnswerWait(const Session& session, std::string_view request, std::string_view reply) {
    if (answersRequest(session, request, reply)) return true;
    const ReplyRoute* route = routeOf(session, reply);
    if (route == nullptr) return !isStatusLine(reply);
    // The item's own reply with its number lost is damaged, and told as such at once.
    const Asked asked = askedBy(request);
    return route->prefix == asked.mnemonic && !twoDigitsAt(lineBody(reply), route->prefix.size());
}

void handleTcpChunk(Session& session, std::string_view bytes) {
    const std::span<const Row> table = kTcpTables.of(session.edition);
    session.tcpLines.feed(bytes, [&](std::string_view line) {
        tellTraffic(session, TrafficDirection::In, line);
        handleOne(session, table, line);
    });
}

Message itemNamed(std::span<const ReplyRoute> routes, std::string_view line) {
    const ReplyRoute* route = routeIn(routes, line);
    return route ? itemOf(*route, lineBody(line)) : Message();
}

Message numberedItem(MessageTemplate series, std::string number) {
    return {XRV_MESSAGE("Items", "%1%2"), {series, std::move(number)}};
}

}  // namespace xrv
