/*
 * Creates a settings file from the built-in defaults: the chosen model and the factory password go
 * into an empty image, which saveImage then writes. An existing target is refused with status 1
 * unless --force is given.
 */
#include <QFileInfo>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "core/settings_file.h"
#include "core/working_values.h"

namespace xrv::cli {

int runNew(const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Writes a settings file holding the defaults of every field.");
    addModelOption(parser);
    parser.addOption({"force", "Replace FILE if it exists."});
    parser.addPositionalArgument("FILE", "The settings file to write (usually *.dat).");
    if (auto code = parseArguments(parser, args, 1)) return *code;

    const std::optional<int> model = modelFrom(parser, args.first());
    if (!model) return 2;
    const QString path = parser.positionalArguments().first();
    if (QFileInfo::exists(path) && !parser.isSet("force")) {
        err() << args.first() << ": " << path << " exists; use --force to replace it\n";
        return 1;
    }

    SettingsImage image;
    // The model is set before the reset, which has no model parameter of its own and receives it
    // only through the image.
    image.model = *model;
    resetImageToDefaults(image, kFactoryPassword);
    return saveImage(path, image, args.first()) ? 0 : 1;
}

}  // namespace xrv::cli
