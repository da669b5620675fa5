/*
 * Reads a switcher's settings over a link and stores them as a file. Options and the save target
 * are checked before the link is opened, so a mistake costs no traffic. The read-back run then
 * works on the image inside the OnlineSession, and saveImage writes that same image once the run
 * has succeeded.
 */
#include "catalogue/runs.h"
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/online_run.h"

namespace xrv::cli {

int runPull(const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Reads every item back from a switcher (the read-back run) into a settings file; the "
        "file is written only when the run completed. Exit status 1 when the run failed (a "
        "step without its reply, or with a reply that does not answer it; nothing is written) "
        "or the file could not be written; 2 for a usage error.");
    addLinkOptions(parser);
    addPacingOption(parser);
    addProgressOption(parser);
    addModelOption(parser);
    parser.addPositionalArgument("FILE", "The settings file to write.");
    if (auto code = parseArguments(parser, args, 1)) return *code;
    const Edition* edition = editionFrom(parser, args.first());
    if (edition == nullptr) return 2;
    const std::optional<Pacing> pacing = pacingOption(parser, args.first());
    if (!pacing) return 2;
    const std::optional<int> model = modelFrom(parser, args.first());
    if (!model) return 2;
    const std::optional<LinkTarget> target = linkOption(parser, *edition, args.first());
    if (!target) return 2;

    // Found out now rather than after the whole run.
    const QString path = parser.positionalArguments().first();
    if (!checkSaveTarget(path, args.first())) return 1;

    OnlineSession online(*edition);
    if (!openLink(online, *target, args.first())) return 1;
    // A reference, not a copy: the run is built on the session and changes this image in place, so
    // the final save sees what was read.
    SettingsImage& image = online.image();
    image.model = *model;
    // Done before the run starts, so that the replies are laid over a fully filled image and not
    // over an empty one.
    resetImageToDefaults(image, kFactoryPassword);
    ReadBackRun run(online.session());
    ProgressBar progress(parser.isSet("progress"));
    const RunResult result = driveRun(online, run, RunPurpose::Pull, *pacing, progress);
    out() << "pull: " << describe(result) << "\n";
    // Part of the image may already hold replies at this point. Returning here drops it with the
    // session, and an existing file keeps its contents.
    if (!result.ok()) {
        err() << args.first() << ": " << result.failure << "; nothing was written\n";
        return 1;
    }
    return saveImage(path, image, args.first()) ? 0 : 1;
}

}  // namespace xrv::cli
