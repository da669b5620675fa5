#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace xrv::testing {

// Waits for the next modal dialog (not a message box) to open, gives it to `inspect` and
// closes it.
inline void closeNextDialog(std::function<void(QDialog*)> inspect) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, inspect] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        inspect(dialog);
        dialog->reject();
    });
    poll->start(5);
}

}  // namespace xrv::testing
