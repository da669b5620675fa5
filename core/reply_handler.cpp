#include "core/reply_handler.h"

#include <span>

#include "core/output_status.h"
#include "core/wire_fields.h"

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

constexpr Row kRouted{Test::ReadBack, {}, Action::Box, ReplyKind::ReadBack};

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
    kRouted,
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
    {Test::Begins, "GO\r\n", Action::Completion, ReplyKind::Go, &boxes::kSuccess, "Socket ＯＫ"},
    kRouted,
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
    {Test::Begins, "GO", Action::Completion, ReplyKind::Go, &boxes::kNetNotice, "Socket ＯＫ"},
    kRouted,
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
    {Test::Equals, "GO\r\n", Action::Completion, ReplyKind::Go, &boxes::kNetNotice, "ＯＫ"},
    kRouted,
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

bool matches(const Row& row, std::string_view line) {
    return row.test == Test::Equals ? line == row.text : beginsWith(line, row.text);
}

void copyStatusLine(Session& s, std::string_view line) {
    // The buffer keeps room for its terminator; the monitor reads only the first 50 characters.
    const std::size_t room = static_cast<std::size_t>(s.edition.statusReplyLineSize) - 1;
    s.work.statusReplyLine.assign(line.substr(0, room));
}

void act(Session& s, const Row& row, std::string_view line) {
    switch (row.action) {
        case Action::Completion:
            if (s.work.setAllCounter == 0) s.notifier.show(*row.box, row.boxText);
            break;
        case Action::CopyStatus:
            copyStatusLine(s, line);
            break;
        case Action::OutputStatus:
            ParseOutputStatus(s, line);
            break;
        case Action::ErrorReply:
            s.work.replyErrorFlag = 1;
            s.notifier.show(*row.box, row.boxText);
            break;
        case Action::Box:
            s.notifier.show(*row.box, row.boxText);
            break;
    }
}

// Clears the flag, then the first matching row acts; a line that matches nothing leaves the
// flag clear and shows nothing.
ReplyOutcome classify(Session& s, std::span<const Row> table, std::string_view line) {
    s.work.replyErrorFlag = 0;
    for (const Row& row : table) {
        if (row.test == Test::ReadBack) {
            for (const ReplyRoute& route : s.routes) {
                if (!beginsWith(line, route.prefix)) continue;
                route.parse(s, line);
                return {ReplyKind::ReadBack, -1, route.prefix, line};
            }
            continue;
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
    s.work.replyPending = 0;
    s.work.replyPendingTicks = 0;
    const ReplyOutcome outcome = classify(s, table, line);
    if (s.onReply) s.onReply(outcome);
}

// RS-485: the reply of another switcher on the line is not ours.
bool takeSlaveAddress(const Session& s, std::string_view& line) {
    if (!s.edition.hasSlaveAddress || s.work.rsControl != 1) return true;
    const std::optional<int> address = twoDigitsAt(line, 0);
    if (!address || *address != s.work.slaveAddress) return false;
    line.remove_prefix(2);
    return true;
}

}  // namespace

void handleReplyLine(Session& session, std::string_view line) {
    const std::span<const Row> table =
        isNet(session.edition) ? std::span<const Row>(kTableN) : std::span<const Row>(kTableS);
    // The link hands one line; should several arrive together, each is handled on its own.
    while (!line.empty()) {
        const std::size_t end = line.find('\n');
        const std::size_t length = end == std::string_view::npos ? line.size() : end + 1;
        std::string_view one = line.substr(0, length);
        line.remove_prefix(length);
        if (takeSlaveAddress(session, one)) handleOne(session, table, one);
    }
}

void handleTcpChunk(Session& session, std::string_view bytes) {
    const std::span<const Row> table = isNet(session.edition) ? std::span<const Row>(kTableTNet)
                                                              : std::span<const Row>(kTableTSet);
    session.tcpLines.feed(bytes, [&](std::string_view line) { handleOne(session, table, line); });
}

}  // namespace xrv
