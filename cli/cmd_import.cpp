/*
 * Turns a JSON document into a settings file through a chain of checks: reading, size, syntax,
 * duplicate keys, field values and an existing target. Each failure prints its reason and returns
 * 1, and only the last step, saveImage(), writes FILE, so a refused input leaves it as it was.
 */
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/image_json.h"
#include "core/settings_file.h"

namespace xrv::cli {

namespace {
// A full export is about 100 kB.
constexpr qint64 kMaxJsonBytes = 16 << 20;

// Everything up to the end, or one byte beyond `limit`. A pipe gives its bytes as the writer
// sends them: one read takes only what has arrived so far.
QByteArray readUpTo(QFile& input, qint64 limit) {
    QByteArray bytes;
    // Up to limit + 1 bytes are asked for, so the caller can tell a full-sized input from a longer
    // one without reading the rest. With a limit of 4 the first read asks for 5; if 3 arrive, the
    // next asks for 2.
    while (bytes.size() <= limit) {
        const QByteArray piece = input.read(limit + 1 - bytes.size());
        // Empty at the end and also on a read error; the caller tells them apart by input.error().
        if (piece.isEmpty()) break;
        bytes += piece;
    }
    return bytes;
}
}  // namespace

int runImport(const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Writes a settings file from JSON in the layout of 'xrvctl export'. Every field must be "
        "present and in range; nothing is written otherwise.");
    parser.addOption({"force", "Replace FILE if it exists."});
    parser.addPositionalArgument("JSON", "The JSON file to read ('-' for standard input).");
    parser.addPositionalArgument("FILE", "The settings file to write.");
    if (auto code = parseArguments(parser, args, 2)) return *code;

    const QString jsonPath = parser.positionalArguments().at(0);
    const QString path = parser.positionalArguments().at(1);
    QFile input;
    // Standard input by its descriptor: Qt reads a stream (FILE*) that is a pipe without
    // waiting, and would take an empty pipe for its end.
    const bool opened = jsonPath == "-"
                            ? input.open(0, QIODevice::ReadOnly)
                            : (input.setFileName(jsonPath), input.open(QIODevice::ReadOnly));
    if (!opened) {
        err() << args.first() << ": " << jsonPath << ": " << input.errorString() << "\n";
        return 1;
    }
    const QByteArray bytes = readUpTo(input, kMaxJsonBytes);
    // Comes before the parsing: a read that broke off leaves partial bytes, which would otherwise
    // be reported as bad JSON.
    if (input.error() != QFileDevice::NoError) {
        err() << args.first() << ": " << jsonPath << ": " << input.errorString() << "\n";
        return 1;
    }
    if (bytes.size() > kMaxJsonBytes) {
        err() << args.first() << ": " << jsonPath << ": larger than " << kMaxJsonBytes
              << " bytes\n";
        return 1;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        const int offset = parseError.error == QJsonParseError::NoError ? 0 : parseError.offset;
        const int line = bytes.left(offset).count('\n') + 1;
        err() << args.first() << ": " << jsonPath << ": line " << line << ": "
              << (doc.isObject() || parseError.error != QJsonParseError::NoError
                      ? parseError.errorString()
                      : QString("the top level must be an object"))
              << "\n";
        return 1;
    }

    // Works on the raw bytes, because a QJsonObject keeps one value per key and the repetition no
    // longer shows in `doc`.
    if (const QString duplicate = duplicateKeyError(bytes); !duplicate.isEmpty()) {
        err() << args.first() << ": " << jsonPath << ": " << duplicate << "\n";
        err() << args.first() << ": nothing written\n";
        return 1;
    }

    SettingsImage image;
    QStringList errors;
    // The complaints are gathered in a list, so one run can show several. The image is used only
    // when this returns true.
    if (!imageFromJson(doc.object(), image, errors)) {
        for (const QString& e : errors)
            err() << args.first() << ": " << jsonPath << ": " << e << "\n";
        err() << args.first() << ": nothing written\n";
        return 1;
    }
    // Reached only with a valid image, so faults in the JSON are reported ahead of an existing
    // FILE.
    if (QFileInfo::exists(path) && !parser.isSet("force")) {
        err() << args.first() << ": " << path << " exists; use --force to replace it\n";
        return 1;
    }
    return saveImage(path, image, args.first()) ? 0 : 1;
}

}  // namespace xrv::cli
