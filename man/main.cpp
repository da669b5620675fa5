// help_to_man: writes a program's manual page from what its --help prints, so the two never
// drift. Run by the build, never installed.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QProcess>
#include <QSaveFile>
#include <cstdio>

#include "man/help_page.h"

namespace {

// The help text of `program arguments... --help`; empty with a message when it cannot be had.
bool helpOf(const QString& program, QStringList arguments, std::string& help) {
    // The list is the function's own copy. --help goes last, behind a subcommand's name, so that
    // the subcommand answers it.
    arguments << QStringLiteral("--help");
    QProcess process;
    process.start(program, arguments);
    // waitForFinished is also false when the program could not be started or runs longer than 30
    // seconds. The exit status comes before the exit code, which means nothing after a crash.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        std::fprintf(stderr, "help_to_man: %s %s failed\n", qPrintable(program),
                     qPrintable(arguments.join(' ')));
        return false;
    }
    // Only standard output goes into the page; help is left untouched on failure.
    help = process.readAllStandardOutput().toStdString();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    const QCommandLineOption program("program", "The program to run.", "PATH");
    const QCommandLineOption name("name", "Its name as typed.", "NAME");
    const QCommandLineOption summary("summary", "The NAME line's summary.", "TEXT");
    // An ordinary option with a value, so the parser's built-in version option must not be added
    // beside it.
    const QCommandLineOption version("version", "The package's version.", "VERSION");
    const QCommandLineOption date("date", "The release date.", "DATE");
    const QCommandLineOption seeAlso("see-also", "A page to refer to. Repeatable.", "PAGE");
    const QCommandLineOption commands("commands", "Add each listed command's own --help.");
    const QCommandLineOption output("output", "The page to write.", "FILE");
    p.addOptions({program, name, summary, version, date, seeAlso, commands, output});
    p.process(app);
    // Checks that each option was given, not that its value has text.
    for (const auto& required : {program, name, summary, version, date, output}) {
        if (!p.isSet(required)) {
            std::fprintf(stderr, "help_to_man: --%s is required\n",
                         qPrintable(required.names().first()));
            return 2;
        }
    }

    const QString path = p.value(program);
    std::string help;
    if (!helpOf(path, {}, help)) return 1;
    std::vector<xrv::man::CommandHelp> commandHelps;
    if (p.isSet(commands)) {
        // One failing subcommand ends the run before the output is opened, so a page with missing
        // commands is not written.
        for (const std::string& command : xrv::man::commandNames(help)) {
            std::string commandHelp;
            if (!helpOf(path, {QString::fromStdString(command)}, commandHelp)) return 1;
            commandHelps.push_back({command, commandHelp});
        }
    }
    xrv::man::PageInfo info{p.value(name).toStdString(), p.value(summary).toStdString(),
                            p.value(version).toStdString(), p.value(date).toStdString(), {}};
    for (const QString& page : p.values(seeAlso)) info.seeAlso.push_back(page.toStdString());

    const std::string page = xrv::man::manPage(info, help, commandHelps);
    // QSaveFile writes to a temporary file and replaces the target only in commit. After a failed
    // or short write an existing page stays as it was.
    QSaveFile file(p.value(output));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(page.data(), static_cast<qint64>(page.size())) !=
            static_cast<qint64>(page.size()) ||
        !file.commit()) {
        std::fprintf(stderr, "help_to_man: cannot write %s\n", qPrintable(p.value(output)));
        return 1;
    }
    return 0;
}
