/*
 * Loads a settings file and prints the command lines of a run step by step, without opening a
 * link. The chosen run decides the step count and the source of each line; a step that yields no
 * line is explained on standard error and the loop goes on.
 */
#include "catalogue/runs.h"
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/unsent_steps.h"

namespace xrv::cli {

// Prints the command lines a send-all (or read-back) run would send for a settings file, each
// with its own CR LF, and nothing else on standard output.
int runLines(const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Prints, in order, the command lines that the send-all run (or with --read-back the "
        "read-back run) sends for the settings file. Steps that send nothing are reported on "
        "standard error with their step number, item and reason. Exit status 1 when the file "
        "is missing, or damaged (the lines of what could be read are printed first); 2 for a "
        "usage error.");
    addEditionOption(parser);
    const QCommandLineOption readBack("read-back", "The read-back run's requests instead.");
    parser.addOption(readBack);
    parser.addPositionalArgument("FILE", "The settings file (.dat).");
    if (const auto code = parseArguments(parser, args, 1)) return *code;
    const Edition* edition = editionFrom(parser, args.first());
    if (edition == nullptr) return 2;

    const QString path = parser.positionalArguments().first();
    SettingsImage image;
    const FileReport report = loadImage(path, *edition, image);
    if (!report.opened) return 1;
    // Not a reason to stop: the image started from defaults, so its steps can still be encoded.
    // The exit status reports the damage at the end.
    if (!report.complete) {
        err() << path << ": the file is incomplete or damaged; what could be read is used\n";
    }

    const int inputs = inputCount(image);
    const bool reading = parser.isSet(readBack);
    const int steps = reading ? readBackStepCount(inputs) : allItemsStepCount(inputs);
    // Steps count from 1 and a refused one keeps its number: if step 2 is refused, the next line
    // printed is that of step 3.
    for (int step = 1; step <= steps; ++step) {
        // Encoded::of() gives a read-back request the same type as a send-all command, so one
        // refusal test and one output path serve both.
        const Encoded command = reading ? Encoded::of(readBackCommand(inputs, step))
                                        : allItemsCommand(image, *edition, step);
        if (!command) {
            err() << "step " << step << " (" << sendAllStepItem(inputs, step)
                  << "): " << refusalInEnglish(command.refusal) << "\n";
            continue;
        }
        outBytes(*command.line);
    }
    err().flush();
    return report.complete ? 0 : 1;
}

}  // namespace xrv::cli
