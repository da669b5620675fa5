#include "catalogue/runs.h"
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/image_diff.h"
#include "cli/online_run.h"

namespace xrv::cli {

namespace {

// A push that completed but had to leave steps unsent.
constexpr int kIncompletePush = 3;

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

// The item of a send-all step, named by its mnemonic ("SP05", "PN", "CT04"): the read-back run
// asks for the same items in the same order, its titles two steps later.
QString stepItem(int inputs, int step) {
    const int readBackStep = step <= 128 + kAllItemsSingleSteps ? step : step + 2;
    const std::string request = readBackCommand(inputs, readBackStep);
    return QString::fromLatin1(request.data() + 1, static_cast<qsizetype>(request.size()) - 3);
}

// "push: 2 steps were not sent: 5 (SP05), 152 (CT04)"
QString unsentLine(const SettingsImage& image, const std::vector<int>& steps) {
    QStringList named;
    for (int step : steps)
        named << QString("%1 (%2)").arg(step).arg(stepItem(inputCount(image), step));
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
        "password number that cannot be sent), which its last line lists.");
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
    const std::optional<LinkSpec> target = linkOption(parser, *edition, args.first());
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
    int code = pushed.unsentSteps.empty() ? 0 : kIncompletePush;
    if (parser.isSet("verify")) {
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
        if (!differences.empty()) code = 1;
    }
    if (!pushed.unsentSteps.empty()) out() << unsentLine(sent, pushed.unsentSteps) << "\n";
    return code;
}

}  // namespace xrv::cli
