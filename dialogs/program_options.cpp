#include "dialogs/program_options.h"

#include <cctype>
#include <cstring>
#include <string>

#include "platform/program_text.h"
#include "xrv_version.h"

namespace xrv::gui {

namespace {

std::string programFile(const Edition& edition) {
    std::string name(edition.programName);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

std::string helpText(const Edition& edition) {
    const std::string file = programFile(edition);
    const std::string program(edition.programName);
    return "使い方: " + file + " [--help | --version | --log ファイル] [設定ファイル]\n" +
           program +
           " の設定プログラムです。設定はメニューとツールバーから開くダイアログで行います。\n"
           "  --help            この説明を表示して終了します。\n"
           "  --version         バージョンを表示して終了します。\n"
           "  --log ファイル    送受信したすべての行を時刻付きでファイルに書き出します。\n"
           "                    16 MiB に達するとファイル.1 に名前を変えて新しく書き始めます\n"
           "                    （古いものは ファイル.4 まで残します）。\n"
           "  設定ファイル      起動したときに開く設定ファイル（.dat）です。\n";
}

void answer(const Edition& edition, platform::TextStream stream, const std::string& text) {
    platform::writeProgramText(stream, text, edition.programName);
}

}  // namespace

std::optional<int> answerInformationOptions(int argc, char** argv, const Edition& edition) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            answer(edition, platform::TextStream::Output, helpText(edition));
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            answer(edition, platform::TextStream::Output,
                   programFile(edition) + ' ' + std::string(kPackageVersion) + '\n');
            return 0;
        }
    }
    return std::nullopt;
}

std::optional<int> takeProgramOptions(const QStringList& arguments, const Edition& edition,
                                      ProgramOptions& options) {
    const std::string file = programFile(edition);
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--log") && i + 1 < arguments.size() &&
            options.logFile.isEmpty()) {
            options.logFile = arguments.at(++i);
            continue;
        }
        const QString& argument = arguments.at(i);
        if (!argument.startsWith(u'-') && !argument.isEmpty() && options.settingsFile.isEmpty()) {
            options.settingsFile = argument;
            continue;
        }
        answer(edition, platform::TextStream::Error,
               file + ": 使えない引数です: " + arguments.at(i).toStdString() +
                   "\n使えるのは --help、--version、--log ファイル と設定ファイル 1 つだけです。\n");
        return 2;
    }
    return std::nullopt;
}

}  // namespace xrv::gui
