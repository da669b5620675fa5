/*
 * Connects the operating system's signals and terminals to the Qt event loop. A stop signal
 * becomes a normal quit, so main gets to its clean-up. A terminal endpoint is handed to the caller
 * only after it has opened; one that fails is destroyed on return.
 */
#include "os_endpoints.h"

#include <signal.h>
#include <stdio.h>

#include <QCoreApplication>

#include "posix/signal_watch.h"
#include "posix/terminal_endpoints.h"

namespace xrvsim {

bool watchStopSignals(QString& error) {
    // A reader of stdout that has gone must not end the switcher.
    ::signal(SIGPIPE, SIG_IGN);
    // Owned by the application object, so it lasts as long as the event loop it stops.
    auto* watch = new SignalWatch(QCoreApplication::instance());
    if (!watch->install()) {
        error = "cannot watch SIGINT and SIGTERM";
        return false;
    }
    QObject::connect(watch, &SignalWatch::stopRequested, QCoreApplication::instance(),
                     [](int) { QCoreApplication::quit(); });
    return true;
}

bool openTerminalEndpoints(const SimOptions& o, Bus& bus, const Pacing& pacing, SimLog& log,
                           std::vector<std::unique_ptr<QObject>>& endpoints, QString& error) {
    if (o.pty) {
        auto pty = std::make_unique<PtyEndpoint>(bus, pacing, log);
        if (!pty->open(o.ptyLink, error)) return false;
        endpoints.push_back(std::move(pty));
    }
    if (!o.tty.isEmpty()) {
        auto tty = std::make_unique<TtyEndpoint>(bus, pacing, log);
        if (!tty->open(o.tty, o.baud, error)) return false;
        // The lambda keeps its own copy of the path, so it does not depend on the lifetime of the
        // options.
        const QString path = o.tty;
        QObject::connect(tty.get(), &TtyEndpoint::lost, QCoreApplication::instance(), [path] {
            fprintf(stderr, "xrvsim: %s: the serial device has gone\n",
                    path.toLocal8Bit().constData());
            // Status 1 tells a lost device from a requested stop, which ends with 0.
            QCoreApplication::exit(1);
        });
        endpoints.push_back(std::move(tty));
    }
    return true;
}

}  // namespace xrvsim
