#include "dialogs/gui_notifier.h"

#include <QApplication>
#include <QTimer>
#include <algorithm>

#include "dialogs/message_box.h"
#include "dialogs/qt_text.h"

namespace xrv::gui {

namespace {

QMessageBox::Icon iconOf(BoxIcon icon) {
    switch (icon) {
        case BoxIcon::Stop:
            return QMessageBox::Critical;
        case BoxIcon::Exclamation:
            return QMessageBox::Warning;
        case BoxIcon::Question:
            return QMessageBox::Question;
        case BoxIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

QString boxCaption(std::string_view caption) {
    return shownText("Messages", caption);
}

}  // namespace

QWidget* GuiNotifier::owner() const {
    // A modal dialog blocks the other windows, so the box must belong to it to be usable.
    // Otherwise the main window owns it, or nothing once that window is destroyed.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return mainWindow_.data();
}

void GuiNotifier::show(const BoxStyle& style, const Message& text) {
    enqueue({boxCaption(style.caption), style.icon, style.sound, shownMessage(text)});
}

void GuiNotifier::showFromLink(const BoxStyle& style, const Message& text) {
    Pending box{boxCaption(style.caption), style.icon, style.sound, shownMessage(text)};
    if (dismissedLately(box)) return;
    enqueue(std::move(box));
}

void GuiNotifier::enqueue(Pending box) {
    if (alreadyThere(box)) return;
    queue_.push_back(std::move(box));
    scheduleDrain();
}

bool GuiNotifier::dismissedLately(const Pending& box) {
    const auto now = clock_();
    std::erase_if(dismissed_, [now](const Dismissed& d) { return now - d.at >= kHoldBack; });
    return std::any_of(dismissed_.cbegin(), dismissed_.cend(),
                       [&box](const Dismissed& d) { return d.box.sameBox(box); });
}

bool GuiNotifier::alreadyThere(const Pending& box) const {
    if (showing_ && showing_->sameBox(box)) return true;
    for (const Pending& waiting : queue_) {
        if (waiting.sameBox(box)) return true;
    }
    return false;
}

void GuiNotifier::exec(const Pending& box) {
    // Qt has one system beep; both the simple beep and the question sound map to it.
    if (box.sound != BoxSound::None) QApplication::beep();
    MessageBox message(iconOf(box.icon), box.caption, box.text, QMessageBox::Ok, owner());
    message.exec();
}

void GuiNotifier::showNow(const BoxStyle& style, const Message& text) {
    const bool wasBusy = busy_;
    busy_ = true;
    exec({boxCaption(style.caption), style.icon, style.sound, shownMessage(text)});
    busy_ = wasBusy;
    if (!queue_.empty()) scheduleDrain();
}

void GuiNotifier::scheduleDrain() {
    if (busy_ || scheduled_) return;
    scheduled_ = true;
    QTimer::singleShot(0, &context_, [this] {
        scheduled_ = false;
        drain();
    });
}

void GuiNotifier::drain() {
    if (busy_) return;
    busy_ = true;
    while (!queue_.empty()) {
        showing_ = queue_.front();
        queue_.pop_front();
        exec(*showing_);
        std::erase_if(dismissed_, [this](const Dismissed& d) { return d.box.sameBox(*showing_); });
        dismissed_.push_back({*std::move(showing_), clock_()});
        showing_.reset();
    }
    busy_ = false;
}

bool GuiNotifier::ask(std::string_view caption, const Message& text) {
    // A question comes after the boxes already raised, which may tell what it is about.
    drain();
    const bool wasBusy = busy_;
    busy_ = true;
    QApplication::beep();
    MessageBox question(QMessageBox::Question, caption.empty() ? programName_ : boxCaption(caption),
                        shownMessage(text), QMessageBox::Yes | QMessageBox::No, owner());
    const bool yes = question.exec() == QMessageBox::Yes;
    busy_ = wasBusy;
    if (!queue_.empty()) scheduleDrain();
    return yes;
}

}  // namespace xrv::gui
