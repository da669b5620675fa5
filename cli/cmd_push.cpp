/*
 * Sends a settings file to a switcher and, on request, reads it back to compare. The file is
 * loaded into an image of its own, copied into the session for the send-all run, and kept
 * unchanged as the reference for the later steps. The read-back uses the same open link and
 * overwrites the session's image. The exit status is built up along the way: unsent steps give 3,
 * and a failed run or a differing field gives 1.
 */
#include "catalogue/runs.h"
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/difference_lines.h"
#include "cli/online_run.h"
#include "cli/unsent_steps.h"

namespace xrv::cli {

namespace {

// A push that completed but had to leave steps unsent.
constexpr int kIncompletePush = 3;

// The switcher's settings read back into `read`, starting from the model's defaults.
RunResult readBack(OnlineSession& online, Pacing pacing, int model, ProgressBar& progress,
                   SettingsImage& read) {
    // This is the session's own image, which still holds the pushed settings. Resetting it first
    // matters for the comparison: otherwise an item the switcher did not return would keep the
    // pushed value and count as equal.
    SettingsImage& image = online.image();
    image.model = model;
    resetImageToDefaults(image, kFactoryPassword);
    ReadBackRun run(online.session());
    const RunResult result = driveRun(online, run, RunPurpose::Pull, pacing, progress);
    // Copied even when the run failed, so the caller has to look at the result before using the
    // image.
    read = image;
    return result;
}

// "push: 2 steps were not sent: 5 (SP05), 152 (CT04)"
QString unsentLine(const SettingsImage& image, const std::vector<int>& steps) {
    // Builds one "number (item)" entry per step and joins them with commas; the list's size also
    // picks "step was" or "steps were". Callers pass a list that is not empty.
    QStringList named;
    for (int step : steps)
        named << QString("%1 (%2)").arg(step).arg(sendAllStepItem(inputCount(image), step));
    return QString("push: %1 %2 not sent: %3")
        .arg(steps.size())
        .arg(steps.size() == 1 ? "step was" : "steps were")
        .arg(named.join(", "));
}

}  // namespace

int runPush(const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Sends every item of a settings file to a switcher (the send-all run). Exit status 0 "
        "when every step was sent and carried out; 1 when the run failed (or, with --verify, a "
        "field differs, those of unsent steps included); 2 for a usage error; 3 when the run "
        "completed but had to leave steps unsent (an all-SKIP sequence pattern, a title or "
        "password number that cannot be sent): each is named with its reason on standard "
        "error, and the last line on standard output lists them.");
    addLinkOptions(parser);
    addPacingOption(parser);
    addProgressOption(parser);
    parser.addOption(
        {"verify", "Read everything back afterwards and report each field that differs."});
    parser.addPositionalArgument("FILE", "The settings file to send.");
    if (auto code = parseArguments(parser, args, 1)) return *code;
    const Edition* edition = editionFrom(parser, args.first());
    if (edition == nullptr) return 2;
    const std::optional<Pacing> pacing = pacingOption(parser, args.first());
    if (!pacing) return 2;
    const std::optional<LinkTarget> target = linkOption(parser, *edition, args.first());
    if (!target) return 2;

    const QString path = parser.positionalArguments().first();
    SettingsImage sent;
    const FileReport report = loadImage(path, *edition, sent);
    if (!report.opened) return 1;
    // Stricter than printing the lines of a damaged file: here the values would reach a device, so
    // nothing is sent unless the whole file was read.
    if (!report.complete) {
        err() << args.first() << ": " << path << " is incomplete or damaged; nothing was sent\n";
        return 1;
    }

    OnlineSession online(*edition);
    if (!openLink(online, *target, args.first())) return 1;
    // Has to happen before the run is driven, since the run takes its values from the session and
    // not from the local image.
    online.image() = sent;
    AllItemsRun run(online.session());
    ProgressBar progress(parser.isSet("progress"));
    const RunResult pushed = driveRun(online, run, RunPurpose::Push, *pacing, progress);
    out() << "push: " << describe(pushed) << "\n";
    if (!pushed.ok()) {
        err() << args.first() << ": " << pushed.failure << "\n";
        return 1;
    }
    // The result lists only step numbers. Encoding the step again from the same image and edition
    // yields the refusal reason to print.
    for (int step : pushed.unsentSteps) {
        err() << args.first() << ": step " << step << " ("
              << sendAllStepItem(inputCount(sent), step) << ") was not sent: "
              << refusalInEnglish(allItemsCommand(sent, *edition, step).refusal) << "\n";
    }
    // A provisional status: differences found by --verify change it to 1, so with both unsent
    // steps and differing fields the command returns 1, not 3.
    int code = pushed.unsentSteps.empty() ? 0 : kIncompletePush;
    if (parser.isSet("verify")) {
        SettingsImage read;
        const RunResult verified = readBack(online, *pacing, sent.model, progress, read);
        out() << "verify: " << describe(verified) << "\n";
        if (!verified.ok()) {
            err() << args.first() << ": read-back: " << verified.failure << "\n";
            return 1;
        }
        // Compares with the image as loaded, which includes the unsent steps' values. A field the
        // switcher never received therefore shows up as a difference unless it already had that
        // value.
        const std::vector<std::string> differences = differenceLines(sent, read, *edition);
        for (const std::string& line : differences)
            out() << "differs: " << QString::fromStdString(line) << "\n";
        out() << "verify: " << differences.size() << " fields differ\n";
        if (!differences.empty()) code = 1;
    }
    if (!pushed.unsentSteps.empty()) out() << unsentLine(sent, pushed.unsentSteps) << "\n";
    return code;
}

}  // namespace xrv::cli
