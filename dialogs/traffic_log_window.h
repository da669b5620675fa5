#pragma once

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdint>
#include <functional>

#include "dialogs/traffic_log.h"

namespace xrv::gui {

// "通信ログ": the traffic log as kept, following the newest line unless the operator has scrolled
// up; 保存... writes it to a text file, クリア empties it. Not modal, so the log can be watched
// while other dialogs send. It gathers new lines at most about ten times a second, so a flood
// never keeps it from painting.
class TrafficLogWindow : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kRefreshMs = 100;

    // `pickSavePath` asks for the file to save to; empty when the operator cancelled.
    TrafficLogWindow(TrafficLog& log, std::function<QString(QWidget*)> pickSavePath,
                     QWidget* parent);

    QPlainTextEdit* view() const { return view_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* clearButton() const { return clear_; }
    QPushButton* closeButton() const { return close_; }
    // A modal dialog (a run under way) blocks every window but its own: while it is open this
    // one belongs to it, so that it can still be scrolled, saved and cleared.
    void stayUsableOver(QWidget* modal);
    // How often the view took in new lines.
    int refreshCount() const { return refreshes_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void scheduleRefresh();
    void refresh();
    void saveLog();

    TrafficLog& log_;
    std::function<QString(QWidget*)> pickSavePath_;
    QPlainTextEdit* view_;
    QPushButton* save_;
    QPushButton* clear_;
    QPushButton* close_;
    QTimer refreshTimer_;
    // The numbers of the store's lines that the view holds: shownFirst_ <= n < shownEnd_.
    std::uint64_t shownFirst_ = 0;
    std::uint64_t shownEnd_ = 0;
    int refreshes_ = 0;
};

}  // namespace xrv::gui
