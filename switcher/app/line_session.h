#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <deque>
#include <optional>

#include "byte_link.h"
#include "switcher/line_splitter.h"
#include "switcher/unit.h"

namespace xrvsim {

class SimLog;

// How replies leave: delay, pieces and wire-time emulation.
struct Pacing {
    int delayMs = 0;
    int splitBytes = 0;  // 0: whole
    int splitGapMs = 20;
    int baud = 0;  // 0: no emulation
};

// One conversation on one byte link: cuts the bytes into lines, hands each to the units on the
// bus, and writes their replies the way the fault options and the pacing say.
class LineSession : public QObject {
    Q_OBJECT
  public:
    LineSession(ByteLink* link, Bus& bus, const Pacing& pacing, SimLog& log, QString name,
                QObject* parent = nullptr);
    ByteLink& link() { return *link_; }

  signals:
    // The peer has gone; the session can be deleted.
    void finished();

  private:
    struct Timed {
        qint64 dueNs;
        QByteArray bytes;
        std::string logLine;  // written to the log when these bytes go out
    };

    void receive(const QByteArray& bytes);
    void feed(std::string_view bytes);
    void handle(std::string_view line, const std::optional<Outcome>& outcome);
    void queueReply(const std::string& bytes);
    void pump();
    qint64 byteNs() const { return 11'000'000'000LL / pacing_.baud; }

    ByteLink* link_;
    Bus& bus_;
    Pacing pacing_;
    SimLog& log_;
    QString name_;
    LineSplitter splitter_;
    std::string held_;  // a reply kept back to go out with the next one
    QElapsedTimer clock_;
    QTimer timer_;
    std::deque<Timed> incoming_;  // wire-time emulation: bytes not yet arrived
    std::deque<Timed> outgoing_;  // pieces not yet due
    std::deque<Timed> wire_;      // wire-time emulation: bytes not yet sent
    qint64 rxFreeNs_ = 0;
    qint64 txFreeNs_ = 0;
    qint64 lastOutNs_ = 0;
    bool pumping_ = false;
    bool overrun_ = false;
    bool hungUp_ = false;
    // Bytes on their way over the emulated wire, at most (a switcher's input queue).
    static constexpr std::size_t kReceiveQueueBytes = 2000;
};

}  // namespace xrvsim
