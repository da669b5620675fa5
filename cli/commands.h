#pragma once

#include <QStringList>

namespace xrv::cli {

// A subcommand receives its own arguments; args[0] is "xrvctl <name>", so it can hand the list
// to a QCommandLineParser as it stands. It returns the process exit code.
using CommandFunction = int (*)(const QStringList& args);

struct Command {
    const char* name;
    const char* summary;
    CommandFunction run;
};

int runNew(const QStringList& args);
int runShow(const QStringList& args);
int runExport(const QStringList& args);
int runImport(const QStringList& args);
int runLines(const QStringList& args);
int runPush(const QStringList& args);
int runPull(const QStringList& args);
int runSend(const QStringList& args);
int runStatus(const QStringList& args);
int runListen(const QStringList& args);

}  // namespace xrv::cli
