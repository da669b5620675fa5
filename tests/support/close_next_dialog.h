#pragma once

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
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
        QPointer<QDialog> dialog = openDialog();
        if (!dialog) return;
        poll_.stop();
        seen_ = true;
        act_(dialog);
        // `act` may have returned early on a failed check: the dialog must not hang the test.
        if (dialog && dialog->isVisible()) dialog->reject();
    }

    // The modal dialog open now; a message box that a link raised over it is not the dialog
    // waited for.
    static QDialog* openDialog() {
        auto* active = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (active && active->isVisible() && !qobject_cast<QMessageBox*>(active)) return active;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(w);
            if (dialog && dialog->isVisible() && dialog->isModal() &&
                !qobject_cast<QMessageBox*>(dialog)) {
                return dialog;
            }
        }
        return nullptr;
    }

    QTimer poll_;
    std::function<void(QDialog*)> act_;
    bool seen_ = false;
};

}  // namespace xrv::testing
