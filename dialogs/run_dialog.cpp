#include "dialogs/run_dialog.h"

#include <QCloseEvent>
#include <algorithm>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "catalogue/link_forms.h"
#include "dialogs/difference_dialog.h"
#include "dialogs/message_box.h"
#include "dialogs/qt_text.h"

namespace xrv::gui {

namespace {

// Wide enough for the largest step number, 214.
constexpr int kStepBoxWidth = 48;

}  // namespace

RunDialog::RunDialog(DialogEnv& env, std::unique_ptr<TimedRun> run,
                     const PerEdition<RunDialogText>& texts, QWidget* parent)
    : QDialog(parent),
      session_(env.session),
      run_(std::move(run)),
      active_(run_.get()),
      stepBox_(new QLineEdit(this)),
      startButton_(new QPushButton(this)),
      closeButton_(new QPushButton(this)),
      stopButton_(new QPushButton(shownText("RunDialog", kStopRunText), this)),
      fastBox_(new QCheckBox(shownText("RunDialog", kFastRunText), this)),
      progressBar_(new QProgressBar(this)),
      item_(new QLabel(this)),
      destination_(new QLabel(this)),
      destinationCaption_(shownText("RunDialog", labels(env, texts).destinationCaption)),
      options_(env.runOptions),
      store_(env.store) {
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    const RunDialogText& labels = RunDialog::labels(env, texts);
    const std::string_view program = env.session.edition.programName;
    const auto shown = [program](std::string_view text) {
        return dialogText(program, "RunDialog", text);
    };
    const auto caption = [&env, shown, texts = &labels] {
        return dialogCaption(env, texts->caption, env.session.work.filePath, shown);
    };
    setWindowTitle(caption());
    followCaption(*this, caption);

    stepBox_->setReadOnly(true);
    stepBox_->setFixedWidth(kStepBoxWidth);
    stepBox_->setFocusPolicy(Qt::NoFocus);
    startButton_->setText(shown(labels.startButton));
    startButton_->setAutoDefault(false);
    closeButton_->setText(shown(labels.closeButton));
    closeButton_->setAutoDefault(false);
    stopButton_->setAutoDefault(false);
    progressBar_->setTextVisible(false);

    auto* layout = layout_ = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // As wide as the caption needs, a destination peer's address included.
    layout->addSpacerItem(new QSpacerItem(titleBarWidth(*this, windowTitle()), 0,
                                          QSizePolicy::Minimum, QSizePolicy::Fixed));
    reserveItemWidth(*run_);
    auto* buttons = buttonRow_ = new QHBoxLayout;
    if (labels.stepBoxLeft) {
        buttons->addWidget(stepBox_);
        buttons->addWidget(item_);
    }
    buttons->addWidget(startButton_);
    if (!labels.stepBoxLeft) {
        buttons->addWidget(stepBox_);
        buttons->addWidget(item_);
    }
    buttons->addStretch(1);
    buttons->addWidget(closeButton_);
    layout->addLayout(buttons);
    auto* bar = new QHBoxLayout;
    bar->addWidget(progressBar_, 1);
    bar->addWidget(stopButton_);
    layout->addLayout(bar);
    // Never wider than the dialog: a longer destination is cut rather than resizing it.
    destination_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(destination_);
    layout->addWidget(fastBox_);
    if (options_) fastBox_->setChecked(options_->fast);
    connect(fastBox_, &QCheckBox::toggled, this, [this](bool on) {
        if (options_) options_->fast = on;
        if (store_) store_->writeInt(kFastRunsKey, on ? 1 : 0);
    });
    if (!labels.note.empty()) {
        note_ = new QLabel(shown(labels.note), this);
        layout->addWidget(note_);
    }

    connect(startButton_, &QPushButton::clicked, this, &RunDialog::onStart);
    connect(closeButton_, &QPushButton::clicked, this, &RunDialog::reject);
    connect(stopButton_, &QPushButton::clicked, this, &RunDialog::onStop);
    connect(&runTimer_, &QTimer::timeout, this, &RunDialog::onTick);
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] {
        if (!paced_) return;
        paced_->timePassed(PacedRun::Clock::now());
        pacedEvent();
    });
    runTimer_.setInterval(run_->intervalMs());
    showProgress();
}

RunDialog::~RunDialog() {
    // A dialog destroyed by its owner mid-run must not leave the counter set, nor the session
    // in the paced mode.
    if (paced_) {
        // During destruction runEnded(), called by endPaced(), is RunDialog's own version, so no
        // further run starts here.
        paced_->abandon("closed");
        endPaced();
    }
    active_->stop();
}

void RunDialog::onStart() {
    backToOwnRun();
    if (fastBox_->isChecked()) {
        startPaced();
        return;
    }
    if (active_->start()) runTimer_.start();
    showProgress();
}

void RunDialog::startPaced() {
    if (paced_ || active_->running()) return;
    paced_ = std::make_unique<PacedRun>(session_, *active_, PacedRun::RefusedStep::EndsTheRun);
    session_.pacedByReplies = true;
    session_.onLineSent = [this](std::string_view line) {
        if (paced_) paced_->commandSent(line, PacedRun::Clock::now());
    };
    session_.onReply = [this](const ReplyOutcome& reply) {
        if (!paced_) return;
        paced_->replyHandled(reply);
        // Once the link's whole receive has been handled, never inside it: the next command
        // goes only then, and the end of the run may remove what is calling.
        QMetaObject::invokeMethod(this, &RunDialog::receiveHandled, Qt::QueuedConnection);
    };
    // A link that goes ends the run at once, with the link's own box, not the reply bound's.
    session_.onLinkFailure = [this] {
        QMetaObject::invokeMethod(this, &RunDialog::linkFailed, Qt::QueuedConnection);
    };
    fastBox_->setEnabled(false);
    paced_->start();
    pacedEvent();
}

void RunDialog::linkFailed() {
    if (!paced_) return;
    paced_->abandon("the link went");
    endPaced();
}

void RunDialog::receiveHandled() {
    if (paced_) paced_->receiveHandled(PacedRun::Clock::now());
    pacedEvent();
}

void RunDialog::pacedEvent() {
    // A queued call can arrive after the run has ended, for instance when the operator stops it
    // just after a reply.
    if (!paced_) return;
    if (paced_->finished() || paced_->state() == PacedRun::State::Idle) {
        endPaced();
        return;
    }
    if (const auto due = paced_->deadline()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            *due - PacedRun::Clock::now());
        // A deadline already 30 ms past gives -30, raised to 0, so the timer fires on the next
        // turn of the event loop. Starting it again replaces the earlier deadline.
        deadline_.start(static_cast<int>(std::max<long long>(0, left.count())));
    }
    showProgress();
}

void RunDialog::endPaced() {
    deadline_.stop();
    session_.pacedByReplies = false;
    session_.onLineSent = {};
    session_.onReply = {};
    session_.onLinkFailure = {};
    fastBox_->setEnabled(true);
    const bool failed = paced_->state() == PacedRun::State::Failed;
    const PacedRun::Failure failure = paced_->failure();
    paced_.reset();
    if (!failed) {
        showProgress();
        if (runEnded()) return;
        if (active_->progress().closeDialog) reject();
        return;
    }
    const std::optional<LinkFailure> told = failureToTell(session_, failure);
    session_.work.replyErrorFlag = 0;
    // The run has told its end: no watchdog speaks of its last command after it.
    session_.work.replyPending = 0;
    active_->stop();
    if (told) session_.notifier.show(told->style, told->text);
    runEnded();
    showProgress();
}

void RunDialog::onTick() {
    active_->tick();
    if (!active_->running()) {
        // Stopped before runEnded(), because startFurther() starts the same timer again at the new
        // run's interval.
        runTimer_.stop();
        if (runEnded()) {
            showProgress();
            return;
        }
    }
    showProgress();
    if (active_->progress().closeDialog) reject();
}

bool RunDialog::startFurther(TimedRun& run) {
    if (fastBox_->isChecked()) {
        active_ = &run;
        startPaced();
        if (paced_) return true;
        backToOwnRun();
        return false;
    }
    if (!run.start()) return false;
    active_ = &run;
    runTimer_.setInterval(run.intervalMs());
    runTimer_.start();
    return true;
}

// An operator who started a long run on the wrong unit need not wait for it: the run ends
// where it is, as after a failure, and nothing more is sent.
void RunDialog::onStop() {
    if (!active_->running()) return;
    stopping_ = true;
    if (paced_) {
        paced_->abandon("stopped");
        endPaced();
    } else {
        active_->stop();
        runTimer_.stop();
        runEnded();
    }
    stopping_ = false;
    showProgress();
}

void RunDialog::reserveItemWidth(const TimedRun& run) {
    int widest = item_->minimumWidth();
    for (int step = 1; step <= run.stepCount(); ++step) {
        widest = std::max(widest, item_->fontMetrics().horizontalAdvance(shownMessage(run.itemName(step))));
    }
    item_->setFixedWidth(widest + item_->fontMetrics().averageCharWidth());
}

void RunDialog::showProgress() {
    const RunProgress& progress = active_->progress();
    stepBox_->setText(QString::fromStdString(progress.stepText));
    bool isStep = false;
    const int step = QString::fromStdString(progress.stepText).toInt(&isStep);
    item_->setText(isStep && step >= 1 && step <= active_->stepCount()
                       ? shownMessage(active_->itemName(step))
                       : QString());
    const QString destination = shownMessage(runDestination(session_));
    destination_->setText(destinationCaption_ +
                          (destination.isEmpty()
                               ? QCoreApplication::translate("RunDialog", "（なし）")
                               : destination));
    progressBar_->setRange(0, progress.range);
    progressBar_->setValue(progress.position);
    closeButton_->setEnabled(progress.closeEnabled);
    stopButton_->setEnabled(active_->running());
}

void RunDialog::reject() {
    if (active_->running()) return;
    QDialog::reject();
}

void RunDialog::closeEvent(QCloseEvent* event) {
    if (active_->running()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

AllItemsDialog::AllItemsDialog(DialogEnv& env, QWidget* parent)
    : RunDialog(env, std::make_unique<AllItemsRun>(env.session), kAllItemsDialogText, parent),
      session_(env.session),
      check_(env.session),
      checkBox_(new QCheckBox(shownText("RunDialog", kCheckAfterSendingText), this)),
      phase_(new QLabel(this)) {
    controls()->addWidget(checkBox_);
    reserveItemWidth(check_.run());
    // As wide as its longest text, so that the dialog keeps its size.
    const QFontMetrics metrics = phase_->fontMetrics();
    phase_->setFixedWidth(std::max(metrics.horizontalAdvance(shownText("RunDialog", kSendPhaseText)),
                                   metrics.horizontalAdvance(shownText("RunDialog", kCheckPhaseText))) +
                          4);
    buttonRow()->insertWidget(buttonRow()->indexOf(closeButton()) - 1, phase_);
    if (env.runOptions) checkBox_->setChecked(env.runOptions->checkAfterSending);
    connect(checkBox_, &QCheckBox::toggled, this, [options = env.runOptions, store = env.store](bool on) {
        if (options) options->checkAfterSending = on;
        if (store) store->writeInt(kCheckAfterSendKey, on ? 1 : 0);
    });
    connect(startButton(), &QPushButton::clicked, this, [this] {
        if (run().running()) showPhase(kSendPhaseText);
    });
}

void AllItemsDialog::showPhase(std::string_view phase) {
    phase_->setText(shownText("RunDialog", phase));
}

AllItemsDialog::~AllItemsDialog() {
    if (checking_) {
        check_.run().stop();
        check_.end();  // the image as it was sent
    }
    backToOwnRun();  // the check's run goes with this dialog, before RunDialog's end
}

bool AllItemsDialog::runEnded() {
    if (checking_) {
        checking_ = false;
        checkBox_->setEnabled(true);
        const bool asked = check_.run().lastStep() > 0;
        if (const auto rows = check_.end()) {
            showDifferences(*rows, this);
        } else if (asked && !stoppedByOperator()) {
            // The failure's own box cannot tell that everything had been sent.
            session_.notifier.show(session_.edition.warningBox, kCheckStoppedText);
        }
        return false;
    }
    const bool sent = run().progress().closeDialog;
    if (!sent || !checkBox_->isChecked()) return false;
    check_.begin();
    checking_ = true;
    checkBox_->setEnabled(false);
    showPhase(kCheckPhaseText);
    if (startFurther(check_.run())) return true;
    // The check could not start (the link has gone since): the image stays as it was sent.
    if (checking_) {
        checking_ = false;
        checkBox_->setEnabled(true);
        check_.end();
    }
    return false;
}

ReadBackDialog::ReadBackDialog(DialogEnv& env, QWidget* parent)
    : RunDialog(env, std::make_unique<ReadBackRun>(env.session), kReadBackDialogText, parent) {}

bool ReadBackDialog::runEnded() {
    static_cast<ReadBackRun&>(run()).settleStoppedShort();
    return false;
}

}  // namespace xrv::gui
