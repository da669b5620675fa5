/*
 * Serves one connected switcher from the event loop: it sends a run's commands over the socket,
 * feeds the replies into a session of its own and reports one outcome. begin starts a push or a
 * pull, and a push may be followed by a read-back for comparison. Received data, the timer and a
 * disconnect each act on the PacedRun and then pass through afterEvent, which arms the timer for
 * the next deadline or hands a finished run to runFinished. Once report has set reported_, later
 * events change nothing.
 */
#include "cli/listen_unit.h"

#include <QFileInfo>
#include <QTcpSocket>

#include "catalogue/routes.h"
#include "catalogue/runs.h"
#include "cli/cli_support.h"
#include "cli/difference_lines.h"
#include "cli/online_run.h"
#include "core/reply_handler.h"
#include "links/tcp_common.h"

namespace xrv::cli {

namespace {

// Read in pieces, so that a peer that floods costs one bounded buffer, not memory.
constexpr qint64 kReadPiece = 4096;
// Qt stops reading from the system once this much waits unread in the socket, so TCP then holds a
// fast sender back.
constexpr qint64 kSocketBuffer = 64 * 1024;

QString latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The item of a send-all step by its mnemonic: the read-back run asks for the same items in
// the same order, its titles two steps later.
QString allItemsStepItem(int inputs, int step) {
    // Up to step 128 + kAllItemsSingleSteps both runs share their numbering; the step after that
    // is looked up two further on.
    const int readBackStep = step <= 128 + kAllItemsSingleSteps ? step : step + 2;
    const std::string request = readBackCommand(inputs, readBackStep);
    return latin1(commandItem(request.substr(1)));
}

}  // namespace

// The first matching entry wins when an address is mapped twice. The pointer leads into the job,
// so the job must outlive its users and keep its map unchanged.
const SettingsImage* ListenJob::pushImageFor(const QHostAddress& address) const {
    for (const MappedPush& mapped : map) {
        if (sameHost(mapped.address, address)) return &mapped.image;
    }
    return image ? &*image : nullptr;
}

// The unit's socket as the send path sees it. Its answer never blocks: the reply comes on the
// event loop, whatever the edition.
class ListenUnit::Link : public LinkPort {
  public:
    explicit Link(ListenUnit& unit) : unit_(unit) {}
    void writeSerial(std::string_view) override {}
    bool sendTcp(std::string_view line) override {
        QTcpSocket* socket = unit_.socket_;
        if (socket->state() != QAbstractSocket::ConnectedState) return false;
        if (socket->write(line.data(), static_cast<qint64>(line.size())) < 0) return false;
        // The run learns of a command only after the socket has accepted it, together with the
        // time of sending.
        if (unit_.paced_) unit_.paced_->commandSent(line, unit_.clock_());
        return true;
    }
    AnswerWait awaitAnswer(int, const AnswerFilter&) override {
        return {AnswerWait::Result::Received, {}};
    }

  private:
    ListenUnit& unit_;
};

ListenUnit::ListenUnit(QTcpSocket* socket, int number, const ListenJob& job, const Edition& edition,
                       Finished finished, std::function<Clock::time_point()> clock)
    : socket_(socket),
      number_(number),
      job_(job),
      pushImage_(job.mode == ListenJob::Mode::Push ? job.pushImageFor(socket->peerAddress())
                                                   : nullptr),
      finished_(std::move(finished)),
      clock_(std::move(clock)),
      link_(std::make_unique<Link>(*this)),
      session_(image_, work_, edition, notifier_, *link_) {
    // Built once while the peer is connected, so the name does not depend on the socket's later
    // state.
    name_ = QString("unit %1 %2:%3")
                .arg(number)
                .arg(peerAddressText(socket->peerAddress()))
                .arg(socket->peerPort());
    resetImageToDefaults(image_, kFactoryPassword);
    installReplyRoutes(session_);
    work_.interfaceKind = kInterfaceTcp;
    work_.tcpConnected = 1;
    socket_->setReadBufferSize(kSocketBuffer);
    session_.onReply = [this](const ReplyOutcome& reply) {
        if (paced_) paced_->replyHandled(reply);
    };
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { timePassed(); });
    QObject::connect(socket_, &QTcpSocket::readyRead, [this] { onReadyRead(); });
    QObject::connect(socket_, &QTcpSocket::disconnected, [this] {
        if (paced_) paced_->abandon("the switcher closed the connection");
        afterEvent();
    });
}

ListenUnit::~ListenUnit() {
    // The socket lives on until deleteLater takes effect, and its connections hold this unit's
    // pointer. They are cut before abort, which could otherwise raise disconnected into a unit
    // being destroyed.
    socket_->disconnect();
    socket_->abort();
    socket_->deleteLater();
}

QString ListenUnit::pullPath() const {
    return job_.folder + "/" + peerAddressText(socket_->peerAddress()) + "-" +
           QString::number(number_) + ".dat";
}

void ListenUnit::begin() {
    // A pull checks its target before the first command, so that a file in the way or an
    // unwritable place shows up before the whole run has been made.
    if (job_.mode == ListenJob::Mode::Pull) {
        const QString path = pullPath();
        if (QFileInfo::exists(path) && !job_.force) {
            return report(UnitReport::Outcome::Failed,
                          "failed: " + path + " exists (--force replaces it)");
        }
        if (!checkSaveTarget(path, "xrvctl listen")) {
            return report(UnitReport::Outcome::Failed, "failed: cannot write " + path);
        }
        startRun(Phase::Pull);
    } else {
        startRun(Phase::Push);
    }
    // The run may already be over after its start, so its state is looked at before any event
    // comes.
    afterEvent();
    // Bytes that came with the connection would otherwise wait for the next receive.
    if (socket_->bytesAvailable() > 0) onReadyRead();
}

void ListenUnit::startRun(Phase phase) {
    phase_ = phase;
    // paced_ was built on *run_, so it goes first.
    paced_.reset();
    run_.reset();
    if (phase == Phase::Push) {
        image_ = *pushImage_;
        run_ = std::make_unique<AllItemsRun>(session_);
    } else {
        // After a push the image still holds the values sent. The defaults replace them, so that
        // verify does not take a field that never came back for one that matched.
        image_.model = phase == Phase::Verify ? pushImage_->model : job_.model;
        resetImageToDefaults(image_, kFactoryPassword);
        run_ = std::make_unique<ReadBackRun>(session_);
    }
    // paced_ is assigned before start is called, so the link can already report a command sent
    // during the start.
    paced_ = std::make_unique<PacedRun>(session_, *run_);
    paced_->start();
}

void ListenUnit::onReadyRead() {
    // 10000 waiting bytes are handled as 4096, 4096 and 1808. reported_ is tested each time
    // because afterEvent can end the unit between pieces.
    while (!reported_ && socket_->bytesAvailable() > 0) {
        const QByteArray bytes = socket_->read(kReadPiece);
        handleTcpChunk(session_,
                       std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        if (session_.tcpLines.overflows() > 0 && paced_) {
            paced_->abandon(QString("sent a line longer than the line buffer (%1 bytes)")
                                .arg(session_.tcpLines.capacity())
                                .toStdString());
        }
        afterEvent();
    }
    // Only now may the next command go: a second answer in the same bytes is never the next one's.
    if (reported_ || !paced_) return;
    paced_->receiveHandled(clock_());
    afterEvent();
}

void ListenUnit::interrupt() {
    if (reported_) return;
    timer_.stop();
    // Read before report, which abandons the run; 0 stands for no run started.
    const int step = paced_ ? paced_->lastStep() : 0;
    report(UnitReport::Outcome::Interrupted, QString("interrupted at step %1").arg(step));
}

void ListenUnit::timePassed() {
    if (paced_) paced_->timePassed(clock_());
    afterEvent();
}

std::optional<ListenUnit::Clock::time_point> ListenUnit::deadline() const {
    if (reported_ || !paced_) return std::nullopt;
    return paced_->deadline();
}

void ListenUnit::afterEvent() {
    if (reported_ || !paced_) return;
    if (paced_->finished()) return runFinished();
    armTimer();
}

void ListenUnit::armTimer() {
    const auto due = paced_->deadline();
    if (!due) return timer_.stop();
    // Rounded up, because a timer that fires early would find the deadline not yet reached: 2.3 ms
    // left gives 3 ms. A deadline already past gives 0, which fires on the next turn of the event
    // loop.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*due - clock_());
    timer_.start(static_cast<int>(std::max<long long>(left.count(), 0)));
}

QString ListenUnit::failureText() const {
    const PacedRun::Failure& f = paced_->failure();
    if (f.cause == PacedRun::Cause::NotReady) return "failed: the link is not ready";
    // The qualifier is needed: inside the class the plain name finds this member function, not the
    // one in the namespace.
    return cli::failureText(f);
}

void ListenUnit::runFinished() {
    timer_.stop();
    if (paced_->state() == PacedRun::State::Failed) {
        const QString text = failureText();
        return report(UnitReport::Outcome::Failed,
                      phase_ == Phase::Verify ? "verify " + text : text);
    }
    const QString steps = QString("%1/%1 steps").arg(paced_->stepCount());
    switch (phase_) {
        case Phase::Push: {
            // Kept now, because starting the verify run replaces paced_; the final result line
            // still needs the steps.
            unsentPushSteps_ = paced_->unsentSteps();
            if (job_.verify) {
                startRun(Phase::Verify);
                afterEvent();
                return;
            }
            break;
        }
        case Phase::Verify: {
            const auto differences = differenceLines(*pushImage_, image_, session_.edition);
            // One difference is enough to fail the unit, even where the push had left steps
            // unsent.
            if (!differences.empty()) {
                return report(UnitReport::Outcome::Failed,
                              QString("verify: %1 fields differ").arg(differences.size()));
            }
            break;
        }
        case Phase::Pull: {
            const QString path = pullPath();
            // The file is written only here, after the whole read-back has succeeded.
            if (!saveImage(path, image_, "xrvctl listen"))
                return report(UnitReport::Outcome::Failed, "failed: cannot write " + path);
            return report(UnitReport::Outcome::Done, "done " + steps + ", wrote " + path);
        }
    }
    const QString verified = job_.verify ? ", verify: 0 fields differ" : "";
    if (unsentPushSteps_.empty()) {
        // Only a push gets this far. Its step count is worked out from the image, since paced_ may
        // by now be the verify run with a count of its own.
        return report(
            UnitReport::Outcome::Done,
            QString("done %1/%1 steps").arg(allItemsStepCount(inputCount(*pushImage_))) + verified);
    }
    QStringList named;
    for (int step : unsentPushSteps_)
        named << QString("%1 (%2)").arg(step).arg(allItemsStepItem(inputCount(*pushImage_), step));
    report(UnitReport::Outcome::Incomplete,
           QString("done, %1 %2 not sent: %3")
                   .arg(unsentPushSteps_.size())
                   .arg(unsentPushSteps_.size() == 1 ? "step" : "steps")
                   .arg(named.join(", ")) +
               verified);
}

void ListenUnit::report(UnitReport::Outcome outcome, const QString& text) {
    if (reported_) return;
    // Set before anything below can call back, so the first outcome stands and a second call
    // returns at once.
    reported_ = true;
    timer_.stop();
    // Cut before closing, so that this side's own close is not taken for the switcher hanging up.
    socket_->disconnect();
    if (paced_ && !paced_->finished()) paced_->abandon("interrupted");
    // disconnectFromHost lets data still waiting go out before it closes. The callback comes last,
    // when the unit has nothing left to do.
    socket_->flush();
    socket_->disconnectFromHost();
    finished_(*this, {outcome, text});
}

}  // namespace xrv::cli
