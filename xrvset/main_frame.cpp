#include "xrvset/main_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QVBoxLayout>
#include <ctime>

#include "core/send_path.h"
#include "core/settings_file.h"
#include "dialogs/alarm_dialogs.h"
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
#include "xrvset/toolbar_icons.h"

namespace xrv::xrvset {

namespace {

QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

constexpr int kFrameWidth = 610;

constexpr std::pair<Command, ChannelValueKind> kChannelValueCommands[] = {
    {Command::InputTitleDisplay, ChannelValueKind::InputTitleDisplay},
    {Command::OutputTitleDisplay, ChannelValueKind::OutputTitleDisplay},
    {Command::TitlePosition, ChannelValueKind::TitlePosition},
    {Command::InputCalendarDisplay, ChannelValueKind::InputCalendarDisplay},
    {Command::OutputCalendarDisplay, ChannelValueKind::OutputCalendarDisplay},
};
const QString kFileFilter = QStringLiteral("ﾃﾞｰﾀ(*.dat)");

QString pickFile(QWidget* owner, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(owner);
    dialog.setAcceptMode(mode);
    dialog.setNameFilter(kFileFilter);
    dialog.setDefaultSuffix(QStringLiteral("dat"));
    if (mode == QFileDialog::AcceptOpen) {
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDirectory(QDir::home());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace

FilePicker FilePicker::standard() {
    return {[](QWidget* owner) { return pickFile(owner, QFileDialog::AcceptOpen); },
            [](QWidget* owner) { return pickFile(owner, QFileDialog::AcceptSave); }};
}

QString MainFrame::captionFor(int model) {
    static const char* const kLetters[] = {"A", "B", "C"};
    return QStringLiteral("Matrix Switcher XRV-%1 Set Program")
        .arg(QLatin1String(kLetters[validModel(model) ? model : 0]));
}

MainFrame::MainFrame(Session& session, const Profile& profile, SerialLinkControl* serial,
                     FilePicker picker, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      session_(session),
      profile_(profile),
      serial_(serial),
      picker_(std::move(picker)),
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

    move(0, 0);
    setFixedSize(kFrameWidth, sizeHint().height());
}

MainFrame::~MainFrame() {
    shutDown();
}

void MainFrame::buildActions() {
    for (const CommandText& entry : kCommandTexts) {
        auto* a = new QAction(text(entry.menuText), this);
        a->setStatusTip(text(entry.prompt));
        if (!entry.tooltip.empty()) a->setToolTip(text(entry.tooltip));
        // Dialogs of later work stay visible and greyed; nothing pretends to work.
        a->setEnabled(false);
        actions_[static_cast<int>(entry.command)] = a;
    }
    const auto bind = [this](Command c, void (MainFrame::*slot)()) {
        action(c)->setEnabled(true);
        connect(action(c), &QAction::triggered, this, slot);
    };
    bind(Command::New, &MainFrame::fileNew);
    bind(Command::Open, &MainFrame::fileOpen);
    bind(Command::Save, &MainFrame::fileSave);
    bind(Command::SaveAs, &MainFrame::fileSaveAs);
    bindDialog<gui::OutputPatternDialog>(Command::OutputPattern);
    bindDialog<gui::SequencePatternDialog>(Command::SequencePattern);
    bindDialog<gui::SlaveAddressDialog>(Command::SlaveAddress);
    bindDialog<gui::CalendarDialog>(Command::Calendar);
    bindDialog<gui::AlarmSettingsDialog>(Command::AlarmSettings);
    bindDialog<gui::AlarmInputDialog>(Command::AlarmInput);
    bindDialog<gui::AlarmFlagsDialog>(Command::AlarmOutput, gui::AlarmFlagsDialog::Kind::Outputs);
    bindDialog<gui::AlarmFlagsDialog>(Command::AlarmTerminal,
                                      gui::AlarmFlagsDialog::Kind::Terminals);
    bindDialog<gui::PasswordDialog>(Command::Password);
    bindDialog<gui::TitleDialog>(Command::Title);
    bindDialog<gui::FinePositionDialog>(Command::TitleFinePosition);
    for (const auto& [command, kind] : kChannelValueCommands) {
        bindDialog<gui::ChannelValueDialog>(command, kind);
    }
    bindDialog<gui::AllItemsDialog>(Command::AllItems);
    bindDialog<gui::ReadBackDialog>(Command::ReadBack);
    bindDialog<gui::StatusDialog>(Command::Status);
    bind(Command::About, &MainFrame::showAbout);
    action(Command::Exit)->setEnabled(true);
    connect(action(Command::Exit), &QAction::triggered, this, &QWidget::close);
}

template <typename Dialog, typename... Extra>
void MainFrame::bindDialog(Command command, Extra... extra) {
    action(command)->setEnabled(true);
    connect(action(command), &QAction::triggered, this, [this, extra...] {
        Dialog dialog(env_, extra..., this);
        dialog.exec();
    });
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
    for (std::size_t i = 0; i < kToolbarButtons.size(); ++i) {
        QAction* a = action(kToolbarButtons[i].command);
        a->setIcon(QIcon(toolbarImage(static_cast<int>(i))));
        a->setIconText(text(kToolbarButtons[i].caption));
        toolbar->addAction(a);
    }
}

void MainFrame::buildStatusBar() {
    messagePane_ = new QLabel(this);
    statusBar()->addWidget(messagePane_, 1);
    clockPane_ = new QLabel(this);
    clockPane_->setAlignment(Qt::AlignCenter);
    statusBar()->addPermanentWidget(clockPane_);
    statusBar()->setSizeGripEnabled(false);
    showMessagePane({});
    refreshClock();
}

void MainFrame::showMessagePane(const QString& prompt) {
    messagePane_->setText(prompt.isEmpty() ? text(kReadyText) : prompt);
}

void MainFrame::refreshClock() {
    // The system's local time format, as "%X" gives it.
    char buffer[64] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(buffer, sizeof buffer, "%X", &local);
    const QString shown = QString::fromLocal8Bit(buffer);
    clockPane_->setText(shown);
    clockPane_->setMinimumWidth(clockPane_->fontMetrics().horizontalAdvance(shown) + 8);
}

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

void MainFrame::fileNew() {
    WorkingValues& w = session_.work;
    if (w.setAllCounter != 0) return;
    if (w.modified == 1 &&
        !session_.notifier.ask("XRVSET", "データを保存せずに新規作成しますか？")) {
        return;
    }
    resetToDefaults(session_.image, w, session_.edition, profile_.defaultPassword);
}

void MainFrame::fileOpen() {
    WorkingValues& w = session_.work;
    if (w.setAllCounter != 0) return;
    if (w.modified == 1 &&
        !session_.notifier.ask("XRVSET", "データを保存せずに別のファイルを開きますか？")) {
        return;
    }
    const QString path = picker_.openPath(this);
    if (path.isEmpty()) return;
    const std::string chosen = path.toStdString();
    const FileReport report = readSettingsFile(chosen, session_.image, session_.edition);
    if (!report.opened) {
        warn(kCantOpenText);
        return;
    }
    // Only a file that was read becomes the file a later Save overwrites.
    w.filePath = chosen;
    w.modified = 0;
    if (!report.complete) warn(damagedFileNotice(report));
}

void MainFrame::fileSave() {
    WorkingValues& w = session_.work;
    if (w.setAllCounter != 0) return;
    std::string error;
    if (w.filePath.empty() || !writeSettingsFile(w.filePath, session_.image, &error)) {
        warn(kCantOpenText);
        return;
    }
    w.modified = 0;
}

void MainFrame::fileSaveAs() {
    WorkingValues& w = session_.work;
    if (w.setAllCounter != 0) return;
    const QString path = picker_.savePath(this);
    if (path.isEmpty()) return;
    w.filePath = path.toStdString();
    fileSave();
}

bool MainFrame::exitProcedure() {
    WorkingValues& w = session_.work;
    if (w.tcpConnected == 1) {
        warn(kDisconnectFirstText);
        return false;
    }
    if (w.modified == 1 && !session_.notifier.ask("XRVSET", "データを保存せずに終了しますか？")) {
        if (w.filePath.empty()) {
            fileSaveAs();
        } else {
            fileSave();
        }
        return false;
    }
    return true;
}

void MainFrame::shutDown() {
    if (shutDown_) return;
    shutDown_ = true;
    watchdog_.stop();
    clock_.stop();
    if (serial_) serial_->stop();
}

void MainFrame::closeEvent(QCloseEvent* e) {
    if (!shutDown_ && !exitProcedure()) {
        e->ignore();
        return;
    }
    shutDown();
    e->accept();
}

void MainFrame::cornerClick(const QPoint& pos) {
    if (gesture_.click(pos.x(), pos.y())) action(Command::ReadBack)->trigger();
}

// The frame's own corner, not the screen's: under a window manager the screen's corner is the
// title bar, which never passes the click on.
void MainFrame::contextMenuEvent(QContextMenuEvent* e) {
    cornerClick(e->pos());
    e->accept();
}

void MainFrame::setLinkDialogs(const gui::LinkDialogEnv& env) {
    linkEnv_.emplace(env);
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
    const bool serial = session_.work.interfaceKind == kInterfaceSerial;
    action(Command::Serial)->setEnabled(serial);
    action(Command::TcpIp)->setEnabled(!serial);
}

void MainFrame::openInterface() {
    if (session_.work.tcpConnected == 1) {
        warn(kDisconnectFirstText);
        return;
    }
    InterfaceDialog logic(session_, linkEnv_->edition, linkEnv_->store, linkEnv_->links);
    gui::ChoiceDialog dialog(logic, env_.onOpened, this);
    dialog.exec();
    showLinkItems();
}

void MainFrame::openSerial() {
    SerialDialog logic(session_, linkEnv_->edition, linkEnv_->store, linkEnv_->links);
    gui::ChoiceDialog dialog(logic, env_.onOpened, this);
    dialog.exec();
}

void MainFrame::openTcpIp() {
    TcpIpDialog logic(session_, linkEnv_->edition, linkEnv_->store, linkEnv_->links,
                      linkEnv_->hosts);
    gui::TcpIpDialog dialog(logic, env_.onOpened, this);
    dialog.exec();
}

void MainFrame::openModel() {
    ModelDialog logic(session_, linkEnv_->edition, linkEnv_->store);
    gui::ChoiceDialog dialog(logic, env_.onOpened, this);
    dialog.exec();
    setWindowTitle(captionFor(session_.image.model) +
                   QString::fromStdString(session_.work.filePath));
}

void MainFrame::showAbout() {
    QDialog about(this);
    about.setWindowTitle(QStringLiteral("XRVSETのﾊﾞｰｼﾞｮﾝ情報"));
    auto* layout = new QVBoxLayout(&about);
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel(&about);
    icon->setPixmap(toolbarImage(0).scaled(60, 40));
    row->addWidget(icon);
    row->addWidget(new QLabel(QStringLiteral("XRVSET Version 1.30"), &about));
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &about);
    connect(buttons, &QDialogButtonBox::accepted, &about, &QDialog::accept);
    layout->addWidget(buttons);
    about.exec();
}

}  // namespace xrv::xrvset
