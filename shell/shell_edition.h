#pragma once

#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QSettings>
#include <QString>
#include <span>
#include <string_view>

#include "catalogue/link_forms.h"
#include "core/edition.h"
#include "core/notifier.h"
#include "shell/command.h"
#include "shell/program_settings.h"

namespace xrv::shell {

struct CommandText {
    Command command;
    std::string_view menuText;
    std::string_view prompt{};   // the message pane while the item is highlighted
    std::string_view tooltip{};  // over the toolbar button
};

// One entry of the menu bar or of a menu: a command, a separator, or a menu of its own. On the
// menu bar itself a command stands as an item of the bar.
struct MenuEntry {
    enum class Kind { Command, Separator, Menu };
    Kind kind;
    Command command = Command::New;
    std::string_view title{};
    std::span<const MenuEntry> entries{};
};

constexpr MenuEntry item(Command command) {
    return {MenuEntry::Kind::Command, command};
}
constexpr MenuEntry separator() {
    return {MenuEntry::Kind::Separator};
}
constexpr MenuEntry menu(std::string_view title, std::span<const MenuEntry> entries) {
    return {MenuEntry::Kind::Menu, Command::New, title, entries};
}

// The menus both programs have alike.
inline constexpr MenuEntry kFileMenu[] = {item(Command::New),  item(Command::Open),
                                          item(Command::Save), item(Command::SaveAs),
                                          separator(),         item(Command::Exit)};
inline constexpr MenuEntry kMaintenanceMenu[] = {item(Command::ReadBack),
                                                 item(Command::TrafficLog)};
inline constexpr MenuEntry kModelMenu[] = {item(Command::Model)};
inline constexpr MenuEntry kHelpMenu[] = {item(Command::About)};

// "A", "B" or "C" for a model (an unknown one as the first).
inline QLatin1String modelLetter(int model) {
    return QLatin1String(&xrv::modelRow(model).letter, 1);
}

// A toolbar button: the command it runs and its caption (under the image, or in the strip
// under the toolbar while the pointer is over it).
struct ToolbarButton {
    Command command;
    std::string_view caption;
};

// Where the toolbar's captions stand.
enum class ToolbarCaptions {
    UnderImages,  // text under each image; a status bar with the prompt and the clock below
    InStrip,      // images only, fixed width; the caption under the pointer in a strip below
};

// Everything one program's window and start-up take: its texts, menus, toolbar, keys and
// the few points where the shell behaves differently, as data.
struct ShellEdition {
    const Edition& edition;

    // Start-up.
    std::string_view applicationName;  // also the caption of the questions
    std::string_view desktopFileName;
    std::string_view instanceName;      // the single-instance lock
    std::string_view instanceCaption;   // the box of a second start
    std::string_view alreadyRunningText;
    QMessageBox::Icon alreadyRunningIcon;
    std::string_view settingsFileName;  // in the user's configuration folder
    std::string_view settingsSection;
    ProgramSettings (*readSettings)(QSettings& settings);

    // The window.
    int windowWidth;
    std::span<const CommandText> commands;  // the program's commands, each once
    std::span<const MenuEntry> menuBar;
    std::span<const ToolbarButton> toolbar;
    ToolbarCaptions toolbarCaptions;
    QSize toolbarImageSize;
    int toolbarButtonWidth;  // 0: as wide as its caption needs
    QPixmap (*toolbarImage)(int index);
    QIcon (*windowIcon)();
    std::string_view idleText;  // the prompt pane or the caption strip with nothing to say
    // The window's caption for the model, the client/server mode and the file path.
    QString (*caption)(int model, int clientServerMode, const std::string& filePath);
    std::string_view aboutTitle;  // the box shows the window icon beside the version line

    // Where the shell behaves differently.
    // The interface item is refused while a TCP connection (or a connect) is up.
    bool interfaceRefusedWhileConnected;
    // Every dialog opened restarts the hidden gesture's count; otherwise only those listed.
    bool dialogsRestartGesture;
    std::span<const Command> gestureRestartingLinkDialogs;
    // The box that refuses the exit while connected.
    const BoxStyle& exitRefusalStyle;
    // After the exit question's save, the program ends (else it stays open).
    bool exitAfterSave;
};

inline constexpr std::string_view kDisconnectFirstText =
    QT_TRANSLATE_NOOP("Messages", "TCP/IPを切断してください。");

}  // namespace xrv::shell
