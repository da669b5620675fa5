/*
 * Builds a fixed-size window whose menus and toolbar share one set of QAction objects, and turns
 * their triggers into file commands, dialogs or hooks set from outside. The constructor makes the
 * actions first, because the menus and the toolbar look them up, and starts the reply watchdog
 * near its end. Mouse moves over the watched widgets pass through one event filter to pointerAt,
 * which picks the caption for the strip. Closing asks exitProcedure and then runs shutDown, which
 * a flag limits to one run. The window keeps a reference to the app, so the app must outlive it.
 */
#include "xrvnet/main_window.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>

#include "core/send_path.h"
#include "dialogs/about_box.h"
#include "dialogs/alarm_dialogs.h"
#include "dialogs/bind_dialog.h"
#include "dialogs/calendar_dialog.h"
#include "dialogs/channel_value_dialog.h"
#include "dialogs/fine_position_dialog.h"
#include "dialogs/output_pattern_dialog.h"
#include "dialogs/password_dialogs.h"
#include "dialogs/run_dialog.h"
#include "dialogs/sequence_pattern_dialog.h"
#include "dialogs/status_dialog.h"
#include "dialogs/title_dialog.h"
#include "xrvnet/net_icons.h"

namespace xrv::xrvnet {

namespace {

// The size is passed along because a string_view need not end in a null character.
QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// These items share ChannelValueDialog; the kind beside each command tells the dialog which of the
// values it edits.
constexpr std::pair<NetCommand, ChannelValueKind> kChannelValueCommands[] = {
    {NetCommand::InputTitleDisplay, ChannelValueKind::InputTitleDisplay},
    {NetCommand::OutputTitleDisplay, ChannelValueKind::OutputTitleDisplay},
    {NetCommand::TitlePosition, ChannelValueKind::TitlePosition},
    {NetCommand::InputCalendarDisplay, ChannelValueKind::InputCalendarDisplay},
    {NetCommand::OutputCalendarDisplay, ChannelValueKind::OutputCalendarDisplay},
};

// The items whose dialogs the shell does not own; each opens through its hook.
constexpr NetCommand kHookedCommands[] = {NetCommand::Interface, NetCommand::Serial,
                                          NetCommand::ClientServer, NetCommand::TcpIp,
                                          NetCommand::Model};

// The pointer moves over the window within this area; elsewhere the blank text is drawn.
constexpr int kPointerBottom = 120;

}  // namespace

// The strip under the toolbar where the caption of the button under the pointer is drawn, in
// black on the window's background; each caption replaces the one before.
class CaptionStrip : public QWidget {
  public:
    explicit CaptionStrip(QWidget* parent) : QWidget(parent) {
        setAutoFillBackground(true);
        setFixedHeight(fontMetrics().height() + 8);
        caption_ = text(kBlankCaption);
    }
    // Takes a text, and so hides QWidget::show() for calls made through CaptionStrip. It runs on
    // each mouse move, and the early return spares a repaint while the pointer stays on one
    // button.
    void show(const QString& caption) {
        if (caption == caption_) return;
        caption_ = caption;
        update();
    }
    const QString& caption() const { return caption_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(Qt::black);
        p.drawText(rect().adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, caption_);
    }

  private:
    QString caption_;
};

// A model that validModel rejects gets the letter A, and a mode other than kServerMode reads as
// Client. Model 1 in server mode, for example, gives "XRV-B Server Program". The table has three
// letters, so validModel must accept nothing outside 0 to 2.
QString MainWindow::titleFor(int model, int clientServerMode) {
    static const char* const kLetters[] = {"A", "B", "C"};
    return QStringLiteral("XRV-%1 %2 Program")
        .arg(QLatin1String(kLetters[validModel(model) ? model : 0]),
             clientServerMode == kServerMode ? QStringLiteral("Server")
                                             : QStringLiteral("Client"));
}

MainWindow::MainWindow(XrvnetApp& app, gui::FilePicker picker, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      app_(app),
      files_(app.session, std::move(picker), app.ini.defaultPassword, this),
      // Only the client/server and client TCP/IP dialogs start the gesture's count again.
      env_{app.session, {}, [&app] { return app.peerAddress(); }} {
    buildActions();
    buildMenus();
    buildToolbar();
    captions_ = new CaptionStrip(this);
    setCentralWidget(captions_);
    watchPointer(captions_);
    setWindowIcon(xrvnetIcon());
    refreshTitle();
    // No hook is set yet, so this greys all five link and model items until setDialogHook supplies
    // their dialogs.
    showLinkItems();
    // The serial link has no answer wait: an unanswered command is told by the watchdog.
    connect(&watchdog_, &QTimer::timeout, this, [this] { replyWatchdogTick(app_.session); });
    watchdog_.start(app_.session.edition.replyWatchdogMs);
    app_.session.replyWatchdogRuns = true;
    move(0, 0);
    // The height comes from the size hint, so this has to follow the menu bar, the toolbar and the
    // strip. The fixed width is what the toolbar's button widths are fitted to.
    setFixedSize(kWidth, sizeHint().height());
}

MainWindow::~MainWindow() {
    shutDown();
}

// Creates one action for each row of kNetCommandTexts, disabled at first, and then connects them
// in three ways: to slots of this window, to dialogs through bindDialog, and to the hooks.
// action() returns null for a command without a row, so the table must cover the whole enum.
void MainWindow::buildActions() {
    for (const NetCommandText& entry : kNetCommandTexts) {
        auto* a = new QAction(text(entry.menuText), this);
        a->setEnabled(false);
        actions_[static_cast<int>(entry.command)] = a;
    }
    const auto bind = [this](NetCommand c, void (MainWindow::*slot)()) {
        action(c)->setEnabled(true);
        connect(action(c), &QAction::triggered, this, slot);
    };
    bind(NetCommand::New, &MainWindow::fileNew);
    bind(NetCommand::Open, &MainWindow::fileOpen);
    bind(NetCommand::Save, &MainWindow::fileSave);
    bind(NetCommand::SaveAs, &MainWindow::fileSaveAs);
    gui::bindDialog<gui::OutputPatternDialog>(action(NetCommand::OutputPattern), env_, this);
    gui::bindDialog<gui::SequencePatternDialog>(action(NetCommand::SequencePattern), env_, this);
    gui::bindDialog<gui::TitleDialog>(action(NetCommand::Title), env_, this);
    for (const auto& [command, kind] : kChannelValueCommands) {
        gui::bindDialog<gui::ChannelValueDialog>(action(command), env_, this, kind);
    }
    gui::bindDialog<gui::CalendarDialog>(action(NetCommand::Calendar), env_, this);
    gui::bindDialog<gui::FinePositionDialog>(action(NetCommand::TitleFinePosition), env_, this);
    gui::bindDialog<gui::AlarmSettingsDialog>(action(NetCommand::AlarmSettings), env_, this);
    gui::bindDialog<gui::AlarmInputDialog>(action(NetCommand::AlarmInput), env_, this);
    gui::bindDialog<gui::AlarmFlagsDialog>(action(NetCommand::AlarmOutput), env_, this,
                                           gui::AlarmFlagsDialog::Kind::Outputs);
    gui::bindDialog<gui::AlarmFlagsDialog>(action(NetCommand::AlarmTerminal), env_, this,
                                           gui::AlarmFlagsDialog::Kind::Terminals);
    gui::bindDialog<gui::PasswordDialog>(action(NetCommand::Password), env_, this);
    gui::bindDialog<gui::AllItemsDialog>(action(NetCommand::AllItems), env_, this);
    gui::bindDialog<gui::ReadBackDialog>(action(NetCommand::ReadBack), env_, this);
    gui::bindDialog<gui::StatusDialog>(action(NetCommand::Status), env_, this);
    bind(NetCommand::About, &MainWindow::showAbout);
    action(NetCommand::Exit)->setEnabled(true);
    connect(action(NetCommand::Exit), &QAction::triggered, this, &QWidget::close);
    for (const NetCommand c : kHookedCommands) {
        connect(action(c), &QAction::triggered, this, [this, c] {
            // The hook is looked up when the item is chosen, so it can be set long after this
            // connection is made. It is called through a reference into hooks_ and must not
            // replace itself while it runs.
            const auto& open = hooks_[static_cast<int>(c)];
            if (!open) return;
            open();
            // These two dialogs can change the mode or the model, the two values the title is made
            // of.
            if (c == NetCommand::ClientServer || c == NetCommand::Model) refreshTitle();
            // The dialog may have changed the interface kind, which decides which link items are
            // enabled.
            showLinkItems();
        });
    }
}

// A second call for the same command replaces the first hook, and an empty function greys the item
// again, since showLinkItems tests the stored hook.
void MainWindow::setDialogHook(NetCommand command, std::function<void()> open) {
    hooks_[static_cast<int>(command)] = std::move(open);
    showLinkItems();
}

void MainWindow::showAbout() {
    // The text is found by position, so the row for About must stand at the enum's own index.
    gui::showAboutBox(this, text(kNetCommandTexts[static_cast<int>(NetCommand::About)].menuText),
                      xrvnetIcon().pixmap(48, 48), app_.session.edition);
}

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("ファイル"));
    file->addAction(action(NetCommand::New));
    file->addAction(action(NetCommand::Open));
    file->addAction(action(NetCommand::Save));
    file->addAction(action(NetCommand::SaveAs));
    file->addSeparator();
    file->addAction(action(NetCommand::Exit));

    QMenu* settings = bar->addMenu(QStringLiteral("設定"));
    QMenu* items = settings->addMenu(QStringLiteral("XRVの設定"));
    // The submenu takes its order from the toolbar's table and adds the same QAction objects, so
    // enabling or triggering one acts in both places.
    for (const NetToolbarButton& button : kNetToolbarButtons) items->addAction(action(button.command));
    settings->addAction(action(NetCommand::AllItems));
    QMenu* maintenance = settings->addMenu(QStringLiteral("メンテナンス"));
    maintenance->addAction(action(NetCommand::ReadBack));

    interfaceMenu_ = bar->addMenu(QStringLiteral("インターフェース"));
    interfaceMenu_->addAction(action(NetCommand::Interface));
    interfaceMenu_->addAction(action(NetCommand::Serial));
    interfaceMenu_->addAction(action(NetCommand::ClientServer));
    interfaceMenu_->addAction(action(NetCommand::TcpIp));
    // The items follow the interface each time the menu opens.
    connect(interfaceMenu_, &QMenu::aboutToShow, this, &MainWindow::showLinkItems);

    QMenu* model = bar->addMenu(QStringLiteral("モデル"));
    model->addAction(action(NetCommand::Model));

    // Status is an action placed straight on the bar: it opens its dialog at one click and has no
    // menu beneath it.
    bar->addAction(action(NetCommand::Status));

    QMenu* help = bar->addMenu(QStringLiteral("ヘルプ"));
    help->addAction(action(NetCommand::About));
}

void MainWindow::buildToolbar() {
    QToolBar* toolbar = addToolBar(QStringLiteral("Toolbar"));
    toolbar->setObjectName(QStringLiteral("toolbar"));
    // A toolbar dragged off as a floating window could not be brought back.
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setIconSize(QSize(kToolbarImageWidth, kToolbarImageHeight));
    toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolbar->setContentsMargins(0, 0, 0, 0);
    // pointerAt finds a button by dividing x by the button width alone, so a margin or a gap here
    // would shift the captions away from their buttons.
    toolbar->layout()->setContentsMargins(0, 0, 0, 0);
    toolbar->layout()->setSpacing(0);
    toolbar->setStyleSheet(QStringLiteral("QToolBar { border: 0px; padding: 0px; spacing: 0px; }"
                                          "QToolButton { padding: 0px; margin: 0px; }"));
    for (std::size_t i = 0; i < kNetToolbarButtons.size(); ++i) {
        QAction* a = action(kNetToolbarButtons[i].command);
        a->setIcon(QIcon(toolbarImage(static_cast<int>(i))));
        toolbar->addAction(a);
        // The toolbar makes the button inside addAction, so it can be fetched only after that
        // call.
        QWidget* button = toolbar->widgetForAction(a);
        // Fifteen buttons of 31 pixels take 465 of the window's 470, which leaves 5 to spare; a
        // wider button would not fit the row.
        button->setFixedWidth(kButtonWidth);
        watchPointer(button);
    }
    // No trailing separator: in 470 pixels it would push the fifteenth button into the
    // toolbar's overflow menu, and at the end of the row it separates nothing.
    watchPointer(toolbar);
}

// Without tracking, Qt sends move events only while a mouse button is held. The filter goes on
// each child because a move is delivered to the widget under the pointer, not to the window.
void MainWindow::watchPointer(QWidget* widget) {
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        // The cast holds because watchPointer, the one place that installs this filter, takes only
        // widgets.
        auto* widget = static_cast<QWidget*>(watched);
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        // The event's position is relative to the watched widget, so it is mapped to the window
        // before the column is worked out.
        pointerAt(widget->mapTo(this, pos));
    }
    // The event is passed on after the caption is set, so buttons still get their own hover and
    // press handling.
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::pointerAt(const QPoint& pos) {
    // At x = 100 the index is 3, the input title display button. From x = 465 to 469 it is 15,
    // past the last button, and the blank caption is drawn. Integer division turns x = -10 into 0,
    // which is why the sign of x is tested separately below.
    const int index = pos.x() / kButtonWidth;
    const bool over = pos.x() >= 0 && pos.x() < kWidth && pos.y() >= 0 && pos.y() <= kPointerBottom;
    const bool named = over && index < static_cast<int>(kNetToolbarButtons.size());
    captions_->show(text(named ? kNetToolbarButtons[index].caption : kBlankCaption));
}

QString MainWindow::captionText() const {
    return captions_->caption();
}

// An item is enabled only if it has a hook and suits the interface in force. Only kInterfaceTcp is
// tested, so any other kind counts as serial: the serial item is enabled and the two TCP/IP ones
// are greyed.
void MainWindow::showLinkItems() {
    const bool tcp = app_.session.work.interfaceKind == kInterfaceTcp;
    const auto enable = [this](NetCommand c, bool on) {
        action(c)->setEnabled(on && hooks_[static_cast<int>(c)] != nullptr);
    };
    enable(NetCommand::Interface, true);
    enable(NetCommand::Model, true);
    enable(NetCommand::Serial, !tcp);
    enable(NetCommand::ClientServer, tcp);
    enable(NetCommand::TcpIp, tcp);
}

void MainWindow::refreshTitle() {
    setWindowTitle(titleFor(app_.image.model, app_.clientServerMode()));
}

// Returns true when the window may close. A TCP/IP link in use refuses at once, before the
// question about unsaved data, so nobody is asked to save for an exit that cannot happen.
// Answering yes to leaving without saving falls through to true; answering no makes the result
// that of the save.
bool MainWindow::exitProcedure() {
    WorkingValues& w = app_.session.work;
    if (tcpInUse(app_.session)) {
        app_.session.notifier.show(boxes::kNetError, kDisconnectFirstText);
        return false;
    }
    if (w.modified == 1 && !app_.session.notifier.ask(app_.session.edition.questionCaption,
                                                      "データを保存せずに終了しますか？")) {
        // A save that failed or was cancelled keeps the program open: nothing is lost.
        return files_.saveSomehow();
    }
    return true;
}

// Both closeEvent and the destructor come here, so a window destroyed without being closed still
// stops its links. The flag is set first, so a repeated call returns at once. The watchdog stops
// before the links, so no tick finds them half closed.
void MainWindow::shutDown() {
    if (shutDown_) return;
    shutDown_ = true;
    watchdog_.stop();
    app_.session.replyWatchdogRuns = false;
    app_.stopLinks();
}

void MainWindow::closeEvent(QCloseEvent* e) {
    // After shutDown has run, a further close is accepted without asking again.
    if (!shutDown_ && !exitProcedure()) {
        e->ignore();
        return;
    }
    shutDown();
    e->accept();
}

void MainWindow::cornerClick(const QPoint& pos) {
    // Goes through the action, so the gesture opens the same read-back dialog as the menu item.
    // The gesture object keeps the count between clicks.
    if (gesture_.click(pos.x(), pos.y())) action(NetCommand::ReadBack)->trigger();
}

// The window's own corner, not the screen's: under a window manager the screen's corner is the
// title bar, which never passes the click on.
void MainWindow::contextMenuEvent(QContextMenuEvent* e) {
    // QMainWindow's own handler is not called, so its pop-up list of toolbars does not appear on a
    // right click.
    cornerClick(e->pos());
    e->accept();
}

}  // namespace xrv::xrvnet
