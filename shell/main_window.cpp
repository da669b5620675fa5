#include "shell/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <ctime>

#include "core/send_path.h"
#include "dialogs/about_box.h"
#include "dialogs/alarm_dialogs.h"
#include "dialogs/calendar_dialog.h"
#include "dialogs/channel_value_dialog.h"
#include "dialogs/fine_position_dialog.h"
#include "dialogs/output_pattern_dialog.h"
#include "dialogs/password_dialogs.h"
#include "dialogs/qt_text.h"
#include "dialogs/run_dialog.h"
#include "dialogs/sequence_pattern_dialog.h"
#include "dialogs/status_dialog.h"
#include "dialogs/title_dialog.h"
#include "platform/local_time.h"
#include "shell/caption_strip.h"
#include "shell/link_status.h"

namespace xrv::shell {

namespace {

using gui::qtText;

constexpr QSize kAboutIconSize{48, 48};

// One dialog class serves these commands; the second value tells it which channel value to edit.
constexpr std::pair<Command, ChannelValueKind> kChannelValueCommands[] = {
    {Command::InputTitleDisplay, ChannelValueKind::InputTitleDisplay},
    {Command::OutputTitleDisplay, ChannelValueKind::OutputTitleDisplay},
    {Command::TitlePosition, ChannelValueKind::TitlePosition},
    {Command::InputCalendarDisplay, ChannelValueKind::InputCalendarDisplay},
    {Command::OutputCalendarDisplay, ChannelValueKind::OutputCalendarDisplay},
};

// The link items are there only for the interface they belong to.
bool availableFor(Command command, int interfaceKind) {
    const bool tcp = interfaceKind == kInterfaceTcp;
    switch (command) {
        case Command::Serial:
            return !tcp;
        case Command::ClientServer:
        case Command::TcpIp:
            return tcp;
        // Interface and Model land here as well: they stay available under either interface.
        default:
            return true;
    }
}

// The commands that showLinkItems enables or greys. Serial, ClientServer and TcpIp depend on the
// interface, the other two just on having a hook.
constexpr Command kLinkCommands[] = {Command::Interface, Command::Serial, Command::ClientServer,
                                     Command::TcpIp, Command::Model};

// A modal dialog (a run under way) blocks the main window's shortcuts; this one still acts
// there.
class ModalShortcut : public QObject {
  public:
    ModalShortcut(QKeyCombination keys, std::function<void()> act, QObject* parent)
        : QObject(parent), keys_(keys), act_(std::move(act)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && QApplication::activeModalWidget() != nullptr &&
            static_cast<QKeyEvent*>(event)->keyCombination() == keys_) {
            act_();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QKeyCombination keys_;
    std::function<void()> act_;
};

// The caption strip follows the pointer within this height of the window.
constexpr int kPointerBottom = 120;

}  // namespace

MainWindow::MainWindow(ShellApp& app, gui::FilePicker picker, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      app_(app),
      shell_(app.shell),
      files_(app.session, std::move(picker), app.settings.defaultPassword, this),
      env_{app.session, {}, [&app] { return app.peerAddress(); }, &app.settings.runOptions,
           &app.store} {
    if (shell_.dialogsRestartGesture) env_.onOpened = [this] { gesture_.reset(); };
    buildActions();
    buildMenus();
    buildToolbar();
    buildStatusBar();
    setWindowIcon(shell_.windowIcon());
    refreshCaption();
    showLinkItems();

    connect(&watchdog_, &QTimer::timeout, this, [this] { replyWatchdogTick(app_.session); });
    watchdog_.start(app_.session.edition.replyWatchdogMs);
    app_.session.replyWatchdogRuns = true;

    move(0, 0);
    setFixedSize(shell_.windowWidth, sizeHint().height());
}

// Covers a window destroyed without being closed; after a normal close the call does nothing. The
// app must still be alive here, because shutDown stops its links.
MainWindow::~MainWindow() {
    shutDown();
}

void MainWindow::buildActions() {
    for (const CommandText& entry : shell_.commands) {
        auto* a = new QAction(shown(entry.menuText), this);
        if (!entry.prompt.empty()) a->setStatusTip(shown(entry.prompt));
        if (!entry.tooltip.empty()) a->setToolTip(shown(entry.tooltip));
        // Until something is bound to it, an item stays visible and greyed.
        a->setEnabled(false);
        actions_[static_cast<int>(entry.command)] = a;
        const Command command = entry.command;
        connect(a, &QAction::triggered, this, [this, command] {
            const auto& open = hooks_[static_cast<int>(command)];
            if (!open) return;
            open();
            if (command == Command::ClientServer || command == Command::Model) refreshCaption();
            showLinkItems();
            refreshLinkLine();
        });
    }
    setDialogHook(Command::New, [this] { fileNew(); });
    setDialogHook(Command::Open, [this] { fileOpen(); });
    setDialogHook(Command::Save, [this] { fileSave(); });
    setDialogHook(Command::SaveAs, [this] { fileSaveAs(); });
    setDialogHook(Command::Exit, [this] { close(); });
    setDialogHook(Command::About, [this] { showAbout(); });
    setDialogHook(Command::TrafficLog, [this] { showTrafficLog(); });
    action(Command::TrafficLog)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    addAction(action(Command::TrafficLog));  // the shortcut works wherever its menu hides
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] {
        if (trafficWindow_) trafficWindow_->stayUsableOver(QApplication::activeModalWidget());
    });
    qApp->installEventFilter(new ModalShortcut(QKeyCombination(Qt::CTRL | Qt::Key_L),
                                               [this] { showTrafficLog(); }, this));
    bindItemDialogs();
}

// Hooks a command to a modal dialog that is built anew at each opening and destroyed when it
// closes. The extra constructor arguments are copied into the hook, because it runs long after
// this call has returned.
template <typename Dialog, typename... Extra>
void MainWindow::openDialog(Command command, Extra... extra) {
    setDialogHook(command, [this, extra...] {
        Dialog dialog(env_, extra..., this);
        dialog.exec();
    });
}

void MainWindow::bindItemDialogs() {
    openDialog<gui::OutputPatternDialog>(Command::OutputPattern);
    openDialog<gui::SequencePatternDialog>(Command::SequencePattern);
    openDialog<gui::SlaveAddressDialog>(Command::SlaveAddress);
    openDialog<gui::TitleDialog>(Command::Title);
    for (const auto& [command, kind] : kChannelValueCommands) {
        openDialog<gui::ChannelValueDialog>(command, kind);
    }
    openDialog<gui::CalendarDialog>(Command::Calendar);
    openDialog<gui::FinePositionDialog>(Command::TitleFinePosition);
    openDialog<gui::AlarmSettingsDialog>(Command::AlarmSettings);
    openDialog<gui::AlarmInputDialog>(Command::AlarmInput);
    openDialog<gui::AlarmFlagsDialog>(Command::AlarmOutput, gui::AlarmFlagsDialog::Kind::Outputs);
    openDialog<gui::AlarmFlagsDialog>(Command::AlarmTerminal,
                                      gui::AlarmFlagsDialog::Kind::Terminals);
    openDialog<gui::PasswordDialog>(Command::Password);
    openDialog<gui::AllItemsDialog>(Command::AllItems);
    openDialog<gui::ReadBackDialog>(Command::ReadBack);
    openDialog<gui::StatusDialog>(Command::Status);
}

// Stores what a command does and enables its item. It may be called again later to replace the
// hook.
void MainWindow::setDialogHook(Command command, std::function<void()> open) {
    QAction* a = action(command);
    if (a == nullptr) return;  // not a command of this program
    hooks_[static_cast<int>(command)] = std::move(open);
    a->setEnabled(true);
    // Must follow the enabling above: a Serial hook set while TCP is in use is greyed again here.
    showLinkItems();
}

void MainWindow::addMenuEntries(QMenu* menu, std::span<const MenuEntry> entries) {
    for (const MenuEntry& entry : entries) {
        switch (entry.kind) {
            case MenuEntry::Kind::Command:
                menu->addAction(action(entry.command));
                if (entry.command == Command::Interface) interfaceMenu_ = menu;
                break;
            case MenuEntry::Kind::Separator:
                menu->addSeparator();
                break;
            case MenuEntry::Kind::Menu:
                addMenuEntries(menu->addMenu(shown(entry.title)), entry.entries);
                break;
        }
    }
}

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    for (const MenuEntry& entry : shell_.menuBar) {
        if (entry.kind == MenuEntry::Kind::Command) {
            bar->addAction(action(entry.command));
        } else {
            addMenuEntries(bar->addMenu(shown(entry.title)), entry.entries);
        }
    }
    // The link items follow the interface each time their menu opens.
    if (interfaceMenu_) connect(interfaceMenu_, &QMenu::aboutToShow, this, &MainWindow::showLinkItems);
}

void MainWindow::buildToolbar() {
    QToolBar* toolbar = addToolBar(QStringLiteral("Toolbar"));
    toolbar->setObjectName(QStringLiteral("toolbar"));
    // A toolbar dragged off as a floating window could not be brought back.
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setIconSize(shell_.toolbarImageSize);
    const bool strip = shell_.toolbarCaptions == ToolbarCaptions::InStrip;
    if (strip) {
        toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        toolbar->setContentsMargins(0, 0, 0, 0);
        toolbar->layout()->setContentsMargins(0, 0, 0, 0);
        toolbar->layout()->setSpacing(0);
        toolbar->setStyleSheet(QStringLiteral("QToolBar { border: 0px; padding: 0px; spacing: 0px; }"
                                              "QToolButton { padding: 0px; margin: 0px; }"));
    } else {
        toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        toolbar->setStyleSheet(QStringLiteral("QToolButton { padding: 0px; margin: 0px; }"));
    }
    for (std::size_t i = 0; i < shell_.toolbar.size(); ++i) {
        QAction* a = action(shell_.toolbar[i].command);
        a->setIcon(QIcon(shell_.toolbarImage(static_cast<int>(i))));
        if (!strip) a->setIconText(shown(shell_.toolbar[i].caption));
        toolbar->addAction(a);
        if (shell_.toolbarButtonWidth > 0) {
            toolbar->widgetForAction(a)->setFixedWidth(shell_.toolbarButtonWidth);
        }
        if (strip) watchPointer(toolbar->widgetForAction(a));
    }
    // No trailing separator: in a narrow window it would push the last button into the
    // toolbar's overflow menu, and at the end of the row it separates nothing.
    if (strip) watchPointer(toolbar);
}

void MainWindow::buildStatusBar() {
    linkLine_ = new QLabel(this);
    connect(&app_.client, &TcpClientLink::connectionChanged, this, &MainWindow::refreshLinkLine);
    connect(&app_.server, &TcpServerLink::peersChanged, this, &MainWindow::refreshLinkLine);
    connect(&app_.server, &TcpServerLink::destinationChanged, this, &MainWindow::refreshLinkLine);
    connect(&app_.serial, &SerialLink::deviceLost, this, &MainWindow::refreshLinkLine);
    // Also on a timer: a serial open or a connect attempt has no signal of its own.
    connect(&clock_, &QTimer::timeout, this, &MainWindow::refreshLinkLine);
    clock_.start(1000);
    if (shell_.toolbarCaptions == ToolbarCaptions::InStrip) {
        captions_ = new CaptionStrip(shown(shell_.idleText), this);
        auto* centre = new QWidget(this);
        auto* lines = new QVBoxLayout(centre);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(0);
        lines->addWidget(captions_);
        linkLine_->setContentsMargins(4, 1, 4, 1);
        lines->addWidget(linkLine_);
        setCentralWidget(centre);
        watchPointer(captions_);
        refreshLinkLine();
        return;
    }
    messagePane_ = new QLabel(this);
    statusBar()->addWidget(messagePane_, 1);
    locks_ = std::make_unique<LockIndicators>(statusBar());
    statusBar()->addPermanentWidget(linkLine_);
    refreshLinkLine();
    clockPane_ = new QLabel(this);
    clockPane_->setAlignment(Qt::AlignCenter);
    statusBar()->addPermanentWidget(clockPane_);
    statusBar()->setSizeGripEnabled(false);
    showMessagePane({});
    refreshClock();
    connect(&clock_, &QTimer::timeout, this, [this] {
        refreshClock();
        locks_->refresh();
    });
}

void MainWindow::refreshLinkLine() {
    // XRVNET's line has the window's width; XRVSET's pane leaves room for the prompt.
    const int room = captions_ ? shell_.windowWidth - 8 : shell_.windowWidth * 3 / 5 - 16;
    linkLine_->setText(linkStatusText(app_, linkLine_->fontMetrics(), room));
}

QString MainWindow::messagePaneText() const {
    return messagePane_ ? messagePane_->text() : QString();
}

// Lists the panes in the order they were added to the bar; empty in the strip layout.
QList<QLabel*> MainWindow::statusPanes() const {
    if (!messagePane_) return {};
    QList<QLabel*> panes{messagePane_};
    for (QLabel* pane : locks_->panes()) panes << pane;
    return panes << linkLine_ << clockPane_;
}

QString MainWindow::clockText() const {
    return clockPane_ ? clockPane_->text() : QString();
}

QString MainWindow::captionText() const {
    return captions_ ? captions_->caption() : QString();
}

void MainWindow::showMessagePane(const QString& prompt) {
    messagePane_->setText(prompt.isEmpty() ? shown(shell_.idleText) : prompt);
}

void MainWindow::refreshClock() {
    // The system's local time format, as "%X" gives it.
    char buffer[64] = {};
    const std::time_t now = std::time(nullptr);
    const std::tm local = platform::localTime(now);
    std::strftime(buffer, sizeof buffer, "%X", &local);
    const QString shown = QString::fromLocal8Bit(buffer);
    clockPane_->setText(shown);
    // Measured at each tick, because the width of the text depends on the locale and the digits.
    clockPane_->setMinimumWidth(clockPane_->fontMetrics().horizontalAdvance(shown) + 8);
}

bool MainWindow::event(QEvent* e) {
    // Taken before QMainWindow sees it: the default would show a temporary message, which hides
    // the bar's normal widgets. Without a message pane the default handling stays.
    if (e->type() == QEvent::StatusTip && messagePane_) {
        showMessagePane(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return QMainWindow::event(e);
}

// Reports pointer moves over the widget to eventFilter. Without mouse tracking, Qt sends moves
// just while a button is held.
void MainWindow::watchPointer(QWidget* widget) {
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        // The cast relies on watchPointer, which installs the filter on widgets.
        auto* widget = static_cast<QWidget*>(watched);
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        pointerAt(widget->mapTo(this, pos));
    }
    // The move is observed and not consumed, so buttons still highlight and click as usual.
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::pointerAt(const QPoint& pos) {
    if (!captions_ || shell_.toolbarButtonWidth <= 0) return;
    const int index = pos.x() / shell_.toolbarButtonWidth;
    const bool over = pos.x() >= 0 && pos.x() < shell_.windowWidth && pos.y() >= 0 &&
                      pos.y() <= kPointerBottom;
    const bool named = over && index < static_cast<int>(shell_.toolbar.size());
    captions_->show(shown(named ? shell_.toolbar[static_cast<std::size_t>(index)].caption
                                 : shell_.idleText));
}

// Enables a link item if it has a hook and suits the current interface, and greys it otherwise.
// Cheap to repeat, so it runs after commands and before the menu opens.
void MainWindow::showLinkItems() {
    for (const Command c : kLinkCommands) {
        // Null for a command that the edition does not have.
        if (QAction* a = action(c)) {
            a->setEnabled(hooks_[static_cast<int>(c)] != nullptr &&
                          availableFor(c, app_.session.work.interfaceKind));
        }
    }
}

void MainWindow::openFile(const QString& path) {
    files_.openFile(path.toStdString());
    refreshCaption();
}

void MainWindow::refreshCaption() {
    setWindowTitle(shell_.caption(app_.image.model, app_.clientServerMode(),
                                  app_.session.work.filePath));
}

void MainWindow::showAbout() {
    gui::showAboutBox(this, shown(shell_.aboutTitle), shell_.windowIcon().pixmap(kAboutIconSize),
                      app_.session.edition);
}

// Not modal: it stays open beside the main window and the dialogs whose lines it shows.
void MainWindow::showTrafficLog() {
    if (!trafficWindow_) {
        trafficWindow_ = new gui::TrafficLogWindow(
            app_.traffic,
            [](QWidget* owner) {
                return QFileDialog::getSaveFileName(owner, QCoreApplication::translate("TrafficLog", "通信ログの保存"),
                                                    QDir::homePath() + QStringLiteral("/xrv.log"),
                                                    QCoreApplication::translate("TrafficLog", "テキスト (*.log *.txt)"));
            },
            this);
        trafficWindow_->move(besideThisWindow(trafficWindow_->frameGeometry().size()));
    }
    trafficWindow_->show();
    trafficWindow_->stayUsableOver(QApplication::activeModalWidget());
    trafficWindow_->raise();
    trafficWindow_->activateWindow();
}

// Right of the main window where the screen has room, else below it, never off the screen.
QString MainWindow::shown(std::string_view text) const {
    return gui::editionText(shell_.edition.programName, text);
}

QPoint MainWindow::besideThisWindow(const QSize& size) const {
    const QRect frame = frameGeometry();
    const QScreen* shown = screen();
    const QRect room = shown ? shown->availableGeometry() : QRect(frame.topLeft(), size);
    QPoint at(frame.right() + 1, frame.top());
    if (at.x() + size.width() > room.right() + 1) at = QPoint(frame.left(), frame.bottom() + 1);
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())));
    at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height())));
    return at;
}

bool MainWindow::exitProcedure() {
    Session& s = app_.session;
    if (tcpInUse(s)) {
        s.notifier.show(shell_.exitRefusalStyle, kDisconnectFirstText);
        return false;
    }
    if (s.work.modified == 1 &&
        !s.notifier.ask(s.edition.questionCaption, QT_TRANSLATE_NOOP("Messages", "データを保存せずに終了しますか？"))) {
        // A save that failed or was cancelled keeps the program open: nothing is lost.
        const bool saved = files_.fileSave();
        return shell_.exitAfterSave && saved;
    }
    return true;
}

// Runs its steps once, whether the close or the destructor gets here first. The timers stop before
// the links, so no tick is left to work on stopped links.
void MainWindow::shutDown() {
    if (shutDown_) return;
    shutDown_ = true;
    watchdog_.stop();
    clock_.stop();
    app_.session.replyWatchdogRuns = false;
    app_.stopLinks();
}

void MainWindow::closeEvent(QCloseEvent* e) {
    // After a shutdown there is nothing left to ask, so a repeated close is accepted directly.
    if (!shutDown_ && !exitProcedure()) {
        e->ignore();
        return;
    }
    shutDown();
    e->accept();
}

void MainWindow::cornerClick(const QPoint& pos) {
    // Goes through the action, so the dialog opens just as from the menu, with the same refreshes
    // after it. The edition must list ReadBack.
    if (gesture_.click(pos.x(), pos.y())) action(Command::ReadBack)->trigger();
}

// The window's own corner, not the screen's: under a window manager the screen's corner is the
// title bar, which never passes the click on.
void MainWindow::contextMenuEvent(QContextMenuEvent* e) {
    // QMainWindow's own handler is not called; it would pop up a menu for hiding the toolbar.
    cornerClick(e->pos());
    e->accept();
}

}  // namespace xrv::shell
