#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

namespace xrv::testing {

struct SeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon;
    QWidget* owner;
    QMessageBox::StandardButtons buttons;
};

// Answers the modal message boxes that the code under test shows: records each one, runs the
// optional hook while it is open, then presses `answer` (OK unless told otherwise).
class BoxWatcher : public QObject {
  public:
    explicit BoxWatcher(QMessageBox::StandardButton answer = QMessageBox::Ok) : answer_(answer) {
        connect(&poll_, &QTimer::timeout, this, &BoxWatcher::poll);
        poll_.start(5);
    }

    void setAnswer(QMessageBox::StandardButton answer) { answer_ = answer; }
    // Runs once, while the next box is open, before it is answered.
    void whileNextBoxOpen(std::function<void()> hook) { hook_ = std::move(hook); }

    std::vector<SeenBox> seen;
    QStringList texts() const {
        QStringList out;
        for (const auto& b : seen) out << b.text;
        return out;
    }

  private:
    void poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == current_) return;
        current_ = box;
        seen.push_back({box->windowTitle(), box->text(), box->icon(), box->parentWidget(),
                        box->standardButtons()});
        if (auto hook = std::exchange(hook_, nullptr)) hook();
        QAbstractButton* button = box->button(answer_);
        if (!button) button = box->button(QMessageBox::Ok);
        if (button) button->click();
    }

    QTimer poll_;
    QPointer<QMessageBox> current_;
    QMessageBox::StandardButton answer_;
    std::function<void()> hook_;
};

}  // namespace xrv::testing
