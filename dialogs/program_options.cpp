/*
 * Sorts a window program's command line into its own options and those for Qt, before the
 * application object exists. A first pass looks only for --help and --version; a second walks left
 * to right and tries each argument as --log, --lang, a Qt option and a settings file, in that
 * order. What fits none of them ends the program with status 2. StartupTexts scans the arguments
 * before both passes, so a message can be in English even when --lang en stands after the argument
 * it refuses.
 */
#include "dialogs/program_options.h"

#include <QTranslator>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "core/message.h"
#include "core/text_mark.h"
#include "platform/program_text.h"
#include "xrv_version.h"

namespace xrv::gui {

namespace {

constexpr const char* kHelpText = XRV_TEXT(
    "ProgramOptions",
    "使い方: %1 [--help | --version | --log ファイル | --lang en|ja] [設定ファイル]\n"
    "%2 の設定プログラムです。設定はメニューとツールバーから開くダイアログで行います。\n"
    "  --help            この説明を表示して終了します。\n"
    "  --version         バージョンを表示して終了します。\n"
    "  --log ファイル    送受信したすべての行を時刻付きでファイルに書き出します。\n"
    "                    16 MiB に達するとファイル.1 に名前を変えて新しく書き始めます\n"
    "                    （古いものは ファイル.4 まで残します）。\n"
    "  --lang en|ja      画面の言語です（en 英語、ja 日本語）。省略すると設定ファイル\n"
    "                    の language の値、それもなければ日本語です。\n"
    "  設定ファイル      起動したときに開く設定ファイル（.dat）です。\n");
constexpr const char* kBadLanguageText =
    XRV_TEXT("ProgramOptions", "%1: 使えない言語です: %2\n--lang に使えるのは en と ja です。\n");
constexpr const char* kBadArgumentText = XRV_TEXT(
    "ProgramOptions",
    "%1: 使えない引数です: %2\n"
    "使えるのは --help、--version、--log ファイル、--lang en|ja と設定ファイル 1 つだけです。\n");

// Start-up's own texts, answered before the application object exists: in English when the
// arguments hold --lang en, read straight from the programs' built-in English.
class StartupTexts {
  public:
    explicit StartupTexts(const std::vector<std::string>& arguments) {
        // The loop stops one short of the end, so a closing --lang without a value is passed over.
        // The first --lang with a value decides.
        for (std::size_t i = 1; i + 1 < arguments.size(); ++i) {
            if (arguments[i] != "--lang") continue;
            if (languageNamed(arguments[i + 1]) == Language::English) {
                english_ = translator_.load(QString::fromLatin1(kEnglishCatalogue));
            }
            break;
        }
    }
    std::string operator()(const char* source, const std::vector<std::string>& arguments) const {
        QString shown;
        if (english_) shown = translator_.translate("ProgramOptions", source);
        // `shown` is empty when no English was loaded or the catalogue lacks the text; both fall
        // back to the Japanese source.
        return fillTemplate(shown.isEmpty() ? std::string(source) : shown.toStdString(), arguments);
    }

  private:
    QTranslator translator_;
    bool english_ = false;
};

std::string programFile(const Edition& edition) {
    std::string name(edition.programName);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

void answer(const Edition& edition, platform::TextStream stream, const std::string& text) {
    platform::writeProgramText(stream, text, edition.programName);
}

// The options that Qt's application classes document and take for themselves, with one dash or
// two.
enum class Takes { Nothing, NextArgument, AfterEquals };
struct QtOption {
    std::string_view name;
    Takes takes;
};
// A name that takes its value either way has two rows: "-style fusion" matches the first style
// row, "-style=fusion" the second.
constexpr QtOption kQtOptions[] = {
    {"platform", Takes::NextArgument},        {"platformpluginpath", Takes::NextArgument},
    {"platformtheme", Takes::NextArgument},   {"plugin", Takes::NextArgument},
    {"qwindowgeometry", Takes::NextArgument}, {"qwindowicon", Takes::NextArgument},
    {"qwindowtitle", Takes::NextArgument},    {"session", Takes::NextArgument},
    {"display", Takes::NextArgument},         {"geometry", Takes::NextArgument},
    {"style", Takes::NextArgument},           {"style", Takes::AfterEquals},
    {"stylesheet", Takes::NextArgument},      {"stylesheet", Takes::AfterEquals},
    {"qmljsdebugger", Takes::AfterEquals},    {"reverse", Takes::Nothing},
    {"widgetcount", Takes::Nothing},
};

// The Qt option that `argument` is, or null.
const QtOption* qtOption(const char* argument) {
    if (argument[0] != '-') return nullptr;
    // For a lone "-", argument[1] is the terminating null, so the name is empty and matches no
    // row.
    const std::string_view name = argument + (argument[1] == '-' ? 2 : 1);
    for (const QtOption& option : kQtOptions) {
        const std::size_t length = option.name.size();
        // In "stylesheet=a.qss" the character after "style" is 's', not '=', so the style row is
        // passed over and the stylesheet row matches. The size test comes first to keep
        // name[length] inside the view.
        const bool matches =
            option.takes == Takes::AfterEquals
                ? name.size() > length && name.starts_with(option.name) && name[length] == '='
                : name == option.name;
        if (matches) return &option;
    }
    return nullptr;
}

}  // namespace

std::optional<int> readProgramOptions(std::vector<std::string>& arguments, const Edition& edition,
                                      ProgramOptions& options, std::vector<char*>& qtArguments) {
    const std::size_t count = arguments.size();
    const StartupTexts text(arguments);
    // --help and --version win wherever they stand, even behind an argument the second pass would
    // refuse; of the two, the earlier one is answered.
    for (std::size_t i = 1; i < count; ++i) {
        if (arguments[i] == "--help") {
            answer(edition, platform::TextStream::Output,
                   text(kHelpText, {programFile(edition), std::string(edition.programName)}));
            return 0;
        }
        if (arguments[i] == "--version") {
            answer(edition, platform::TextStream::Output,
                   programFile(edition) + ' ' + std::string(kPackageVersion) + '\n');
            return 0;
        }
    }
    // `arguments` must hold at least the program's name, and its strings must stay unchanged and
    // alive as long as `qtArguments` is used.
    qtArguments.assign(1, arguments[0].data());
    for (std::size_t i = 1; i < count; ++i) {
        const std::string& argument = arguments[i];
        // A closing --log, or another once a file is set, fits no later branch either and is
        // refused at the end.
        if (argument == "--log" && i + 1 < count && options.logFile.isEmpty()) {
            options.logFile = QString::fromStdString(arguments[++i]);
            continue;
        }
        if (argument == "--lang" && i + 1 < count && !options.language) {
            options.language = languageNamed(arguments[i + 1]);
            if (!options.language) {
                answer(edition, platform::TextStream::Error,
                       text(kBadLanguageText, {programFile(edition), arguments[i + 1]}));
                return 2;
            }
            ++i;
            continue;
        }
        const QtOption* qt = qtOption(argument.c_str());
        const bool valueFollows = qt && qt->takes == Takes::NextArgument;
        // "-platform offscreen" goes to Qt as two arguments; a closing "-platform" lacks its value
        // and is refused.
        if (qt && (!valueFollows || i + 1 < count)) {
            qtArguments.push_back(arguments[i].data());
            if (valueFollows) qtArguments.push_back(arguments[++i].data());
            continue;
        }
        if (!argument.empty() && argument[0] != '-' && options.settingsFile.isEmpty()) {
            options.settingsFile = QString::fromStdString(argument);
            continue;
        }
        answer(edition, platform::TextStream::Error,
               text(kBadArgumentText, {programFile(edition), argument}));
        return 2;
    }
    // The null closes the list as in argv and is not an argument, so the argument count is size()
    // - 1.
    qtArguments.push_back(nullptr);
    return std::nullopt;
}

}  // namespace xrv::gui
