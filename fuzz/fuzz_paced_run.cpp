// Scripted switcher replies against the reply-paced engine as `xrvctl listen` runs it for one
// unit: a send-all (with or without its read-back check) or a read-back of each model, over a
// loopback connection, the replies in receives split anyhow, time passing between them on a
// stand-in clock through the unit's own time event (never a real wait). A run ends done only
// when every command had exactly one answer that carries it out; a read-back is written only
// then, holds exactly what those answers said, and the virtual switcher's own model holding
// it gives exactly those answers; no line beyond the buffer is taken.
//
// Input: a mode byte, then the receives, each ended by 0xFF and the time that passes after it
// in 25 ms (bytes after the last 0xFF are a last receive).
#include <sys/ioctl.h>

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/routes.h"
#include "cli/listen_unit.h"
#include "core/reply_handler.h"
#include "core/settings_file.h"
#include "fuzz/link_harness.h"
#include "switcher/device.h"
#include "switcher/state_from_image.h"

namespace {

using namespace xrv;
using xrv::cli::ListenJob;
using xrv::cli::ListenUnit;
using xrv::cli::UnitReport;
using xrv::fuzz::expectedLines;
using xrv::fuzz::fault;
using xrv::fuzz::runUntil;
using Clock = PacedRun::Clock;

constexpr std::chrono::milliseconds kTimeUnit{25};

QTcpServer* server = nullptr;
QTemporaryDir* folder = nullptr;
ListenJob pushJobs[kModelCount];
ListenJob verifyJobs[kModelCount];
ListenJob pullJobs[kModelCount];

// What a switcher whose settings are `image` is sent by a send-all: nothing refused.
SettingsImage pushImage(int model) {
    SettingsImage image;
    image.model = model;
    resetImageToDefaults(image, kFactoryPassword);
    for (auto& pattern : image.sequencePatterns) pattern.fill(3);
    return image;
}

// A reply as the reply handler classifies it, on its own.
struct Probe {
    explicit Probe(const Edition& edition, int model) : session(image, work, edition, notifier, link) {
        image.model = model;
        resetImageToDefaults(image, kFactoryPassword);
        installReplyRoutes(session);
        work.interfaceKind = kInterfaceTcp;
        session.onReply = [this](const ReplyOutcome& outcome) { kinds.push_back(outcome.kind); };
    }
    struct NoLink : LinkPort {
        void writeSerial(std::string_view) override {}
        bool sendTcp(std::string_view) override { return true; }
        AnswerWait awaitAnswer(int, const AnswerFilter&) override { return {}; }
    };
    SettingsImage image;
    WorkingValues work;
    fuzz::QuietNotifier notifier;
    NoLink link;
    Session session;
    std::vector<ReplyKind> kinds;
};

std::string withoutLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    return std::string(line);
}

// A title reply as the switcher holding what it said would give it: a title ends before its
// first code without a character (and the rest reads as full-width spaces), and hexadecimal
// digits are the switcher's capitals.
std::string asStored(std::string reply) {
    constexpr std::size_t kCodesAt = 4;
    if (reply.size() < kCodesAt || reply.compare(0, 2, "CT") != 0 ||
        !std::isdigit(static_cast<unsigned char>(reply[2])) ||
        !std::isdigit(static_cast<unsigned char>(reply[3]))) {
        return reply;
    }
    for (std::size_t at = kCodesAt; at < reply.size(); ++at) {
        reply[at] = static_cast<char>(std::toupper(static_cast<unsigned char>(reply[at])));
    }
    auto jisByte = [&](std::size_t at) {
        const unsigned value = std::stoul(reply.substr(at, 2), nullptr, 16);
        return value >= 0x21 && value <= 0x7E;
    };
    bool ended = false;
    for (std::size_t at = kCodesAt; at + 4 <= reply.size(); at += 4) {
        ended = ended || !jisByte(at) || !jisByte(at + 2);
        if (ended) reply.replace(at, 4, "2121");
    }
    return reply;
}

// The switcher's own side of the line, built apart from the programs' reply handling: one that
// holds what a read-back wrote answers each of its requests with exactly the reply that was
// taken, so no reply cut short, with bytes lost or out of its form was taken.
void checkAgainstSwitcher(const SettingsImage& written, const Edition& edition,
                          const std::vector<std::string>& commands,
                          const std::vector<std::string>& replies,
                          const std::vector<ReplyKind>& kinds) {
    const auto model = static_cast<xrvsim::Model>(written.model);
    std::vector<std::string> warnings;
    const xrvsim::ManualClock clock;
    xrvsim::Device device(model, clock,
                          xrvsim::stateFromImage(written, model, edition.titlePositionTop, warnings));
    for (std::size_t i = 0; i < replies.size(); ++i) {
        if (kinds[i] != ReplyKind::ReadBack) continue;  // the live routing is no setting
        if (withoutLineEnd(device.handleLine(commands[i])) != asStored(withoutLineEnd(replies[i]))) {
            fault("a read-back took a reply that the switcher holding what was written would not give");
        }
    }
}

std::vector<std::string> commandLines(const QByteArray& bytes) {
    std::vector<std::string> lines;
    std::string_view rest(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    for (std::size_t end; (end = rest.find('\n')) != std::string_view::npos;) {
        lines.emplace_back(rest.substr(0, end + 1));
        rest.remove_prefix(end + 1);
    }
    return lines;
}

// Whether the kernel still holds bytes for the unit's socket that it has not read.
bool unread(QTcpSocket& socket) {
    int queued = 0;
    return socket.bytesAvailable() > 0 ||
           (::ioctl(static_cast<int>(socket.socketDescriptor()), FIONREAD, &queued) == 0 && queued > 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startApplication();
    server = new QTcpServer;
    if (!server->listen(QHostAddress::LocalHost, 0)) fault("no port to listen on");
    folder = new QTemporaryDir;
    for (int model = 0; model < kModelCount; ++model) {
        pushJobs[model].mode = ListenJob::Mode::Push;
        pushJobs[model].image = pushImage(model);
        verifyJobs[model] = pushJobs[model];
        verifyJobs[model].verify = true;
        pullJobs[model].mode = ListenJob::Mode::Pull;
        pullJobs[model].model = model;
        pullJobs[model].folder = folder->path();
        pullJobs[model].force = true;
    }
    return 0;
}

namespace {

void runUnit(const std::uint8_t* data, std::size_t size) {
    const std::uint8_t mode = data[0];
    const int model = ((mode >> 1) & 3) % kModelCount;
    const bool pull = (mode & 1) != 0;
    const ListenJob& job = pull ? pullJobs[model] : ((mode >> 4) & 1) ? verifyJobs[model] : pushJobs[model];
    const Edition& edition = ((mode >> 3) & 1) ? kXrvnetEdition : kXrvsetEdition;
    const auto capacity = static_cast<std::size_t>(edition.tcpLineBufferSize);
    std::string_view script(reinterpret_cast<const char*>(data + 1), size - 1);

    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, server->serverPort());
    if (!peer.waitForConnected(2000)) fault("no connection");
    peer.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    runUntil([&] { return server->hasPendingConnections(); }, "no connection accepted");
    QTcpSocket* socket = server->nextPendingConnection();

    Clock::time_point now{};
    std::optional<UnitReport> report;
    ListenUnit unit(socket, 1, job, edition,
                    [&](ListenUnit&, const UnitReport& r) { report = r; }, [&now] { return now; });
    unit.begin();

    // What reached the unit while it was still running.
    std::string delivered;
    int timeEvents = 0;
    auto passTime = [&](Clock::time_point until) {
        for (auto due = unit.deadline(); !report && due && *due <= until; due = unit.deadline()) {
            if (++timeEvents > 100000) fault("time events without end");
            now = std::max(now, *due);
            unit.timePassed();
        }
        now = std::max(now, until);
    };
    while (!script.empty() && !report) {
        const std::size_t end = script.find('\xff');
        const std::string_view receive = script.substr(0, end);
        const int units = end == std::string_view::npos || end + 1 >= script.size()
                              ? 0
                              : static_cast<unsigned char>(script[end + 1]);
        script.remove_prefix(end == std::string_view::npos ? script.size()
                                                           : std::min(script.size(), end + 2));
        if (!receive.empty() && socket->state() == QAbstractSocket::ConnectedState) {
            peer.write(receive.data(), static_cast<qint64>(receive.size()));
            peer.flush();
            delivered += receive;
            runUntil([&] { return report || socket->state() != QAbstractSocket::ConnectedState ||
                                  !unread(*socket); },
                     "a receive not taken");
        }
        passTime(now + units * kTimeUnit);
    }
    // Nothing more comes: the run ends by its own deadlines.
    while (!report) {
        const auto due = unit.deadline();
        if (!due) fault("a run awaiting nothing that has not ended");
        passTime(*due);
    }
    runUntil([&] { return peer.state() != QAbstractSocket::ConnectedState; },
             "the unit did not hang up");
    const std::vector<std::string> commands = commandLines(peer.readAll());

    const QString path = folder->filePath(QString("127.0.0.1-1.dat"));
    const bool written = QFile::exists(path);
    const bool done =
        report->outcome == UnitReport::Outcome::Done || report->outcome == UnitReport::Outcome::Incomplete;
    if (!done) {
        if (written) fault("a read-back that did not end done was written");
        return;
    }
    // Every command answered once, by a line that carries it out; no line beyond the buffer.
    const std::vector<std::string> replies = expectedLines(delivered, capacity);
    if (replies.size() != commands.size()) fault("a run done without one answer for each command");
    const std::size_t complete = delivered.rfind('\n') + 1;  // 0 when there is no line end
    std::size_t taken = 0;
    for (const std::string& line : replies) taken += line.size();
    if (taken != complete || delivered.size() - complete + 1 >= capacity) {
        fault("a run done over a line beyond the buffer");
    }
    Probe probe(edition, model);
    std::vector<ReplyKind> kinds;
    for (std::size_t i = 0; i < replies.size(); ++i) {
        const bool readBack = commands[i].starts_with('R');
        probe.kinds.clear();
        handleTcpChunk(probe.session, replies[i]);
        if (probe.kinds.size() != 1) fault("a reply not one line");
        const ReplyKind kind = probe.kinds.front();
        kinds.push_back(kind);
        const std::string request = commands[i].substr(0, commands[i].size() - 2);
        // A request takes its own whole reply; anything else takes GO.
        const bool refusal = kind == ReplyKind::Error || kind == ReplyKind::ModeDifference ||
                             kind == ReplyKind::Menu || kind == ReplyKind::Alarm ||
                             kind == ReplyKind::Damaged;
        if (readBack ? refusal || !answersRequest(probe.session, request, replies[i])
                     : kind != ReplyKind::Go) {
            fault("a run done over an answer that does not carry out its command");
        }
    }
    if (pull) {
        if (!written) fault("a read-back done but not written");
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) fault("the read-back cannot be read");
        const QByteArray bytes = file.readAll();
        file.close();
        QFile::remove(path);
        if (bytes.toStdString() != formatSettingsFile(probe.image)) {
            fault("a read-back written with what its answers did not say");
        }
        checkAgainstSwitcher(probe.image, edition, commands, replies, kinds);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    runUnit(data, size);
    fuzz::deleteGivenUp();
    return 0;
}
