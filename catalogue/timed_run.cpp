#include "catalogue/timed_run.h"

#include "catalogue/item_dialog.h"
#include "core/send_path.h"

namespace xrv {

TimedRun::TimedRun(Session& session, int intervalMs) : session_(session), intervalMs_(intervalMs) {}

bool TimedRun::start() {
    if (!linkReady(session_)) {
        showNotConnected(session_);
        return false;
    }
    if (session_.work.setAllCounter != 0) return false;
    session_.work.setAllCounter = 1;
    running_ = true;
    lastStep_ = 0;
    lastLine_.reset();
    progress_.closeEnabled = false;
    progress_.closeDialog = false;
    return true;
}

void TimedRun::tick() {
    if (!running_ || inTick_) return;
    inTick_ = true;
    performTick();
    inTick_ = false;
}

void TimedRun::stop() {
    if (!running_) return;
    session_.work.setAllCounter = 0;
    running_ = false;
    progress_.closeEnabled = true;
}

bool TimedRun::stopOnError() {
    if (session_.work.replyErrorFlag == 0) return false;
    session_.work.replyErrorFlag = 0;
    stop();
    return true;
}

void TimedRun::finish() {
    stop();
    progress_.closeDialog = true;
}

void TimedRun::perform(int step, const Encoded& command, bool quiet) {
    lastStep_ = step;
    lastLine_ = command.line;
    if (command) {
        sendLine(session_, *command.line);
    } else if (!quiet) {
        session_.notifier.show(warningStyle(session_.edition), command.refusal);
    }
}

SetAllRun::SetAllRun(Session& session, Options options)
    : TimedRun(session, options.intervalMs), options_(std::move(options)) {}

void SetAllRun::performTick() {
    if (stopOnError()) {
        if (options_.errorFlagBox) session_.notifier.show(boxes::kNetError, kErrorFlagText);
        return;
    }
    const int s = session_.work.setAllCounter;
    const Encoded command = options_.item(s);
    perform(s, command, !command && command.refusal == options_.quietRefusal);
    if (!running()) return;  // stopped while a warning was open
    progress_.stepText = std::to_string(s);
    session_.work.setAllCounter = s + 1;
    if (s >= stepCount()) {
        stop();
        progress_.stepText = "  ";
    }
}

}  // namespace xrv
