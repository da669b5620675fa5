/*
 * Describes XRVNET to the shared shell as data: the anonymous-namespace menus nest into one menu
 * bar, and kXrvnetShell gathers that bar with the command texts, toolbar, icons, INI reader and
 * title function. Menu entries carry a Command instead of a label, so an item is matched to its
 * text in kNetCommandTexts through that value. The shell calls back through the function members,
 * such as readIni and caption.
 */
#include "xrvnet/xrvnet_shell.h"

#include "xrvnet/ini.h"
#include "xrvnet/net_icons.h"

namespace xrv::xrvnet {

namespace {

using shell::item;
using shell::kFileMenu;
using shell::kHelpMenu;
using shell::kMaintenanceMenu;
using shell::kModelMenu;
using shell::menu;
using shell::MenuEntry;

// Same fifteen commands in the same order as kNetToolbarButtons; a change here needs the matching
// change there for menu and toolbar to agree.
constexpr MenuEntry kItemsMenu[] = {
    item(Command::OutputPattern),        item(Command::SequencePattern),
    item(Command::Title),                item(Command::InputTitleDisplay),
    item(Command::OutputTitleDisplay),   item(Command::TitlePosition),
    item(Command::InputCalendarDisplay), item(Command::OutputCalendarDisplay),
    item(Command::Calendar),             item(Command::TitleFinePosition),
    item(Command::AlarmSettings),        item(Command::AlarmInput),
    item(Command::AlarmOutput),          item(Command::AlarmTerminal),
    item(Command::Password),
};
// A submenu's table has to be declared above the table that nests it, hence the order from
// innermost to menu bar.
constexpr MenuEntry kSettingsMenu[] = {menu(QT_TRANSLATE_NOOP("XRVNET", "XRVの設定"), kItemsMenu), item(Command::AllItems),
                                       menu(QT_TRANSLATE_NOOP("XRVNET", "メンテナンス"), kMaintenanceMenu)};
constexpr MenuEntry kInterfaceMenu[] = {item(Command::Interface), item(Command::Serial),
                                        item(Command::ClientServer), item(Command::TcpIp)};
// Status sits directly on the bar as a command, between the drop-down menus.
constexpr MenuEntry kMenuBar[] = {
    menu(QT_TRANSLATE_NOOP("XRVNET", "ファイル"), kFileMenu),           menu(QT_TRANSLATE_NOOP("XRVNET", "設定"), kSettingsMenu),
    menu(QT_TRANSLATE_NOOP("XRVNET", "インターフェース"), kInterfaceMenu), menu(QT_TRANSLATE_NOOP("XRVNET", "モデル"), kModelMenu),
    item(Command::Status),                menu(QT_TRANSLATE_NOOP("XRVNET", "ヘルプ"), kHelpMenu),
};

// Only these two start the hidden gesture's count again when they open.
constexpr Command kGestureRestarting[] = {Command::ClientServer, Command::TcpIp};

// The unnamed string argument plays no part in the title, which depends on model and mode alone.
QString caption(int model, int clientServerMode, const std::string&) {
    // The mode is compared with kServerMode only, so any other value reads as Client. The
    // two-argument arg() fills both places in one pass, so text put in for %1 is not searched for
    // %2.
    return QStringLiteral("XRV-%1 %2 Program")
        .arg(shell::modelLetter(model),
             clientServerMode == kServerMode ? QStringLiteral("Server")
                                             : QStringLiteral("Client"));
}

}  // namespace

// Designated initialisers must follow the member order of ShellEdition, so a new setting goes at
// its declared position, not at the end.
const shell::ShellEdition kXrvnetShell{
    .edition = kXrvnetEdition,
    .applicationName = "XRVNET",
    .desktopFileName = "jp.xrv.xrvnet",
    .instanceName = kInstanceName,
    .instanceCaption = "XRV-NET",
    .alreadyRunningText = QT_TRANSLATE_NOOP("XRVNET", "２重に起動はできません"),
    .alreadyRunningIcon = QMessageBox::NoIcon,
    .settingsFileName = kIniFileName,
    .settingsSection = kIniSection,
    .readSettings = readIni,
    .windowWidth = 470,
    .commands = kNetCommandTexts,
    .menuBar = kMenuBar,
    .toolbar = kNetToolbarButtons,
    .toolbarCaptions = shell::ToolbarCaptions::InStrip,
    .toolbarImageSize = QSize(kToolbarImageWidth, kToolbarImageHeight),
    .toolbarButtonWidth = kButtonWidth,
    .toolbarImage = toolbarImage,
    .windowIcon = xrvnetIcon,
    .idleText = kBlankCaption,
    .caption = caption,
    .aboutTitle = QT_TRANSLATE_NOOP("XRVNET", "XRVNETのﾊﾞｰｼﾞｮﾝ情報"),
    .interfaceRefusedWhileConnected = false,
    .dialogsRestartGesture = false,
    .gestureRestartingLinkDialogs = kGestureRestarting,
    .exitRefusalStyle = boxes::kNetError,
    .exitAfterSave = true,
};

}  // namespace xrv::xrvnet
