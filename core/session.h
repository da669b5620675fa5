#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/edition.h"
#include "core/line_assembler.h"
#include "core/link_port.h"
#include "core/notifier.h"
#include "core/settings_image.h"
#include "core/working_values.h"

namespace xrv {

struct Session;

// One row of the read-back routing table: a reply that begins with `prefix` goes to `parse`.
// The table is ordered; the first matching row wins (so "ADT" stands before "AD").
struct ReplyRoute {
    std::string_view prefix;
    void (*parse)(Session& session, std::string_view line);
};

// How a complete reply line was classified, for observers such as the command-line runner.
enum class ReplyKind { Go, Error, ModeDifference, Menu, Alarm, ReadBack, OutputSources, OutputStatus, Other };

struct ReplyOutcome {
    ReplyKind kind = ReplyKind::Other;
    int errorCode = -1;          // 0..3 for E0..E3
    std::string_view prefix;     // the routing prefix for ReadBack, "OS"/"OCD" for status lines
    std::string_view line;       // the line as handled (slave prefix removed)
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

    // XRVNET: where an awaited answer goes; unset, it is handled at once.
    std::function<void(std::string bytes)> postAnswer;
    // Told of every complete reply line after it was handled.
    std::function<void(const ReplyOutcome&)> onReply;

    Session(SettingsImage& i, WorkingValues& w, const Edition& e, Notifier& n, LinkPort& l)
        : image(i), work(w), edition(e), notifier(n), link(l) {}

    int inputs() const { return inputCount(image); }
};

}  // namespace xrv
