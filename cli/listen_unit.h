#pragma once

#include <QElapsedTimer>
#include <QHostAddress>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "catalogue/paced_run.h"
#include "cli/online_link.h"
#include "core/session.h"

class QTcpSocket;

namespace xrv::cli {

// A settings file that the unit dialling in from `address` receives.
struct MappedPush {
    QHostAddress address;
    SettingsImage image;
};

// What `listen` does with every switcher that dials in.
struct ListenJob {
    enum class Mode { Push, Pull } mode = Mode::Push;
    std::optional<SettingsImage> image;  // push: the file's image for every unit not mapped
    std::vector<MappedPush> map;         // push: by the address a unit dials from
    bool verify = false;                 // push: read back and compare
    QString folder;                      // pull: where ADDRESS-K.dat goes
    int model = 0;                       // pull
    bool force = false;                  // pull: replace an existing file

    // Push: the image for the unit that dials in from `address`; null when it has none.
    const SettingsImage* pushImageFor(const QHostAddress& address) const;
};

struct UnitReport {
    enum class Outcome { Done, Incomplete, Failed, Interrupted } outcome = Outcome::Done;
    QString text;  // what follows the unit's name on its result line
};

// One switcher that dialled in, served on its own: its own image, working values and reply
// assembly, its runs paced by its own replies on the event loop.
class ListenUnit {
  public:
    using Finished = std::function<void(ListenUnit& unit, const UnitReport& report)>;
    using Clock = PacedRun::Clock;

    // Takes the socket; `number` counts the units from 1 in order of arrival. A push unit must
    // have an image in the job (pushImageFor). `clock` tells the time: the system's, unless a
    // stand-in moves time itself and raises timePassed() at deadline().
    ListenUnit(QTcpSocket* socket, int number, const ListenJob& job, const Edition& edition,
               Finished finished, std::function<Clock::time_point()> clock = Clock::now);
    ~ListenUnit();
    ListenUnit(const ListenUnit&) = delete;
    ListenUnit& operator=(const ListenUnit&) = delete;

    // "unit 3 127.0.0.1:40312"
    const QString& name() const { return name_; }
    void begin();
    bool reported() const { return reported_; }
    // Ends a run under way as interrupted; nothing is written.
    void interrupt();
    // The time event its timer raises at deadline() (nullopt while nothing is awaited).
    void timePassed();
    std::optional<Clock::time_point> deadline() const;

  private:
    class Link;
    enum class Phase { Push, Verify, Pull };

    void startRun(Phase phase);
    void onReadyRead();
    void afterEvent();
    void armTimer();
    void runFinished();
    void report(UnitReport::Outcome outcome, const QString& text);
    QString failureText() const;
    QString pullPath() const;

    QTcpSocket* socket_;
    int number_;
    const ListenJob& job_;
    const SettingsImage* pushImage_;  // push: this unit's own; null for a pull
    QString name_;
    Finished finished_;
    std::function<Clock::time_point()> clock_;
    SettingsImage image_;
    WorkingValues work_;
    QuietNotifier notifier_;
    std::unique_ptr<Link> link_;
    Session session_;
    std::unique_ptr<TimedRun> run_;
    std::unique_ptr<PacedRun> paced_;
    Phase phase_ = Phase::Push;
    QTimer timer_;
    bool reported_ = false;
    std::vector<int> unsentPushSteps_;
};

}  // namespace xrv::cli
