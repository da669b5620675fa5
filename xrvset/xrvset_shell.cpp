#include "xrvset/xrvset_shell.h"

#include "xrvset/profile.h"
#include "xrvset/toolbar_icons.h"

namespace xrv::xrvset {

namespace {

using shell::item;
using shell::kFileMenu;
using shell::kHelpMenu;
using shell::kMaintenanceMenu;
using shell::kModelMenu;
using shell::menu;
using shell::MenuEntry;
using shell::separator;

constexpr MenuEntry kSettingsMenu[] = {
    item(Command::OutputPattern),        item(Command::SequencePattern),
    item(Command::SlaveAddress),         item(Command::Title),
    item(Command::InputTitleDisplay),    item(Command::OutputTitleDisplay),
    item(Command::TitlePosition),        item(Command::InputCalendarDisplay),
    item(Command::OutputCalendarDisplay), item(Command::Calendar),
    item(Command::TitleFinePosition),    item(Command::AlarmSettings),
    item(Command::AlarmInput),           item(Command::AlarmOutput),
    item(Command::AlarmTerminal),        item(Command::Password),
    item(Command::AllItems),             separator(),
    menu(QT_TRANSLATE_NOOP("XRVSET", "メンテナンス"), kMaintenanceMenu),
};
constexpr MenuEntry kInterfaceMenu[] = {item(Command::Interface), item(Command::Serial),
                                        item(Command::TcpIp)};
constexpr MenuEntry kMenuBar[] = {
    menu(QT_TRANSLATE_NOOP("XRVSET", "ファイル"), kFileMenu),           menu(QT_TRANSLATE_NOOP("XRVSET", "設定"), kSettingsMenu),
    menu(QT_TRANSLATE_NOOP("XRVSET", "インターフェイス"), kInterfaceMenu), menu(QT_TRANSLATE_NOOP("XRVSET", "モデル"), kModelMenu),
    item(Command::Status),                menu(QT_TRANSLATE_NOOP("XRVSET", "ヘルプ"), kHelpMenu),
};

// The unnamed int only fits the signature the shell expects. The path follows the fixed text
// directly; with an empty path the title ends at "Program".
QString caption(int model, int, const std::string& filePath) {
    return QStringLiteral("Matrix Switcher XRV-%1 Set Program")
               .arg(shell::modelLetter(model)) +
           QString::fromStdString(filePath);
}

}  // namespace

const shell::ShellEdition kXrvsetShell{
    .edition = kXrvsetEdition,
    .applicationName = "XRVSET",
    .desktopFileName = "jp.xrv.xrvset",
    .instanceName = kInstanceName,
    .instanceCaption = "XRVSET",
    .alreadyRunningText = QT_TRANSLATE_NOOP("XRVSET", "既に起動しています。"),
    .alreadyRunningIcon = QMessageBox::Information,
    .settingsFileName = kProfileFileName,
    .settingsSection = kProfileSection,
    .readSettings = readProfile,
    .windowWidth = 610,
    .commands = kCommandTexts,
    .menuBar = kMenuBar,
    .toolbar = kToolbarButtons,
    .toolbarCaptions = shell::ToolbarCaptions::UnderImages,
    .toolbarImageSize = QSize(kToolbarImageWidth, kToolbarImageHeight),
    .toolbarButtonWidth = 0,
    .toolbarImage = toolbarImage,
    .windowIcon = xrvsetIcon,
    .idleText = kReadyText,
    .caption = caption,
    .aboutTitle = QT_TRANSLATE_NOOP("XRVSET", "XRVSETのﾊﾞｰｼﾞｮﾝ情報"),
    .interfaceRefusedWhileConnected = true,
    .dialogsRestartGesture = true,
    .gestureRestartingLinkDialogs = {},
    .exitRefusalStyle = boxes::kWarning,
    .exitAfterSave = false,
};

}  // namespace xrv::xrvset
