#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "catalogue/runs.h"
#include "dialogs/item_dialog.h"

namespace xrv::gui {

// The dialog of a bulk run: step box, start button, close button, progress bar and, for the
// read-back, the maintenance note. While the run is under way neither the close button,
// Escape nor the close box leaves it; it closes itself when the run has finished.
class RunDialog : public QDialog {
    Q_OBJECT
  public:
    ~RunDialog() override;

    TimedRun& run() const { return *run_; }
    QLineEdit* stepBox() const { return stepBox_; }
    QPushButton* startButton() const { return startButton_; }
    QPushButton* closeButton() const { return closeButton_; }
    QProgressBar* progressBar() const { return progressBar_; }
    QLabel* note() const { return note_; }  // null when the dialog has none
    const QTimer& runTimer() const { return runTimer_; }

  public slots:
    void reject() override;

  protected:
    RunDialog(DialogEnv& env, std::unique_ptr<TimedRun> run, const RunDialogText& text,
              QWidget* parent);

    void closeEvent(QCloseEvent* event) override;

  private:
    void onStart();
    void onTick();
    void showProgress();

    std::unique_ptr<TimedRun> run_;
    QLineEdit* stepBox_;
    QPushButton* startButton_;
    QPushButton* closeButton_;
    QProgressBar* progressBar_;
    QLabel* note_ = nullptr;
    QTimer runTimer_;
};

// "全項目の設定": sends every item of the image.
class AllItemsDialog : public RunDialog {
    Q_OBJECT
  public:
    AllItemsDialog(DialogEnv& env, QWidget* parent);
};

// "設定項目の読み込み": reads every item back into the image (maintenance only).
class ReadBackDialog : public RunDialog {
    Q_OBJECT
  public:
    ReadBackDialog(DialogEnv& env, QWidget* parent);
};

}  // namespace xrv::gui
