/*
 * Mirrors the traffic log in a read-only text view. Showing the window copies the lines held and
 * tells the log it is shown; from then on lineAdded brings each new line, until hiding withdraws
 * that notice.
 */
#include "dialogs/traffic_log_window.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

#include "dialogs/message_box.h"

namespace xrv::gui {

TrafficLogWindow::TrafficLogWindow(TrafficLog& log, std::function<QString(QWidget*)> pickSavePath,
                                   QWidget* parent)
    : QDialog(parent),
      log_(log),
      pickSavePath_(std::move(pickSavePath)),
      view_(new QPlainTextEdit(this)),
      save_(new QPushButton(QStringLiteral("保存..."), this)),
      clear_(new QPushButton(QStringLiteral("クリア"), this)),
      close_(new QPushButton(QStringLiteral("閉じる"), this)) {
    setWindowTitle(QStringLiteral("通信ログ"));
    view_->setReadOnly(true);
    view_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The same limit as the log's, so the view drops its oldest lines in step with it.
    view_->setMaximumBlockCount(static_cast<int>(TrafficLog::kLineLimit));
    view_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save_);
    buttons->addWidget(clear_);
    buttons->addStretch(1);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_);
    layout->addLayout(buttons);
    resize(760, 420);

    connect(save_, &QPushButton::clicked, this, &TrafficLogWindow::saveLog);
    connect(clear_, &QPushButton::clicked, this, [this] {
        log_.clear();
        view_->clear();
    });
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
    connect(&log_, &TrafficLog::lineAdded, this, &TrafficLogWindow::append);
}

TrafficLogWindow::~TrafficLogWindow() {
    // When QDialog's destructor hides a visible window, this class's hideEvent() no longer runs,
    // so the log is told here.
    log_.setShown(false);
}

void TrafficLogWindow::showEvent(QShowEvent* event) {
    // append() ignores lines while the window is hidden, so the view is rebuilt from the log on
    // each show.
    view_->clear();
    for (const QString& line : log_.lines()) view_->appendPlainText(line);
    view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->maximum());
    log_.setShown(true);
    QDialog::showEvent(event);
}

void TrafficLogWindow::hideEvent(QHideEvent* event) {
    log_.setShown(false);
    QDialog::hideEvent(event);
}

void TrafficLogWindow::append(const QString& line) {
    if (!isVisible()) return;
    QScrollBar* bar = view_->verticalScrollBar();
    // Read before appending, since the new line can raise the maximum: at 40 of 40 the view
    // follows, at 30 of 40 it stays.
    const bool follow = bar->value() == bar->maximum();
    view_->appendPlainText(line);
    if (follow) bar->setValue(bar->maximum());
}

void TrafficLogWindow::saveLog() {
    const QString path = pickSavePath_(this);
    // An empty path means the operator cancelled, which ends quietly like a successful save.
    if (path.isEmpty() || log_.save(path)) return;
    MessageBox(QMessageBox::Warning, windowTitle(),
               QStringLiteral("ファイルに書き込めません。\n") + path, QMessageBox::Ok, this)
        .exec();
}

}  // namespace xrv::gui
