/*
 * Builds a fixed-size main window whose menus and toolbar share one QAction per command, kept in
 * actions_ by command number. The constructor creates the actions first, because the menu and
 * toolbar builders look them up there. A triggered action opens a dialog on the session, runs a
 * file command or closes the window. The interface, serial, TCP/IP and model actions stay greyed
 * until setLinkDialogs supplies what their dialogs need. Two timers refresh the clock and drive
 * the reply watchdog until shutDown stops them, called from closeEvent or the destructor.
 */
#include "xrvset/main_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <ctime>

#include "core/send_path.h"
#include "dialogs/about_box.h"
#include "dialogs/alarm_dialogs.h"
#include "dialogs/bind_dialog.h"
#include "dialogs/calendar_dialog.h"
#include "dialogs/channel_value_dialog.h"
#include "dialogs/choice_dialog.h"
#include "dialogs/fine_position_dialog.h"
#include "dialogs/output_pattern_dialog.h"
#include "dialogs/password_dialogs.h"
#include "dialogs/run_dialog.h"
#include "dialogs/sequence_pattern_dialog.h"
#include "dialogs/status_dialog.h"
#include "dialogs/tcp_ip_dialog.h"
#include "dialogs/title_dialog.h"
#include "platform/local_time.h"
#include "xrvset/toolbar_icons.h"

namespace xrv::xrvset {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

constexpr int kFrameWidth = 610;

// These commands open one dialog class and differ only in the kind passed to it; buildActions
// binds them in a loop over this table.
constexpr std::pair<Command, ChannelValueKind> kChannelValueCommands[] = {
    {Command::InputTitleDisplay, ChannelValueKind::InputTitleDisplay},
    {Command::OutputTitleDisplay, ChannelValueKind::OutputTitleDisplay},
    {Command::TitlePosition, ChannelValueKind::TitlePosition},
    {Command::InputCalendarDisplay, ChannelValueKind::InputCalendarDisplay},
    {Command::OutputCalendarDisplay, ChannelValueKind::OutputCalendarDisplay},
};

}  // namespace

QString MainFrame::captionFor(int model) {
    static const char* const kLetters[] = {"A", "B", "C"};
    // A model that validModel rejects gets the letter A, so it never indexes the array. Model 1
    // gives "Matrix Switcher XRV-B Set Program".
    return QStringLiteral("Matrix Switcher XRV-%1 Set Program")
        .arg(QLatin1String(kLetters[validModel(model) ? model : 0]));
}

// The callback stored in env_ resets gesture_, which is declared after env_ and so constructed
// later. The callback must therefore not run before the constructor's body.
MainFrame::MainFrame(Session& session, const Profile& profile, SerialLinkControl* serial,
                     gui::FilePicker picker, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      session_(session),
      profile_(profile),
      serial_(serial),
      files_(session, std::move(picker), profile.defaultPassword, this),
      env_{session, [this] { gesture_.reset(); }, {}} {
    buildActions();
    buildMenus();
    buildToolbar();
    buildStatusBar();
    setWindowTitle(captionFor(session_.image.model));
    setWindowIcon(xrvsetIcon());

    connect(&clock_, &QTimer::timeout, this, &MainFrame::refreshClock);
    clock_.start(1000);
    connect(&watchdog_, &QTimer::timeout, this, [this] { replyWatchdogTick(session_); });
    watchdog_.start(session_.edition.replyWatchdogMs);
    // This flag mirrors the state of watchdog_: it is set once the timer runs and cleared in
    // shutDown when the timer stops.
    session_.replyWatchdogRuns = true;

    move(0, 0);
    // The height comes from the size hint, so this must follow the building of the menu bar,
    // toolbar and status bar. A bar added later would not enlarge the window.
    setFixedSize(kFrameWidth, sizeHint().height());
}

// Covers a frame destroyed without having been closed. In that case serial_, if not null, must
// still exist here, because shutDown calls stop() on it.
MainFrame::~MainFrame() {
    shutDown();
}

// Works in two passes: first an action is made for each entry of kCommandTexts, then handlers are
// attached. A command without an entry there leaves a null pointer in actions_, so each command
// bound below needs one.
void MainFrame::buildActions() {
    for (const CommandText& entry : kCommandTexts) {
        auto* a = new QAction(text(entry.menuText), this);
        a->setStatusTip(text(entry.prompt));
        // Without a tooltip of its own, a QAction shows one made from its text.
        if (!entry.tooltip.empty()) a->setToolTip(text(entry.tooltip));
        // Dialogs of later work stay visible and greyed; nothing pretends to work.
        a->setEnabled(false);
        actions_[static_cast<int>(entry.command)] = a;
    }
    // Enables and connects in one step, so an action switched on through this helper has a slot
    // behind it.
    const auto bind = [this](Command c, void (MainFrame::*slot)()) {
        action(c)->setEnabled(true);
        connect(action(c), &QAction::triggered, this, slot);
    };
    bind(Command::New, &MainFrame::fileNew);
    bind(Command::Open, &MainFrame::fileOpen);
    bind(Command::Save, &MainFrame::fileSave);
    bind(Command::SaveAs, &MainFrame::fileSaveAs);
    gui::bindDialog<gui::OutputPatternDialog>(action(Command::OutputPattern), env_, this);
    gui::bindDialog<gui::SequencePatternDialog>(action(Command::SequencePattern), env_, this);
    gui::bindDialog<gui::SlaveAddressDialog>(action(Command::SlaveAddress), env_, this);
    gui::bindDialog<gui::CalendarDialog>(action(Command::Calendar), env_, this);
    gui::bindDialog<gui::AlarmSettingsDialog>(action(Command::AlarmSettings), env_, this);
    gui::bindDialog<gui::AlarmInputDialog>(action(Command::AlarmInput), env_, this);
    gui::bindDialog<gui::AlarmFlagsDialog>(action(Command::AlarmOutput), env_, this,
                                           gui::AlarmFlagsDialog::Kind::Outputs);
    gui::bindDialog<gui::AlarmFlagsDialog>(action(Command::AlarmTerminal), env_, this,
                                      gui::AlarmFlagsDialog::Kind::Terminals);
    gui::bindDialog<gui::PasswordDialog>(action(Command::Password), env_, this);
    gui::bindDialog<gui::TitleDialog>(action(Command::Title), env_, this);
    gui::bindDialog<gui::FinePositionDialog>(action(Command::TitleFinePosition), env_, this);
    for (const auto& [command, kind] : kChannelValueCommands) {
        gui::bindDialog<gui::ChannelValueDialog>(action(command), env_, this, kind);
    }
    gui::bindDialog<gui::AllItemsDialog>(action(Command::AllItems), env_, this);
    gui::bindDialog<gui::ReadBackDialog>(action(Command::ReadBack), env_, this);
    gui::bindDialog<gui::StatusDialog>(action(Command::Status), env_, this);
    bind(Command::About, &MainFrame::showAbout);
    action(Command::Exit)->setEnabled(true);
    // Exit goes through close(), so closeEvent asks the same questions as for the title bar's
    // close button.
    connect(action(Command::Exit), &QAction::triggered, this, &QWidget::close);
}

void MainFrame::buildMenus() {
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("ファイル"));
    file->addAction(action(Command::New));
    file->addAction(action(Command::Open));
    file->addAction(action(Command::Save));
    file->addAction(action(Command::SaveAs));
    file->addSeparator();
    file->addAction(action(Command::Exit));

    QMenu* settings = bar->addMenu(QStringLiteral("設定"));
    // Walks the enum by number, so the values from OutputPattern to AllItems must be consecutive
    // and each must have an action. Their order in the enum is their order in the menu, and a
    // command inserted between them appears here too.
    for (Command c = Command::OutputPattern; c <= Command::AllItems;
         c = static_cast<Command>(static_cast<int>(c) + 1)) {
        settings->addAction(action(c));
    }
    settings->addSeparator();
    QMenu* maintenance = settings->addMenu(QStringLiteral("メンテナンス"));
    maintenance->addAction(action(Command::ReadBack));

    QMenu* link = bar->addMenu(QStringLiteral("インターフェイス"));
    link->addAction(action(Command::Interface));
    link->addAction(action(Command::Serial));
    link->addAction(action(Command::TcpIp));

    QMenu* model = bar->addMenu(QStringLiteral("モデル"));
    model->addAction(action(Command::Model));

    // Placed on the bar itself, not in a submenu, so one click triggers it.
    bar->addAction(action(Command::Status));

    QMenu* help = bar->addMenu(QStringLiteral("ヘルプ"));
    help->addAction(action(Command::About));
}

void MainFrame::buildToolbar() {
    QToolBar* toolbar = addToolBar(QStringLiteral("Toolbar"));
    toolbar->setObjectName(QStringLiteral("toolbar"));
    // A toolbar dragged off as a floating window could not be brought back.
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setIconSize(QSize(kToolbarImageWidth, kToolbarImageHeight));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar->setStyleSheet(QStringLiteral("QToolButton { padding: 0px; margin: 0px; }"));
    // The index picks both the button and its image, so reordering kToolbarButtons also changes
    // which picture a command gets.
    for (std::size_t i = 0; i < kToolbarButtons.size(); ++i) {
        QAction* a = action(kToolbarButtons[i].command);
        a->setIcon(QIcon(toolbarImage(static_cast<int>(i))));
        // The icon text is what the toolbar shows under the image; the menu goes on showing the
        // action's full text.
        a->setIconText(text(kToolbarButtons[i].caption));
        toolbar->addAction(a);
    }
}

void MainFrame::buildStatusBar() {
    messagePane_ = new QLabel(this);
    // Stretch 1 gives this pane the width that the clock leaves over.
    statusBar()->addWidget(messagePane_, 1);
    clockPane_ = new QLabel(this);
    clockPane_->setAlignment(Qt::AlignCenter);
    statusBar()->addPermanentWidget(clockPane_);
    // The window cannot be resized, so a grip would do nothing.
    statusBar()->setSizeGripEnabled(false);
    // Both calls write to the labels made above, so they must come after them. The clock is filled
    // at once instead of staying blank until the first tick.
    showMessagePane({});
    refreshClock();
}

void MainFrame::showMessagePane(const QString& prompt) {
    // Qt sends an empty status tip when the pointer leaves an action, which brings the ready text
    // back.
    messagePane_->setText(prompt.isEmpty() ? text(kReadyText) : prompt);
}

void MainFrame::refreshClock() {
    // The system's local time format, as "%X" gives it.
    char buffer[64] = {};
    const std::time_t now = std::time(nullptr);
    const std::tm local = platform::localTime(now);
    std::strftime(buffer, sizeof buffer, "%X", &local);
    // strftime writes in the local 8-bit encoding, not necessarily UTF-8.
    const QString shown = QString::fromLocal8Bit(buffer);
    clockPane_->setText(shown);
    // Measured again for each text, with 8 pixels to spare, so that a longer time string is not
    // cut off.
    clockPane_->setMinimumWidth(clockPane_->fontMetrics().horizontalAdvance(shown) + 8);
}

// Status tips are consumed here. QMainWindow would otherwise show them as temporary status bar
// messages, which hide ordinary widgets such as messagePane_.
bool MainFrame::event(QEvent* e) {
    if (e->type() == QEvent::StatusTip) {
        showMessagePane(static_cast<QStatusTipEvent*>(e)->tip());
        return true;
    }
    return QMainWindow::event(e);
}

void MainFrame::warn(std::string_view message) {
    session_.notifier.show(boxes::kWarning, message);
}

// Returns true when the window may close. An open TCP/IP connection refuses at once, before any
// question about the data. With modified at 1, answering no to leaving without saving starts a
// save and still returns false, so the window stays open and the user has to close it again.
bool MainFrame::exitProcedure() {
    WorkingValues& w = session_.work;
    if (tcpInUse(session_)) {
        warn(kDisconnectFirstText);
        return false;
    }
    if (w.modified == 1 && !session_.notifier.ask(session_.edition.questionCaption,
                                                  "データを保存せずに終了しますか？")) {
        files_.saveSomehow();
        return false;
    }
    return true;
}

// Runs its steps once: after a normal close, the destructor's call finds the flag set and returns.
// serial_ may be null, and then there is no link to stop.
void MainFrame::shutDown() {
    if (shutDown_) return;
    shutDown_ = true;
    watchdog_.stop();
    session_.replyWatchdogRuns = false;
    clock_.stop();
    if (serial_) serial_->stop();
}

void MainFrame::closeEvent(QCloseEvent* e) {
    // Once shutDown has run, a further close event is accepted without asking again.
    if (!shutDown_ && !exitProcedure()) {
        e->ignore();
        return;
    }
    shutDown();
    e->accept();
}

void MainFrame::cornerClick(const QPoint& pos) {
    // Triggers the menu's own action, so the gesture and the maintenance menu open the same
    // dialog.
    if (gesture_.click(pos.x(), pos.y())) action(Command::ReadBack)->trigger();
}

// The frame's own corner, not the screen's: under a window manager the screen's corner is the
// title bar, which never passes the click on.
void MainFrame::contextMenuEvent(QContextMenuEvent* e) {
    cornerClick(e->pos());
    e->accept();
}

// Meant to be called once, since each call connects the slots again and a trigger would then open
// its dialog twice. linkEnv_ is filled before the actions are enabled because the open methods use
// it without checking.
void MainFrame::setLinkDialogs(const gui::LinkDialogEnv& env) {
    linkEnv_.emplace(env);
    // Unlike the helper in buildActions, this one only connects: whether the serial and TCP/IP
    // items are enabled depends on the interface, which showLinkItems decides.
    const auto bind = [this](Command c, void (MainFrame::*slot)()) {
        connect(action(c), &QAction::triggered, this, slot);
    };
    bind(Command::Interface, &MainFrame::openInterface);
    bind(Command::Serial, &MainFrame::openSerial);
    bind(Command::TcpIp, &MainFrame::openTcpIp);
    bind(Command::Model, &MainFrame::openModel);
    action(Command::Interface)->setEnabled(true);
    action(Command::Model)->setEnabled(true);
    showLinkItems();
}

// The serial and TCP/IP items belong to the interface in force.
void MainFrame::showLinkItems() {
    // One test drives both items, so exactly one of them is enabled at a time.
    const bool serial = session_.work.interfaceKind == kInterfaceSerial;
    action(Command::Serial)->setEnabled(serial);
    action(Command::TcpIp)->setEnabled(!serial);
}

void MainFrame::openInterface() {
    if (tcpInUse(session_)) {
        warn(kDisconnectFirstText);
        return;
    }
    // The logic object is declared before the dialog that works on it, so it is destroyed after
    // it. The other open methods keep the same order.
    InterfaceDialog logic(session_, linkEnv_->edition, linkEnv_->store, linkEnv_->links);
    gui::ChoiceDialog dialog(logic, env_.onOpened, this);
    dialog.exec();
    // The dialog may have changed the interface kind; after a cancel this just sets the same
    // states again.
    showLinkItems();
}

void MainFrame::openSerial() {
    SerialDialog logic(session_, linkEnv_->edition, linkEnv_->store, linkEnv_->links);
    gui::ChoiceDialog dialog(logic, env_.onOpened, this);
    dialog.exec();
}

void MainFrame::openTcpIp() {
    // The unqualified class holds the logic, while the one in gui is the window shown for it.
    TcpIpDialog logic(session_, linkEnv_->edition, linkEnv_->store, linkEnv_->links,
                      linkEnv_->hosts);
    gui::TcpIpDialog dialog(logic, env_.onOpened, this);
    dialog.exec();
}

void MainFrame::openModel() {
    ModelDialog logic(session_, linkEnv_->edition, linkEnv_->store);
    gui::ChoiceDialog dialog(logic, env_.onOpened, this);
    dialog.exec();
    // The model letter may have changed, so the title is rebuilt. captionFor gives only the fixed
    // part, and the file path has to be added again.
    setWindowTitle(captionFor(session_.image.model) +
                   QString::fromStdString(session_.work.filePath));
}

void MainFrame::showAbout() {
    // The picture is the first toolbar button's 30 x 20 image at double size.
    gui::showAboutBox(this, QStringLiteral("XRVSETのﾊﾞｰｼﾞｮﾝ情報"), toolbarImage(0).scaled(60, 40),
                      session_.edition);
}

}  // namespace xrv::xrvset
