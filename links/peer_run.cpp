/*
 * Drives one unit's run by events instead of blocking waits. The constructor builds a private
 * session and the run over it, start() taps the unit's slot, and commands then leave through Link
 * while answers return through received() to the session's reply handling, which tells paced_.
 * Start, stop, received bytes, hang-up and timeout each finish in afterEvent(), which re-arms the
 * deadline or ends the run.
 */
#include "links/peer_run.h"

#include "catalogue/routes.h"
#include "catalogue/runs.h"
#include "core/reply_handler.h"

namespace xrv {

namespace {

PacedRun::Clock::time_point now() {
    return PacedRun::Clock::now();
}

// A unit's boxes are its outcome: its run's warnings are the steps it left unsent, and its
// failure is told in the room's table and summary, never in a box of its own.
class SilentNotifier : public Notifier {
  public:
    void show(const BoxStyle&, const Message&) override {}
    void showNow(const BoxStyle&, const Message&) override {}
    // A question is answered no at once, so the run cannot block on an operator.
    bool ask(std::string_view, const Message&) override { return false; }
};

}  // namespace

class PeerRun::Link : public LinkPort {
  public:
    explicit Link(PeerRun& run) : run_(run) {}
    void writeSerial(std::string_view) override {}
    bool sendTcp(std::string_view line) override {
        if (!run_.server_.sendToPeer(run_.slot_, line)) return false;
        // Only a line the server accepted is recorded as sent. paced_ is null until late in the
        // PeerRun constructor, hence the test.
        if (run_.paced_) run_.paced_->commandSent(line, now());
        return true;
    }
    // Returns at once with an empty answer, since blocking here would hold up the other units on
    // the event loop. The real answer arrives later through received().
    AnswerWait awaitAnswer(int, const AnswerFilter&) override {
        return {AnswerWait::Result::Received, {}};
    }
    std::string peerText(bool) const override { return run_.name_.toStdString(); }

  private:
    PeerRun& run_;
};

// The program's traffic log, whichever is listening at the time.
class PeerRun::ProgramTraffic : public TrafficObserver {
  public:
    explicit ProgramTraffic(Session& program) : program_(program) {}
    void onLine(TrafficDirection direction, std::string_view peer, std::string_view line) override {
        // Looked up for each line, because the program's observer may be replaced or removed
        // during the run.
        if (program_.traffic != nullptr) program_.traffic->onLine(direction, peer, line);
    }
    void onEvent(std::string_view peer, const Message& event) override {
        if (program_.traffic != nullptr) program_.traffic->onEvent(peer, event);
    }

  private:
    Session& program_;
};

PeerRun::PeerRun(TcpServerLink& server, int slot, Kind kind, const SettingsImage& image,
                 Session& program, QObject* parent)
    : QObject(parent),
      server_(server),
      slot_(slot),
      kind_(kind),
      name_(server.peerText(slot)),
      image_(image),
      notifier_(std::make_unique<SilentNotifier>()),
      link_(std::make_unique<Link>(*this)),
      traffic_(std::make_unique<ProgramTraffic>(program)),
      session_(image_, work_, program.edition, *notifier_, *link_) {
    // arrival_ stays 0 when no listed unit holds the slot.
    for (const PeerEntry& unit : server.peers()) {
        if (unit.slot == slot) arrival_ = unit.arrival;
    }
    installReplyRoutes(session_);
    work_.interfaceKind = kInterfaceTcp;
    work_.tcpConnected = 1;
    session_.pacedByReplies = true;
    session_.traffic = traffic_.get();
    session_.onReply = [this](const ReplyOutcome& reply) {
        if (paced_) paced_->replyHandled(reply);
    };
    if (kind == Kind::Send) {
        run_ = std::make_unique<AllItemsRun>(session_);
    } else {
        // Resets this object's copy; the caller's image is untouched.
        resetImageToDefaults(image_, kFactoryPassword);
        run_ = std::make_unique<ReadBackRun>(session_, false);
    }
    paced_ = std::make_unique<PacedRun>(session_, *run_);
    deadline_.setSingleShot(true);
    deadline_.setTimerType(Qt::PreciseTimer);
    connect(&deadline_, &QTimer::timeout, this, [this] {
        paced_->timePassed(now());
        afterEvent();
    });
}

PeerRun::~PeerRun() {
    // The tap's callbacks capture this object, so they must be gone before it is.
    if (!ended_) server_.untapPeer(slot_);
}

void PeerRun::start() {
    const bool tapped =
        server_.tapPeer(slot_, {.received = [this](std::string_view bytes) { received(bytes); },
                                .closed =
                                    [this] {
                                        paced_->abandon(kHungUpText);
                                        afterEvent();
                                    }});
    if (!tapped) {
        // A slot that cannot be tapped is told as a hang-up, and afterEvent() below still reports
        // it to listeners.
        paced_->abandon(kHungUpText);
    } else {
        paced_->start();
    }
    afterEvent();
}

void PeerRun::stop() {
    paced_->abandon(kStoppedText);
    afterEvent();
}

void PeerRun::received(std::string_view bytes) {
    handleTcpChunk(session_, bytes);
    if (session_.tcpLines.overflows() > 0) paced_->abandon(XRV_MESSAGE("RoomRunDialog", "受信した行が長すぎます"));
    // Only now may the next command go: a second answer in the same bytes is never the next one's.
    paced_->receiveHandled(now());
    afterEvent();
}

void PeerRun::afterEvent() {
    // Events may still come after the end, such as stop() on a finished run; they must neither end
    // it twice nor restart the timer.
    if (ended_) return;
    if (paced_->finished()) return end();
    if (const auto due = paced_->deadline()) {
        // Rounded up so that the timer is not set short of the deadline: 1.2 ms left gives 2 ms. A
        // deadline already past gives 0, which fires on the next turn of the event loop.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*due - now());
        deadline_.start(static_cast<int>(std::max<long long>(left.count(), 0)));
    } else {
        deadline_.stop();
    }
    emit progressed();
}

void PeerRun::end() {
    // Set before untapping and signalling, so a nested afterEvent() returns at once and the
    // destructor does not untap again.
    ended_ = true;
    deadline_.stop();
    // A command stopped or left unanswered may still be answered, late.
    const PacedRun::Failure& failure = paced_->failure();
    // Tells the server whether a late answer may still come. A silent failure that names a command
    // gives true; a failure with an empty command gives false, as no answer is owed.
    const bool answerDue =
        paced_->state() == PacedRun::State::Failed && !failure.command.empty() &&
        (failure.cause == PacedRun::Cause::Abandoned || failure.cause == PacedRun::Cause::Silent);
    server_.untapPeer(slot_, answerDue);
    emit progressed();
}

UnitOutcome PeerRun::outcome() const {
    return unitOutcome(*paced_, *run_, kStoppedText);
}

Message PeerRun::itemName() const {
    // With lastStep() at 0 there is no item to name, so the message is empty.
    return run_->lastStep() > 0 ? run_->itemName(run_->lastStep()) : Message();
}

}  // namespace xrv
