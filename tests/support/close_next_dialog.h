#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace xrv::testing {

// Waits for the next modal dialog (not a message box) to open, gives it to `act`, and closes it
// unless `act` did. It watches only while it lives and takes one dialog at most: a dialog that
// never opens leaves nothing behind that could run after the test.
class NextDialogCloser {
  public:
    [[nodiscard]] explicit NextDialogCloser(std::function<void(QDialog*)> act)
        : act_(std::move(act)) {
        QObject::connect(&poll_, &QTimer::timeout, &poll_, [this] { poll(); });
        poll_.start(5);
    }
    NextDialogCloser(const NextDialogCloser&) = delete;
    NextDialogCloser& operator=(const NextDialogCloser&) = delete;

    bool seen() const { return seen_; }

  private:
    void poll() {
        QPointer<QDialog> dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        poll_.stop();
        seen_ = true;
        act_(dialog);
        // `act` may have returned early on a failed check: the dialog must not hang the test.
        if (dialog && dialog->isVisible()) dialog->reject();
    }

    QTimer poll_;
    std::function<void(QDialog*)> act_;
    bool seen_ = false;
};

}  // namespace xrv::testing
