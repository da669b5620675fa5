#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "switcher/device.h"
#include "switcher/fault_plan.h"

class QCoreApplication;

namespace xrvsim {

struct HostPort {
    QString host;
    quint16 port = 0;
};

// Everything the command line chose.
struct SimOptions {
    std::optional<Model> model;  // none: the state file's, else the first model
    std::vector<HostPort> listen;
    bool pty = false;
    QString ptyLink;
    QString tty;
    std::vector<int> rs485Addresses;
    std::optional<HostPort> dial;
    QString dialFrom;  // empty: the system chooses the local address
    int units = 1;
    QString stateFile;
    bool stateFromXrvnet = false;
    QString logFile;
    FaultPlan faults;
    int splitBytes = 0;  // 0: every reply in one write
    int splitGapMs = 20;
    int delayMs = 0;
    int baud = 0;  // 0: no wire-time emulation
    int sequenceUnitMs = 1000;
};

// Parses the command line (and handles --help and --version). False with `error` set when an
// option is wrong.
bool parseOptions(const QCoreApplication& app, SimOptions& options, QString& error);

}  // namespace xrvsim
