#pragma once

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>

#include "dialogs/corner_gesture.h"
#include "dialogs/file_commands.h"
#include "dialogs/item_dialog.h"
#include "dialogs/traffic_log_window.h"
#include "shell/lock_indicators.h"
#include "shell/shell_app.h"

namespace xrv::shell {

class CaptionStrip;

// The main window of both programs, built from the edition's table: menu bar, toolbar, the
// status bar with its clock or the caption strip, file commands, the reply watchdog, the exit
// procedure and the hidden maintenance gesture. It shows no data itself.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    MainWindow(ShellApp& app, gui::FilePicker picker, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The item of `command`; null for a command the program does not have.
    QAction* action(Command command) const { return actions_[static_cast<int>(command)]; }
    // The menu that holds the interface item; its link items follow the interface on opening.
    QMenu* interfaceMenu() const { return interfaceMenu_; }
    QString messagePaneText() const;  // the prompt pane; empty without a status bar
    QString clockText() const;
    // The status bar's panes from left to right; empty without a status bar.
    QList<QLabel*> statusPanes() const;
    QString captionText() const;  // the caption strip; empty without one
    // The link in use and its state: a status pane before the clock, or the line under the
    // caption strip.
    QString linkText() const { return linkLine_->text(); }
    const gui::CornerGesture& gesture() const { return gesture_; }
    void restartGesture() { gesture_.reset(); }
    const QTimer& watchdogTimer() const { return watchdog_; }
    // The traffic log window once it has been opened; null before.
    gui::TrafficLogWindow* trafficLogWindow() const { return trafficWindow_; }
    gui::DialogEnv& dialogEnv() { return env_; }

    // What a command opens. A command without one stays greyed. After the client/server and
    // model dialogs the caption is set again; after any of them the link items follow.
    void setDialogHook(Command command, std::function<void()> open);

    void fileNew() { files_.fileNew(); }
    void fileOpen() { files_.fileOpen(); }
    // The settings file given at start-up.
    void openFile(const QString& path);
    void fileSave() { files_.fileSave(); }
    void fileSaveAs() { files_.fileSaveAs(); }

    // The pointer at `pos` in the window's own coordinates (the caption strip follows it).
    void pointerAt(const QPoint& pos);
    // A right click at `pos` in the window's own coordinates.
    void cornerClick(const QPoint& pos);
    // The serial, client/server and TCP/IP items belong to the interface in force.
    void showLinkItems();

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    // An edition's text in the chosen language.
    QString shown(std::string_view text) const;
    void buildActions();
    void bindItemDialogs();
    template <typename Dialog, typename... Extra>
    void openDialog(Command command, Extra... extra);
    void addMenuEntries(QMenu* menu, std::span<const MenuEntry> entries);
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void watchPointer(QWidget* widget);
    void refreshClock();
    void showMessagePane(const QString& text);
    void refreshCaption();
    void refreshLinkLine();
    void showAbout();
    void showTrafficLog();
    QPoint besideThisWindow(const QSize& size) const;
    bool exitProcedure();
    void shutDown();

    ShellApp& app_;
    const ShellEdition& shell_;
    gui::FileCommands files_;
    gui::DialogEnv env_;
    std::array<QAction*, kCommandCount> actions_{};
    std::array<std::function<void()>, kCommandCount> hooks_{};
    QMenu* interfaceMenu_ = nullptr;
    QLabel* messagePane_ = nullptr;
    QLabel* clockPane_ = nullptr;
    QLabel* linkLine_ = nullptr;
    std::unique_ptr<LockIndicators> locks_;
    CaptionStrip* captions_ = nullptr;
    QTimer clock_;
    QTimer watchdog_;
    gui::CornerGesture gesture_;
    gui::TrafficLogWindow* trafficWindow_ = nullptr;
    bool shutDown_ = false;
};

}  // namespace xrv::shell
