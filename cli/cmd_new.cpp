#include <QFileInfo>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "core/settings_file.h"
#include "core/working_values.h"

namespace xrv::cli {

int runNew(const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Writes a settings file holding the defaults of every field.");
    parser.addOption(
        {"model", "Switcher model: A (32 inputs, default), B (48) or C (64).", "A|B|C", "A"});
    parser.addOption({"force", "Replace FILE if it exists."});
    parser.addPositionalArgument("FILE", "The settings file to write (usually *.dat).");
    if (auto code = parseArguments(parser, args, 1)) return *code;

    const QString modelName = parser.value("model").toUpper();
    const int model = modelName == "A" ? 0 : modelName == "B" ? 1 : modelName == "C" ? 2 : -1;
    if (model < 0) {
        err() << args.first() << ": --model must be A, B or C, not '" << parser.value("model")
              << "'\n";
        return 2;
    }
    const QString path = parser.positionalArguments().first();
    if (QFileInfo::exists(path) && !parser.isSet("force")) {
        err() << args.first() << ": " << path << " exists; use --force to replace it\n";
        return 1;
    }

    SettingsImage image;
    image.model = model;
    resetImageToDefaults(image, kFactoryPassword);
    std::string error;
    if (!writeSettingsFile(path.toStdString(), image, &error)) {
        err() << args.first() << ": " << QString::fromStdString(error) << "\n";
        return 1;
    }
    return 0;
}

}  // namespace xrv::cli
