#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "catalogue/paced_run.h"
#include "catalogue/runs.h"
#include "catalogue/send_check.h"
#include "dialogs/item_dialog.h"

namespace xrv::gui {

// The dialog of a bulk run: step box, start button, close button, progress bar and, for the
// read-back, the maintenance note. While the run is under way neither the close button,
// Escape nor the close box leaves it, and "中止" stops it where it is; it closes itself when
// the run has finished. Nothing appears, moves or changes size during a run: "中止" stands
// beside the bar from the start, where no click meant for another button can land.
class RunDialog : public QDialog {
    Q_OBJECT
  public:
    ~RunDialog() override;

    // The run under way, or the last one: the dialog's own, or a further one it went on to.
    TimedRun& run() const { return *active_; }
    QLineEdit* stepBox() const { return stepBox_; }
    QPushButton* startButton() const { return startButton_; }
    QPushButton* closeButton() const { return closeButton_; }
    QPushButton* stopButton() const { return stopButton_; }  // enabled while the run is under way
    // "高速": paced by the switcher's replies instead of the fixed interval.
    QCheckBox* fastBox() const { return fastBox_; }
    QProgressBar* progressBar() const { return progressBar_; }
    QLabel* note() const { return note_; }  // null when the dialog has none
    // The item of the step in the step box, as the operator names it ("シーケンス・パターン05").
    QLabel* item() const { return item_; }
    // Where the run's lines go: the port or host, the RS-485 slave, XRVNET's unit.
    QLabel* destination() const { return destination_; }
    const QTimer& runTimer() const { return runTimer_; }

  public slots:
    void reject() override;

  protected:
    RunDialog(DialogEnv& env, std::unique_ptr<TimedRun> run, const PerEdition<RunDialogText>& texts,
              QWidget* parent);

    void closeEvent(QCloseEvent* event) override;
    // The run under way has ended, finished or not. True when the dialog went on to a further
    // run (startFurther) and stays open for it.
    virtual bool runEnded() { return false; }
    // Starts `run` after the one that has just ended, at the same pace.
    bool startFurther(TimedRun& run);
    // Back to the dialog's own run: a further run that is about to go must not be used again.
    void backToOwnRun() { active_ = run_.get(); }
    QVBoxLayout* controls() const { return layout_; }
    // The run is ending because the operator pressed "中止".
    bool stoppedByOperator() const { return stopping_; }
    QHBoxLayout* buttonRow() const { return buttonRow_; }
    // Makes room beside the step box for every item `run` names, so that nothing moves later.
    void reserveItemWidth(const TimedRun& run);

  private:
    static const RunDialogText& labels(const DialogEnv& env, const PerEdition<RunDialogText>& texts) {
        return texts.of(env.session.edition);
    }
    void onStart();
    void onTick();
    void onStop();
    void showProgress();
    // The run paced by replies: started, told of each event, ended.
    void startPaced();
    void receiveHandled();
    void linkFailed();
    void pacedEvent();
    void endPaced();

    Session& session_;
    std::unique_ptr<TimedRun> run_;
    TimedRun* active_;
    QVBoxLayout* layout_;
    QHBoxLayout* buttonRow_;
    QLineEdit* stepBox_;
    QPushButton* startButton_;
    QPushButton* closeButton_;
    QPushButton* stopButton_;
    QCheckBox* fastBox_;
    QProgressBar* progressBar_;
    QLabel* note_ = nullptr;
    QLabel* item_;
    QLabel* destination_;
    QString destinationCaption_;
    QTimer runTimer_;
    RunOptions* options_;
    SettingsStore* store_;
    std::unique_ptr<PacedRun> paced_;
    QTimer deadline_;  // the paced run's reply bound
    bool stopping_ = false;
};

// "全項目の設定": sends every item of the image; on request, reads everything back afterwards and
// lists what the switcher holds otherwise.
class AllItemsDialog : public RunDialog {
    Q_OBJECT
  public:
    AllItemsDialog(DialogEnv& env, QWidget* parent);
    ~AllItemsDialog() override;

    QCheckBox* checkAfterSending() const { return checkBox_; }
    // "送信" while sending, "確認" while the check reads back; it keeps the phase a run ended in.
    QLabel* phase() const { return phase_; }

  protected:
    bool runEnded() override;

  private:
    void showPhase(std::string_view phase);

    Session& session_;
    SendCheck check_;
    QCheckBox* checkBox_;
    QLabel* phase_;
    bool checking_ = false;
};

// "設定項目の読み込み": reads every item back into the image (maintenance only).
class ReadBackDialog : public RunDialog {
    Q_OBJECT
  public:
    ReadBackDialog(DialogEnv& env, QWidget* parent);

  protected:
    // A read-back that stopped short asks whether to keep what it read.
    bool runEnded() override;
};

}  // namespace xrv::gui
