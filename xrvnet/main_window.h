#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>
#include <array>
#include <functional>

#include "dialogs/corner_gesture.h"
#include "dialogs/file_commands.h"
#include "dialogs/item_dialog.h"
#include "xrvnet/net_commands.h"
#include "xrvnet/xrvnet_app.h"

namespace xrv::xrvnet {

class CaptionStrip;

inline constexpr std::string_view kDisconnectFirstText = "TCP/IPを切断してください。";

// XRVNET's main window: menu, toolbar with the captions drawn under it, file commands, exit
// procedure and the hidden maintenance gesture. It shows no data itself.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    static constexpr int kWidth = 470;
    // A toolbar button's width: the caption under the pointer is the one of x / 31.
    static constexpr int kButtonWidth = 31;

    MainWindow(XrvnetApp& app, gui::FilePicker picker, QWidget* parent = nullptr);
    ~MainWindow() override;

    static QString titleFor(int model, int clientServerMode);

    QAction* action(NetCommand command) const { return actions_[static_cast<int>(command)]; }
    QMenu* interfaceMenu() const { return interfaceMenu_; }
    // The caption drawn under the toolbar now.
    QString captionText() const;
    const gui::CornerGesture& gesture() const { return gesture_; }
    const QTimer& watchdogTimer() const { return watchdog_; }
    // The dialogs that start the hidden gesture's count again call this when they open.
    void restartGesture() { gesture_.reset(); }
    gui::DialogEnv& dialogEnv() { return env_; }

    // The link and model dialogs: `open` runs when the item is chosen. An item without one
    // stays greyed. After the client/server and model dialogs the title is set again.
    void setDialogHook(NetCommand command, std::function<void()> open);

    void fileNew() { files_.fileNew(); }
    void fileOpen() { files_.fileOpen(); }
    void fileSave() { files_.fileSave(); }
    void fileSaveAs() { files_.fileSaveAs(); }

    // The pointer at `pos` in the window's own coordinates.
    void pointerAt(const QPoint& pos);
    // A right click at `pos` in the window's own coordinates.
    void cornerClick(const QPoint& pos);
    // The serial, client/server and TCP/IP items belong to the interface in force.
    void showLinkItems();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void buildActions();
    void buildMenus();
    void buildToolbar();
    void watchPointer(QWidget* widget);
    void refreshTitle();
    void showAbout();
    bool exitProcedure();
    void shutDown();

    XrvnetApp& app_;
    gui::FileCommands files_;
    gui::DialogEnv env_;
    std::array<QAction*, kNetCommandCount> actions_{};
    std::array<std::function<void()>, kNetCommandCount> hooks_{};
    QMenu* interfaceMenu_ = nullptr;
    CaptionStrip* captions_ = nullptr;
    gui::CornerGesture gesture_;
    QTimer watchdog_;
    bool shutDown_ = false;
};

}  // namespace xrv::xrvnet
