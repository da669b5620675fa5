/*
 * Shows the log's store in a read-only text view and brings the two into step in batches. A change
 * in the log starts a short timer, and its timeout runs refresh(), which compares the store's line
 * numbers with the range the view holds, then drops and appends only the difference. Changes are
 * ignored while the window is hidden, and showing it catches up.
 */
#include "dialogs/traffic_log_window.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>
#include <QWindow>

#include "dialogs/message_box.h"

namespace xrv::gui {

TrafficLogWindow::TrafficLogWindow(TrafficLog& log, std::function<QString(QWidget*)> pickSavePath,
                                   QWidget* parent)
    : QDialog(parent),
      log_(log),
      pickSavePath_(std::move(pickSavePath)),
      view_(new QPlainTextEdit(this)),
      save_(new QPushButton(QCoreApplication::translate("TrafficLog", "保存..."), this)),
      clear_(new QPushButton(QCoreApplication::translate("TrafficLog", "クリア"), this)),
      close_(new QPushButton(QCoreApplication::translate("TrafficLog", "閉じる"), this)) {
    setWindowTitle(QCoreApplication::translate("TrafficLog", "通信ログ"));
    view_->setReadOnly(true);
    view_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Also keeps no undo history of what is appended.
    view_->setMaximumBlockCount(static_cast<int>(TrafficStore::kLineLimit));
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

    refreshTimer_.setSingleShot(true);
    refreshTimer_.setInterval(kRefreshMs);
    connect(&refreshTimer_, &QTimer::timeout, this, &TrafficLogWindow::refresh);
    connect(save_, &QPushButton::clicked, this, &TrafficLogWindow::saveLog);
    connect(clear_, &QPushButton::clicked, this, [this] { log_.clear(); });
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
    connect(&log_, &TrafficLog::changed, this, &TrafficLogWindow::scheduleRefresh);
}

void TrafficLogWindow::stayUsableOver(QWidget* modal) {
    if (!isVisible() || modal == nullptr || modal == this || modal->windowHandle() == nullptr) {
        return;
    }
    // Modality spares the windows that descend from the modal one. Being visible, this window has
    // a handle of its own by now.
    windowHandle()->setTransientParent(modal->windowHandle());
}

void TrafficLogWindow::showEvent(QShowEvent* event) {
    // Nothing was taken in while hidden, so the view is filled first and then scrolled to the
    // newest line, wherever it stood before.
    refresh();
    view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->maximum());
    QDialog::showEvent(event);
}

void TrafficLogWindow::scheduleRefresh() {
    // A running timer is left alone: restarting it on each change would put the refresh off for as
    // long as lines keep coming.
    if (isVisible() && !refreshTimer_.isActive()) refreshTimer_.start();
}

// The view holds exactly the store's lines: those the store let go leave the top, the new ones
// are appended in one go.
void TrafficLogWindow::refresh() {
    ++refreshes_;
    const TrafficStore& store = log_.store();
    QScrollBar* bar = view_->verticalScrollBar();
    // Has to be read before the text changes, since removing and appending move the maximum.
    const bool follow = bar->value() == bar->maximum();
    // No line in the view is still in the store. With 10 to 19 shown and a store starting at 25,
    // the view is emptied and filling resumes at 25.
    if (store.first() >= shownEnd_) {
        view_->clear();
        shownFirst_ = shownEnd_ = store.first();
    } else if (store.first() > shownFirst_) {
        // Block 0 is line shownFirst_, so the count gone is also the number of the first block to
        // keep: 100 shown first and 130 stored first removes blocks 0 to 29. This precedes the
        // append so that the numbering still holds.
        const auto gone = static_cast<int>(store.first() - shownFirst_);
        QTextCursor top(view_->document());
        top.setPosition(view_->document()->findBlockByNumber(gone).position(),
                        QTextCursor::KeepAnchor);
        top.removeSelectedText();
        shownFirst_ = store.first();
    }
    if (store.end() > shownEnd_) {
        QString added;
        for (std::uint64_t n = shownEnd_; n < store.end(); ++n) {
            const std::string& line = store.shownAt(n);
            // Only between lines: appendPlainText starts a new paragraph by itself.
            if (n > shownEnd_) added += QLatin1Char('\n');
            added += QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
        }
        view_->appendPlainText(added);
        shownEnd_ = store.end();
    }
    if (follow) bar->setValue(bar->maximum());
}

void TrafficLogWindow::saveLog() {
    const QString path = pickSavePath_(this);
    // An empty path is a cancelled choice and passes without a warning.
    if (path.isEmpty() || log_.save(path)) return;
    MessageBox(QMessageBox::Warning, windowTitle(),
               QCoreApplication::translate("TrafficLog", "ファイルに書き込めません。\n") + path, QMessageBox::Ok, this)
        .exec();
}

}  // namespace xrv::gui
