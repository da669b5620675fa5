// A switcher's bytes through the serial link of both programs, delivered by a stand-in device
// in receives of a chosen size, some arriving while a reply's box is up and the link is still
// reading, with the link opened anew at a chosen receive. Every line is handled once and in
// order as the line rule says, a fragment from before the reopening never prefixes a line, an
// RS-485 reply for another address is told but never handled, and no line outgrows its buffer.
//
// Input: a mode byte, a receive size (0: all in one), the receive after which the link is
// opened anew (0: never), then the bytes.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/routes.h"
#include "fuzz/link_harness.h"
#include "links/active_link.h"
#include "links/serial_link.h"

namespace {

using namespace xrv;
using xrv::fuzz::expectedLines;
using xrv::fuzz::fault;

// Received bytes wait here until the link reads them.
class StandInDevice : public SerialDevice {
  public:
    bool open(const QString&, int) override { return open_ = true; }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    platform::SerialHandle handle() const override { return {}; }
    bool watchReceived() override { return open_; }
    bool resetBuffers() override {
        received_.clear();
        return open_;
    }
    bool setReadTimeouts() override { return open_; }
    void discardOutput() override {}
    void write(const QByteArray&) override {}
    qint64 bytesToWrite() const override { return 0; }
    QByteArray readAll() override {
        QByteArray bytes;
        bytes.swap(received_);
        return bytes;
    }
    QString errorString() const override { return {}; }

    void receive(std::string_view bytes) {
        received_.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
        emit readyRead();
    }

  private:
    bool open_ = false;
    QByteArray received_;
};

// A box that a reply raises while the link reads: the next receive arrives before it returns,
// as it would while a box's event loop runs.
class ReceivingNotifier : public fuzz::QuietNotifier {
  public:
    void show(const BoxStyle& style, const Message& text) override {
        QuietNotifier::show(style, text);
        if (!nest || !reading || pending.empty()) return;
        const std::string next = pending.front();
        pending.pop_front();
        device->receive(next);
    }
    bool nest = false;
    bool reading = false;
    std::deque<std::string> pending;
    StandInDevice* device = nullptr;
};

struct World {
    explicit World(const Edition& edition) : session(image, work, edition, notifier, router) {
        installReplyRoutes(session);
        session.traffic = &traffic;
        session.onReply = [this](const ReplyOutcome& outcome) { handled.emplace_back(outcome.line); };
        auto stand = std::make_unique<StandInDevice>();
        device = stand.get();
        notifier.device = device;
        link = std::make_unique<SerialLink>(session, defaultComDevices(), std::move(stand));
        router.attachSerial(link.get());
    }
    SettingsImage image;
    WorkingValues work;
    ReceivingNotifier notifier;
    ActiveLink router;
    Session session;
    fuzz::ReceivedTraffic traffic;
    StandInDevice* device = nullptr;
    std::unique_ptr<SerialLink> link;
    std::vector<std::string> handled;
};

World* worlds[2] = {};

// What the handler takes of `line`: over RS-485, only a reply with this unit's two-digit
// address in front, without it.
bool ours(const Session& session, std::string& line) {
    if (!session.edition.hasSlaveAddress || session.work.rsControl != 1) return true;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (line.size() < 2 || !digit(line[0]) || !digit(line[1]) ||
        (line[0] - '0') * 10 + (line[1] - '0') != session.work.slaveAddress) {
        return false;
    }
    line.erase(0, 2);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startApplication();
    worlds[0] = new World(kXrvsetEdition);
    worlds[1] = new World(kXrvnetEdition);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::uint8_t mode = data[0];
    const std::size_t step = data[1] == 0 ? size : data[1];
    const std::size_t reopenAfter = data[2];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 3), size - 3);
    World& w = *worlds[mode & 1];
    const auto capacity = static_cast<std::size_t>(w.session.edition.serialLineBufferSize);

    resetToDefaults(w.image, w.work, w.session.edition, kFactoryPassword);
    w.work.rsControl = (mode >> 1) & 1;
    w.work.slaveAddress = (mode >> 2) & 31;
    w.work.setAllCounter = (mode >> 7) & 1;
    w.notifier.nest = ((mode >> 6) & 1) != 0;
    w.traffic.records.clear();
    w.handled.clear();
    w.link->openDevice(QStringLiteral("/dev/null"));
    if (!w.link->isOpen()) fault("the stand-in line did not open");

    std::deque<std::string>& pending = w.notifier.pending;
    pending.clear();
    for (std::size_t at = 0; at < bytes.size(); at += step) {
        pending.emplace_back(bytes.substr(at, step));
    }
    // The receives before the reopening and after it are two streams: what was unfinished at the
    // reopening is forgotten.
    std::string before;
    std::string after;
    std::size_t delivered = 0;
    while (!pending.empty()) {
        const std::string next = pending.front();
        pending.pop_front();
        const std::size_t left = pending.size();
        w.notifier.reading = true;
        w.device->receive(next);
        w.notifier.reading = false;
        // The receives that arrived inside this one count with it.
        const std::size_t taken = 1 + (left - pending.size());
        std::string& stream = delivered < reopenAfter ? before : after;
        stream += std::string(bytes.substr(delivered * step, taken * step));
        const bool crosses = delivered < reopenAfter && delivered + taken >= reopenAfter;
        delivered += taken;
        if (crosses) w.link->openDevice(QStringLiteral("/dev/null"));
    }

    std::vector<std::string> lines = expectedLines(before, capacity);
    for (std::string& line : expectedLines(after, capacity)) lines.push_back(std::move(line));
    std::vector<std::string> told;
    for (const auto& record : w.traffic.records) told.push_back(record.bytes);
    if (told != lines) fault("the lines told are not the lines received, once and in order");
    std::vector<std::string> expectedHandled;
    for (std::string line : lines) {
        if (ours(w.session, line)) expectedHandled.push_back(std::move(line));
    }
    if (w.handled != expectedHandled) fault("the lines handled are not this unit's, in order");
    w.link->closeSerialLink();
    return 0;
}
