#pragma once

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <array>
#include <functional>
#include <optional>

#include "catalogue/title_dialogs.h"
#include "core/session.h"
#include "dialogs/corner_gesture.h"
#include "dialogs/file_commands.h"
#include "dialogs/item_dialog.h"
#include "dialogs/link_dialog_env.h"
#include "xrvset/commands.h"
#include "xrvset/profile.h"

namespace xrv::xrvset {

// What the frame needs of the serial link: it runs from start-up (when the interface is
// serial) until the exit procedure.
class SerialLinkControl {
  public:
    virtual ~SerialLinkControl() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
};

inline constexpr std::string_view kDisconnectFirstText = "TCP/IPを切断してください。";

// XRVSET's main window: menu, toolbar, status bar with clock, reply watchdog, file commands,
// exit procedure and the hidden maintenance gesture. It shows no data itself.
class MainFrame : public QMainWindow {
    Q_OBJECT
  public:
    MainFrame(Session& session, const Profile& profile, SerialLinkControl* serial,
              gui::FilePicker picker, QWidget* parent = nullptr);
    ~MainFrame() override;

    static QString captionFor(int model);

    QAction* action(Command command) const { return actions_[static_cast<int>(command)]; }
    QString messagePaneText() const { return messagePane_->text(); }
    QString clockText() const { return clockPane_->text(); }
    const gui::CornerGesture& gesture() const { return gesture_; }
    const QTimer& watchdogTimer() const { return watchdog_; }
    gui::DialogEnv& dialogEnv() { return env_; }

    // The interface, serial, TCP/IP and model dialogs, once the links exist.
    void setLinkDialogs(const gui::LinkDialogEnv& env);

    void fileNew() { files_.fileNew(); }
    void fileOpen() { files_.fileOpen(); }
    void fileSave() { files_.fileSave(); }
    void fileSaveAs() { files_.fileSaveAs(); }

    // A right click at `pos` in the frame's own coordinates.
    void cornerClick(const QPoint& pos);

  protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void buildActions();
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void refreshClock();
    void showMessagePane(const QString& text);
    bool exitProcedure();
    void shutDown();
    void showAbout();
    void openInterface();
    void openSerial();
    void openTcpIp();
    void openModel();
    void showLinkItems();
    void warn(std::string_view text);

    Session& session_;
    const Profile& profile_;
    SerialLinkControl* serial_;
    gui::FileCommands files_;
    gui::DialogEnv env_;
    std::array<QAction*, kCommandCount> actions_{};
    QLabel* messagePane_ = nullptr;
    QLabel* clockPane_ = nullptr;
    QTimer clock_;
    QTimer watchdog_;
    gui::CornerGesture gesture_;
    std::optional<gui::LinkDialogEnv> linkEnv_;
    bool shutDown_ = false;
};

}  // namespace xrv::xrvset
