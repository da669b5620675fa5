#include "dialogs/run_dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "dialogs/message_box.h"
#include "dialogs/qt_text.h"

namespace xrv::gui {

namespace {

// Wide enough for the largest step number, 214.
constexpr int kStepBoxWidth = 48;

}  // namespace

RunDialog::RunDialog(DialogEnv& env, std::unique_ptr<TimedRun> run, const RunDialogText& dialogText,
                     QWidget* parent)
    : QDialog(parent),
      run_(std::move(run)),
      stepBox_(new QLineEdit(this)),
      startButton_(new QPushButton(this)),
      closeButton_(new QPushButton(this)),
      progressBar_(new QProgressBar(this)) {
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(dialogCaption(
        env, [&](auto peer) { return runDialogCaption(dialogText, env.session, peer); }));
    const RunDialogLabels labels = runDialogLabels(dialogText, env.session.edition);

    stepBox_->setReadOnly(true);
    stepBox_->setFixedWidth(kStepBoxWidth);
    stepBox_->setFocusPolicy(Qt::NoFocus);
    startButton_->setText(qtText(labels.startButton));
    startButton_->setAutoDefault(false);
    closeButton_->setText(qtText(labels.closeButton));
    closeButton_->setAutoDefault(false);
    progressBar_->setTextVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // As wide as the caption needs, a destination peer's address included.
    layout->addSpacerItem(new QSpacerItem(titleBarWidth(*this, windowTitle()), 0,
                                          QSizePolicy::Minimum, QSizePolicy::Fixed));
    auto* buttons = new QHBoxLayout;
    if (labels.stepBoxLeft) buttons->addWidget(stepBox_);
    buttons->addWidget(startButton_);
    if (!labels.stepBoxLeft) buttons->addWidget(stepBox_);
    buttons->addStretch(1);
    buttons->addWidget(closeButton_);
    layout->addLayout(buttons);
    layout->addWidget(progressBar_);
    if (!labels.note.empty()) {
        note_ = new QLabel(qtText(labels.note), this);
        layout->addWidget(note_);
    }

    connect(startButton_, &QPushButton::clicked, this, &RunDialog::onStart);
    connect(closeButton_, &QPushButton::clicked, this, &RunDialog::reject);
    connect(&runTimer_, &QTimer::timeout, this, &RunDialog::onTick);
    runTimer_.setInterval(run_->intervalMs());
    showProgress();
}

RunDialog::~RunDialog() {
    // A dialog destroyed by its owner mid-run must not leave the counter set.
    run_->stop();
}

void RunDialog::onStart() {
    if (run_->start()) runTimer_.start();
    showProgress();
}

void RunDialog::onTick() {
    run_->tick();
    if (!run_->running()) runTimer_.stop();
    showProgress();
    if (run_->progress().closeDialog) reject();
}

void RunDialog::showProgress() {
    const RunProgress& progress = run_->progress();
    stepBox_->setText(QString::fromStdString(progress.stepText));
    progressBar_->setRange(0, progress.range);
    progressBar_->setValue(progress.position);
    closeButton_->setEnabled(progress.closeEnabled);
}

void RunDialog::reject() {
    if (run_->running()) return;
    QDialog::reject();
}

void RunDialog::closeEvent(QCloseEvent* event) {
    if (run_->running()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

AllItemsDialog::AllItemsDialog(DialogEnv& env, QWidget* parent)
    : RunDialog(env, std::make_unique<AllItemsRun>(env.session), kAllItemsDialogText, parent) {}

ReadBackDialog::ReadBackDialog(DialogEnv& env, QWidget* parent)
    : RunDialog(env, std::make_unique<ReadBackRun>(env.session), kReadBackDialogText, parent) {}

}  // namespace xrv::gui
