/*
 * Entry point of xrvctl: it finds the subcommand by name in a table and turns its result into the
 * process exit status. main sets up the platform and the Qt application, then run answers help and
 * version itself or passes the remaining arguments to the command. When the command returns, run
 * checks that standard output could be written, and a failed write overrides the command's own
 * code.
 */
#include <QCoreApplication>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "platform/standard_output.h"
#include "xrv_version.h"

namespace xrv::cli {
namespace {

// One row per subcommand; add a row here and a cmd_<name>.cpp beside this file.
const Command kCommands[] = {
    {"new", "write a settings file holding the defaults", runNew},
    {"show", "print a readable summary of a settings file", runShow},
    {"export", "print a settings file as JSON", runExport},
    {"import", "write a settings file from JSON", runImport},
    {"push", "send every item of a settings file to a switcher", runPush},
    {"pull", "read every item back from a switcher into a settings file", runPull},
    {"send", "send one command line and print the reply", runSend},
    {"status", "print the sources of the 16 outputs", runStatus},
    {"listen", "push to or pull from every switcher that dials in", runListen},
    {"lines", "print the command lines a send-all or read-back run sends", runLines},
};

// Shared by the help text and the message for an unknown command, so both show the same line.
constexpr char kUsageLine[] = "Usage: xrvctl <command> [options] [arguments]\n";

// The caller picks the stream: standard error when the command is missing, standard output when
// help was asked for.
void printUsage(QTextStream& stream) {
    stream << kUsageLine
           << "       xrvctl -h | --help | -V | --version\n\n"
              "Writes, reads and converts the settings files of the "
           << QString::fromStdString(modelNames(", ", " and "))
           << "\n"
              "switchers, and sends them to a switcher or reads them back from one over TCP\n"
              "or a serial line.\n\nCommands:\n";
    for (const Command& c : kCommands) {
        // Names are padded to ten columns, so "new" is followed by seven spaces; a name of ten
        // letters or more would run into its summary.
        stream << "  " << QString::fromLatin1(c.name).leftJustified(10) << c.summary << '\n';
    }
    // These statuses are a promise to scripts, so a command that returns another code needs its
    // line here.
    stream << "\nStandard output holds only results; for push and pull their result lines (the\n"
              "summary, the lines of --verify, the line of unsent steps). Messages go to standard\n"
              "error, in English, one line for each failure, and never show the password number\n"
              "(PN******). The progress of push and pull goes there too: a bar on a terminal,\n"
              "otherwise nothing unless --progress asks for a plain line for each step. (xrvctl\n"
              "1.0.0 printed progress lines on standard output, and failures could add the window\n"
              "programs' message texts on standard error.)\n"
              "\nExit status:\n"
              "  0  done completely\n"
              "  1  failed; show and lines: the file is missing or damaged (what could be read is\n"
              "     printed first; export prints nothing for it); push --verify: a field differs;\n"
              "     any command: its standard output could not be written\n"
              "  2  usage error\n"
              "  3  push completed but had to leave steps unsent, as its last line says\n"
              "\n'xrvctl <command> --help' describes one command.\n";
    stream.flush();
}

// The name must match exactly, including case. The pointer leads into the static table and stays
// valid; null means there is no such command.
const Command* findCommand(const QString& name) {
    for (const Command& c : kCommands) {
        if (name == QLatin1String(c.name)) return &c;
    }
    return nullptr;
}

int run(const QStringList& args) {
    // The first argument is the program itself, so fewer than two means no command was given.
    if (args.size() < 2) {
        printUsage(err());
        return 2;
    }
    const QString name = args.at(1);
    if (name == "--help" || name == "-h" || name == "help") {
        printUsage(out());
        return outputWritten("xrvctl") ? 0 : 1;
    }
    if (name == "--version" || name == "-V") {
        out() << "xrvctl " << QString::fromUtf8(kPackageVersion.data(), kPackageVersion.size())
              << '\n';
        return outputWritten("xrvctl") ? 0 : 1;
    }
    const Command* command = findCommand(name);
    if (command == nullptr) {
        // Only the wording differs; both cases print the usage line and end with 2.
        if (name.startsWith('-')) {
            err() << "xrvctl: unknown option " << name << "\n";
        } else {
            err() << "xrvctl: unknown command '" << name << "'\n";
        }
        err() << kUsageLine << "Try 'xrvctl --help' for the commands.\n";
        return 2;
    }
    // Tested after help, version and unknown names, so those work without a title converter, while
    // no command runs without one.
    if (!haveTitleConverter()) {
        err() << "xrvctl: " << gui::kNoTitleConverterText.data() << '\n';
        return 1;
    }
    // Turns {"xrvctl", "show", "a.dat"} into {"xrvctl show", "a.dat"}, since the parser takes the
    // first entry as the program name.
    QStringList commandArgs = args.mid(2);
    commandArgs.prepend("xrvctl " + name);
    const int code = command->run(commandArgs);
    const bool written = outputWritten(commandArgs.first());
    err().flush();
    // A push that returns 3 for unsent steps still ends with 1 if its result lines could not be
    // written.
    return written ? code : 1;
}

}  // namespace
}  // namespace xrv::cli

int main(int argc, char** argv) {
    // A reader that closes the pipe ends the command through a failed write, not a signal.
    xrv::platform::failWritesToClosedPipes();
    // Must exist before arguments() is called and before a command uses timers or sockets.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("xrvctl");
    return xrv::cli::run(QCoreApplication::arguments());
}
