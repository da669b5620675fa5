/*
 * Turns a settings file into JSON on standard output. loadImage fills a SettingsImage and reports
 * separately whether the file could be opened and whether it was complete, and imageToJson renders
 * the image once both hold. Usage errors leave with 2 before the file is touched, and file errors
 * with 1.
 */
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/image_json.h"

namespace xrv::cli {

int runExport(const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Prints a settings file as JSON on standard output: one key per field, titles as UTF-8 "
        "text with their exact code page 932 bytes in hex. 'xrvctl import' reads it back. A "
        "missing or damaged file is refused with exit status 1 and nothing printed, so that no "
        "JSON of a damaged file can pass for a whole one; 2 for a usage error.");
    addEditionOption(parser);
    parser.addPositionalArgument("FILE", "The settings file to read.");
    if (auto code = parseArguments(parser, args, 1)) return *code;
    const Edition* edition = editionFrom(parser, args.first());
    if (!edition) return 2;

    const QString path = parser.positionalArguments().first();
    SettingsImage image;
    const FileReport report = loadImage(path, *edition, image);
    if (!report.opened) return 1;
    // The test comes before the first write to out(), so a refused file leaves standard output
    // empty and a script cannot mistake partial JSON for an export.
    if (!report.complete) {
        err() << args.first() << ": " << path
              << " is not a complete settings file; nothing exported\n";
        return 1;
    }
    out() << imageToJson(image);
    out().flush();
    return 0;
}

}  // namespace xrv::cli
