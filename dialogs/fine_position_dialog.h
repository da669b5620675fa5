#pragma once

#include "catalogue/title_forms.h"
#include "dialogs/item_dialog.h"

namespace xrv::gui {

// "表示位置微調整": the fine position of the top and the bottom title rows, each with its own
// "設定".
class FinePositionDialog : public ItemDialog {
    Q_OBJECT
  public:
    FinePositionDialog(DialogEnv& env, QWidget* parent);

    QComboBox* topList() const { return topList_; }
    QComboBox* bottomList() const { return bottomList_; }
    QPushButton* topSetButton() const { return topSetButton_; }
    QPushButton* bottomSetButton() const { return bottomSetButton_; }

  protected:
    void refresh() override;

  private:
    QComboBox* addStepGroup(QHBoxLayout* row, const QString& title, QPushButton** setButton);

    xrv::FinePositionForm logic_;
    QComboBox* topList_;
    QComboBox* bottomList_;
    QPushButton* topSetButton_;
    QPushButton* bottomSetButton_;
};

}  // namespace xrv::gui
