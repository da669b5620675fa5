#include "dialogs/status_dialog.h"

#include <QFrame>
#include <QShowEvent>
#include <QVBoxLayout>

namespace xrv::gui {

namespace {

constexpr int kMargin = 8;

}  // namespace

StatusDialog::StatusDialog(DialogEnv& env, QWidget* parent)
    : QDialog(parent), env_(env), monitor_(env.session), view_(new StatusView) {
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    const auto caption = [this] {
        return dialogCaption(env_, monitor_.captionTexts(), env_.session.work.filePath,
                             [this](std::string_view text) {
                                 return dialogText(env_.session.edition.programName,
                                                   "StatusDialog", text);
                             });
    };
    setWindowTitle(caption());
    followCaption(*this, caption);

    auto* layout = new QVBoxLayout(this);
    if (env_.session.edition.statusFramedArea) {
        auto* frame = new QFrame(this);
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        auto* inside = new QVBoxLayout(frame);
        inside->setContentsMargins(0, 0, 0, 0);
        inside->addWidget(view_);
        // The sizes by model leave little more than the picture needs.
        layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
        layout->addWidget(frame);
    } else {
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view_);
    }

    const StatusPlacement place = monitor_.placement();
    setFixedSize(place.width, place.height);
    move(place.x, place.y);
    view_->showPicture(monitor_.picture());
    connect(&pollTimer_, &QTimer::timeout, this, &StatusDialog::onTick);
}

bool StatusDialog::startPolling() {
    if (!monitor_.open()) return false;
    pollTimer_.start(monitor_.intervalMs());
    view_->showPicture(monitor_.picture());
    return true;
}

int StatusDialog::exec() {
    if (!startPolling()) return Rejected;
    return QDialog::exec();
}

void StatusDialog::showEvent(QShowEvent* event) {
    // A spontaneous show comes from the window system, such as a restore after minimising, and
    // must not report the opening again.
    if (!event->spontaneous() && env_.onOpened) env_.onOpened();
    QDialog::showEvent(event);
}

void StatusDialog::onTick() {
    monitor_.tick();
    // A tick can end the polling; the timer then stops, but the picture that tick left is still
    // shown.
    if (!monitor_.polling()) pollTimer_.stop();
    view_->showPicture(monitor_.picture());
}

// QDialog routes accept, reject and the close box through done(), so none of them leaves the poll
// running.
void StatusDialog::done(int result) {
    pollTimer_.stop();
    monitor_.close();
    QDialog::done(result);
}

}  // namespace xrv::gui
