#pragma once

#include <QDialog>
#include <QTimer>

#include "catalogue/status.h"
#include "dialogs/item_dialog.h"
#include "dialogs/status_view.h"

namespace xrv::gui {

// "状態": the live routing of the 16 outputs, polled while the dialog is open. It has no
// buttons; the close box and Escape end it and its poll.
class StatusDialog : public QDialog {
    Q_OBJECT
  public:
    StatusDialog(DialogEnv& env, QWidget* parent);

    // Refuses with the not-connected box when the link is not ready; otherwise starts the
    // poll. exec() opens the dialog only after this succeeded.
    bool startPolling();
    int exec() override;

    StatusView* view() const { return view_; }
    const QTimer& pollTimer() const { return pollTimer_; }

  public slots:
    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void onTick();

    DialogEnv& env_;
    StatusMonitor monitor_;
    StatusView* view_;
    QTimer pollTimer_;
};

}  // namespace xrv::gui
