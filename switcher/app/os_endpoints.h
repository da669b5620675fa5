#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "line_session.h"
#include "options.h"

namespace xrvsim {

class SimLog;

// What the switcher needs of the operating system beyond Qt: pseudo-terminals, serial devices
// by path and signals are POSIX only (posix/); a Windows build (windows/) serves TCP alone.

// SIGINT and SIGTERM quit the event loop, and a reader of stdout that has gone does no harm.
bool watchStopSignals(QString& error);

// Opens the --pty and --tty endpoints the options ask for, adding them to `endpoints`. Losing
// the --tty device ends the program.
bool openTerminalEndpoints(const SimOptions& o, Bus& bus, const Pacing& pacing, SimLog& log,
                           std::vector<std::unique_ptr<QObject>>& endpoints, QString& error);

}  // namespace xrvsim
