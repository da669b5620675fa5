#include "catalogue/runs.h"
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/image_diff.h"
#include "cli/online_run.h"

namespace xrv::cli {

namespace {

// The switcher's settings read back into `read`, starting from the model's defaults.
RunResult readBack(OnlineSession& online, Pacing pacing, int model, SettingsImage& read) {
    SettingsImage& image = online.image();
    image.model = model;
    resetImageToDefaults(image, kFactoryPassword);
    ReadBackRun run(online.session());
    ProgressBar progress;
    const RunResult result = driveRun(online, run, RunPurpose::Pull, pacing, progress);
    read = image;
    return result;
}

}  // namespace

int runPush(const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Sends every item of a settings file to a switcher (the send-all run).");
    addLinkOptions(parser);
    addPacingOption(parser);
    parser.addOption(
        {"verify", "Read everything back afterwards and report each field that differs."});
    parser.addPositionalArgument("FILE", "The settings file to send.");
    if (auto code = parseArguments(parser, args, 1)) return *code;
    const Edition* edition = editionFrom(parser, args.first());
    if (edition == nullptr) return 2;
    const std::optional<Pacing> pacing = pacingOption(parser, args.first());
    if (!pacing) return 2;
    const std::optional<LinkSpec> target = linkOption(parser, args.first());
    if (!target) return 2;

    const QString path = parser.positionalArguments().first();
    SettingsImage sent;
    const FileReport report = loadImage(path, *edition, sent);
    if (!report.opened) {
        err() << args.first() << ": cannot read " << path << "\n";
        return 1;
    }
    if (!report.complete) {
        err() << args.first() << ": " << path << " is incomplete or damaged; nothing was sent\n";
        return 1;
    }

    OnlineSession online(*edition);
    if (!openLink(online, *target, args.first())) return 1;
    online.image() = sent;
    AllItemsRun run(online.session());
    ProgressBar progress;
    const RunResult pushed = driveRun(online, run, RunPurpose::Push, *pacing, progress);
    out() << "push: " << describe(pushed) << "\n";
    if (!pushed.ok()) {
        err() << args.first() << ": " << pushed.failure << "\n";
        return 1;
    }
    if (!parser.isSet("verify")) return 0;

    SettingsImage read;
    const RunResult verified = readBack(online, *pacing, sent.model, read);
    out() << "verify: " << describe(verified) << "\n";
    if (!verified.ok()) {
        err() << args.first() << ": read-back: " << verified.failure << "\n";
        return 1;
    }
    const std::vector<std::string> differences = coveredDifferences(sent, read, *edition);
    for (const std::string& line : differences)
        out() << "differs: " << QString::fromStdString(line) << "\n";
    out() << "verify: " << differences.size() << " fields differ\n";
    return differences.empty() ? 0 : 1;
}

}  // namespace xrv::cli
