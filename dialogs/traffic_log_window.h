#pragma once

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

#include "dialogs/traffic_log.h"

namespace xrv::gui {

// "通信ログ": the traffic log as it grows, following the newest line unless the operator has
// scrolled up; 保存... writes it to a text file, クリア empties it. Not modal, so the log can be
// watched while other dialogs send.
class TrafficLogWindow : public QDialog {
    Q_OBJECT
  public:
    // `pickSavePath` asks for the file to save to; empty when the operator cancelled.
    TrafficLogWindow(TrafficLog& log, std::function<QString(QWidget*)> pickSavePath,
                     QWidget* parent);
    ~TrafficLogWindow() override;

    QPlainTextEdit* view() const { return view_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* clearButton() const { return clear_; }
    QPushButton* closeButton() const { return close_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void append(const QString& line);
    void saveLog();

    TrafficLog& log_;
    std::function<QString(QWidget*)> pickSavePath_;
    QPlainTextEdit* view_;
    QPushButton* save_;
    QPushButton* clear_;
    QPushButton* close_;
};

}  // namespace xrv::gui
