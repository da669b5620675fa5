/*
 * Reads the command line in two passes: answerInformationOptions() scans the raw arguments for
 * --help and --version, and takeProgramOptions() takes --log from Qt's list and refuses the rest.
 * A returned number is the exit status to end with; nullopt means carry on.
 */
#include "dialogs/program_options.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "xrv_version.h"

namespace xrv::gui {

namespace {

std::string programFile(const Edition& edition) {
    std::string name(edition.programName);
    // tolower() is undefined for negative values other than EOF, hence the step through unsigned
    // char.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

void printHelp(const Edition& edition) {
    const std::string file = programFile(edition);
    std::printf(
        "使い方: %s [--help | --version | --log ファイル]\n"
        "%.*s の設定プログラムです。設定はメニューとツールバーから開くダイアログで行います。\n"
        "  --help            この説明を表示して終了します。\n"
        "  --version         バージョンを表示して終了します。\n"
        "  --log ファイル    送受信したすべての行を時刻付きでファイルに書き出します。\n",
        file.c_str(), static_cast<int>(edition.programName.size()), edition.programName.data());
}

}  // namespace

// The first of the two options found is answered; other arguments are passed over here.
std::optional<int> answerInformationOptions(int argc, char** argv, const Edition& edition) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            printHelp(edition);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %.*s\n", programFile(edition).c_str(),
                        static_cast<int>(kPackageVersion.size()), kPackageVersion.data());
            return 0;
        }
    }
    return std::nullopt;
}

std::optional<int> takeProgramOptions(const QStringList& arguments, const Edition& edition,
                                      ProgramOptions& options) {
    const std::string file = programFile(edition);
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        // Taken once and only with a value after it: {prog, --log, a.txt} stores a.txt and steps
        // past it, while a final --log or a second one falls through to the refusal.
        if (arguments.at(i) == QLatin1String("--log") && i + 1 < arguments.size() &&
            options.logFile.isEmpty()) {
            options.logFile = arguments.at(++i);
            continue;
        }
        std::fprintf(stderr,
                     "%s: 使えない引数です: %s\n使えるのは --help、--version と --log ファイル "
                     "だけです。\n",
                     file.c_str(), arguments.at(i).toLocal8Bit().constData());
        return 2;
    }
    return std::nullopt;
}

}  // namespace xrv::gui
