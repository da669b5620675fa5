/*
 * Shared support for the commands of the tool: the two text streams, the options several commands
 * have in common, and the loading and saving of settings files. Results pass through one device
 * that remembers its first failed write, and outputWritten() turns that memory into a message and
 * a verdict. A command adds its options, calls parseArguments(), and only then reads values with
 * editionFrom() and modelFrom(), which print their own message for a bad value. Failures come back
 * as return values; nothing here ends the process.
 */
#include "cli/cli_support.h"

#include <QCoreApplication>
#include <QIODevice>
#include <cstdio>
#include <cstring>

#include "core/atomic_file.h"
#include "core/settings_file.h"
#include "core/working_values.h"
#include "platform/standard_output.h"

namespace xrv::cli {

namespace {

// Qt names the executable's path in the usage line; the command's own name reads better.
QString helpText(const QCommandLineParser& parser, const QString& command) {
    QString text = parser.helpText();
    // Needs a living QCoreApplication: without one arguments() is empty and constFirst() has
    // nothing to return. The text is changed only if it begins with exactly this path, so any
    // other wording passes through untouched.
    const QString usage = "Usage: " + QCoreApplication::arguments().constFirst();
    if (text.startsWith(usage)) text.replace(0, usage.size(), "Usage: " + command);
    return text;
}

// Why the reader could not open the file, without the wording of the window programs' box,
// which names the file itself.
QString openFailure(const FileReport& report, const std::string& file) {
    // An empty problem list gives an empty reason. The view points into `report`, which outlives
    // it, and the text is copied into the QString at the end.
    std::string_view why = report.problems.empty() ? std::string_view() : report.problems.front();
    const std::string box = std::string(kCantOpenText) + ": " + file + ": ";
    // For a file a.dat the front text "<kCantOpenText>: a.dat: " is cut and only the reason behind
    // it stays; a message without that front is kept whole.
    if (why.starts_with(box)) why.remove_prefix(box.size());
    return QString::fromUtf8(why.data(), static_cast<qsizetype>(why.size()));
}

// Standard output, written past the C library's buffer (the text stream keeps its own), which
// remembers the first write that failed: after that nothing more is written.
class StandardOutput : public QIODevice {
  public:
    // Opened on construction because QIODevice::write() refuses a device that is not open.
    StandardOutput() { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    // 0 while no write has failed, else the code of the first failure, in the form strerror()
    // reads.
    int failure() const { return failure_; }
    bool told = false;  // the failure has been reported

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        // Once failure_ is set the platform call is skipped, so output stops at the first gap
        // instead of going on after it. The caller is told the whole size or -1, never a partial
        // count.
        if (failure_ == 0) failure_ = platform::writeStandardOutput(data, std::size_t(size));
        return failure_ == 0 ? size : -1;
    }

  private:
    int failure_ = 0;
};

// One device for the whole process, made on first use: the text stream and outBytes() must share
// the same remembered failure.
StandardOutput& standardOutput() {
    static StandardOutput device;
    return device;
}

// Qt's wording of a refused option ("Unknown option 'bogus'.") in the tool's own style: the
// option as it is typed.
QString optionError(const QCommandLineParser& parser) {
    const QStringList unknown = parser.unknownOptionNames();
    // With no unknown name the fault is of another kind, such as a missing value, and Qt's own
    // text is used with its full stop cut and its first letter lowered.
    if (unknown.isEmpty()) {
        QString text = parser.errorText();
        if (text.endsWith('.')) text.chop(1);
        if (!text.isEmpty()) text[0] = text[0].toLower();
        return text;
    }
    QStringList typed;
    // Qt gives the names without dashes. One letter gets one dash, longer names two: x and bogus
    // become "unknown options -x, --bogus".
    for (const QString& name : unknown) typed << (name.size() == 1 ? "-" : "--") + name;
    return (unknown.size() == 1 ? "unknown option " : "unknown options ") + typed.join(", ");
}

}  // namespace

QTextStream& out() {
    static QTextStream stream(&standardOutput());
    return stream;
}

void outBytes(std::string_view bytes) {
    // The bytes go round the text stream, so without this flush they would overtake text it still
    // holds.
    out().flush();
    // The result can be ignored here, since a failure stays in the device until outputWritten()
    // asks.
    standardOutput().write(bytes.data(), static_cast<qint64>(bytes.size()));
}

bool outputWritten(const QString& command) {
    // Text held in the stream has not been tried yet; failure() means something only after this
    // flush.
    out().flush();
    StandardOutput& device = standardOutput();
    if (device.failure() == 0) return true;
    if (!device.told && !platform::readerHasGone(device.failure())) {
        err() << command << ": cannot write standard output: "
              << QString::fromLocal8Bit(std::strerror(device.failure())) << "\n";
        err().flush();
    }
    // Set whether or not a message was printed. Later calls stay quiet but still return false,
    // because the failure is never reset.
    device.told = true;
    return false;
}

QTextStream& err() {
    // The stream holds its text until a flush; a message without one appears with a later flush,
    // or at the latest when this object is destroyed at exit.
    static QTextStream stream(stderr);
    return stream;
}

void addEditionOption(QCommandLineParser& parser) {
    parser.addOption({"edition",
                      "Whose file it is: xrvset (default) or xrvnet. The two differ in the title "
                      "position values (top is 0 in xrvset, 1 in xrvnet), so the T/B letters of "
                      "'show' and the CTPI line of 'lines' follow it, and in a file that ends "
                      "before its password number (xrvset reads the password as empty, xrvnet "
                      "keeps the default).",
                      "name", "xrvset"});
}

void addOnlineEditionOption(QCommandLineParser& parser) {
    parser.addOption({"edition",
                      "Behave as xrvset (default) or xrvnet on the line: reply texts, serial "
                      "baud rate (9600 / 38400), RS-485 prefix (xrvset only), XRVNET's wait for "
                      "each TCP answer, send-all interval, longest line; and the file's rules "
                      "(title position values, a missing password number).",
                      "name", "xrvset"});
}

const Edition* editionFrom(const QCommandLineParser& parser, const QString& command) {
    // An absent option yields the default it was added with, so the same test serves commands
    // whose defaults differ. The match is exact: "XRVSET" is refused.
    const QString name = parser.value("edition");
    if (name == "xrvset") return &kXrvsetEdition;
    if (name == "xrvnet") return &kXrvnetEdition;
    err() << command << ": --edition must be xrvset or xrvnet, not '" << name << "'\n";
    err().flush();
    return nullptr;
}

std::optional<int> parseArguments(QCommandLineParser& parser, const QStringList& args,
                                  int positionalCount) {
    const QCommandLineOption help({"h", "help"}, "Shows this help.");
    parser.addOption(help);
    // parse() rather than process(), which would print and end the program itself; here the caller
    // gets the exit code. An unknown option beside --help is still an error.
    if (!parser.parse(args)) {
        err() << args.first() << ": " << optionError(parser) << "\n";
        err().flush();
        return 2;
    }
    // Tested before the positional count, so that --help works without the arguments the command
    // otherwise needs.
    if (parser.isSet(help)) {
        out() << helpText(parser, args.first());
        out().flush();
        return 0;
    }
    if (parser.positionalArguments().size() != positionalCount) {
        err() << helpText(parser, args.first());
        err().flush();
        return 2;
    }
    // Callers must test the optional, not the number in it: the 0 after --help has to stop them
    // too.
    return std::nullopt;
}

void addModelOption(QCommandLineParser& parser) {
    // The default is the letter of the table's first row; modelFrom() looks it up just like a
    // typed one.
    parser.addOption(
        {"model", QString::fromStdString("Switcher model: " + modelInputs(", default") + "."),
         QString::fromStdString(modelLetters("|", "|")), QString(QLatin1Char(kModels[0].letter))});
}

std::optional<int> modelFrom(const QCommandLineParser& parser, const QString& command) {
    const QString name = parser.value("model");
    // Empty text and "AB" fail on size. The ASCII test stands before toLatin1(), which cannot
    // represent wider characters.
    if (name.size() == 1 && name[0].unicode() < 0x80) {
        if (auto model = modelWithLetter(name[0].toLatin1())) return model;
    }
    err() << command << ": --model must be " << QString::fromStdString(modelLetters(", ", " or "))
          << ", not '" << name << "'\n";
    return std::nullopt;
}

bool saveImage(const QString& path, const SettingsImage& image, const QString& command) {
    std::string error;
    if (writeSettingsFile(path.toStdString(), image, &error)) return true;
    err() << command << ": " << QString::fromStdString(error) << "\n";
    return false;
}

bool checkSaveTarget(const QString& path, const QString& command) {
    std::string error;
    if (canReplaceFile(path.toStdString(), &error)) return true;
    err() << command << ": " << QString::fromStdString(error) << "\n";
    return false;
}

FileReport loadImage(const QString& path, const Edition& edition, SettingsImage& image) {
    // Reset before reading, so that whatever the reader does not set holds a default and not the
    // caller's earlier value.
    resetImageToDefaults(image, kFactoryPassword);
    const std::string file = path.toStdString();
    const FileReport report = readSettingsFile(file, image, edition);
    // An opened file may still have problems. They are only printed here; the caller decides from
    // report.complete whether to go on.
    if (report.opened) {
        for (const std::string& problem : report.problems) {
            err() << path << ": " << QString::fromStdString(problem) << "\n";
        }
    } else {
        err() << path << ": cannot open: " << openFailure(report, file) << "\n";
    }
    err().flush();
    return report;
}

}  // namespace xrv::cli
