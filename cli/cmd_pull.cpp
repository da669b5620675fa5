#include "catalogue/runs.h"
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/online_run.h"

namespace xrv::cli {

int runPull(const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Reads every item back from a switcher (the read-back run) into a settings file; the "
        "file is written only when the run completed.");
    addLinkOptions(parser);
    addPacingOption(parser);
    parser.addOption(
        {"model", "Switcher model: A (32 inputs, default), B (48) or C (64).", "A|B|C", "A"});
    parser.addPositionalArgument("FILE", "The settings file to write.");
    if (auto code = parseArguments(parser, args, 1)) return *code;
    const Edition* edition = editionFrom(parser, args.first());
    if (edition == nullptr) return 2;
    const std::optional<Pacing> pacing = pacingOption(parser, args.first());
    if (!pacing) return 2;
    const QString modelName = parser.value("model").toUpper();
    const int model = modelName == "A" ? 0 : modelName == "B" ? 1 : modelName == "C" ? 2 : -1;
    if (model < 0) {
        err() << args.first() << ": --model must be A, B or C, not '" << parser.value("model")
              << "'\n";
        return 2;
    }
    const std::optional<LinkSpec> target = linkOption(parser, args.first());
    if (!target) return 2;

    OnlineSession online(*edition);
    if (!openLink(online, *target, args.first())) return 1;
    SettingsImage& image = online.image();
    image.model = model;
    resetImageToDefaults(image, kFactoryPassword);
    ReadBackRun run(online.session());
    ProgressBar progress;
    const RunResult result = driveRun(online, run, RunPurpose::Pull, *pacing, progress);
    out() << "pull: " << describe(result) << "\n";
    if (!result.ok) {
        err() << args.first() << ": " << result.failure << "; nothing was written\n";
        return 1;
    }
    const QString path = parser.positionalArguments().first();
    std::string writeError;
    if (!writeSettingsFile(path.toStdString(), image, &writeError)) {
        err() << args.first() << ": " << QString::fromStdString(writeError) << "\n";
        return 1;
    }
    return 0;
}

}  // namespace xrv::cli
