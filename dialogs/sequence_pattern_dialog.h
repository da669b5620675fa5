/*
 * Joins four lists to the SequencePatternForm the dialog holds by value: refresh() shows the
 * form's state and onSet() passes the set action to it.
 */
#pragma once

#include "catalogue/pattern_forms.h"
#include "dialogs/item_dialog.h"

namespace xrv::gui {

// "シーケンス・パターン": the widgets of the sequence pattern dialog.
class SequencePatternDialog : public ItemDialog {
    Q_OBJECT
  public:
    SequencePatternDialog(DialogEnv& env, QWidget* parent);

    xrv::SequencePatternForm& logic() { return logic_; }
    QComboBox* patternList() const { return patternList_; }
    QComboBox* channelList() const { return channelList_; }
    QComboBox* timeList() const { return timeList_; }
    QComboBox* sameTimeList() const { return sameTimeList_; }

  protected:
    void refresh() override;
    void onSet() override { logic_.set(); }

  private:
    xrv::SequencePatternForm logic_;
    // Filled in the constructor body; until then refresh() has no lists to work on.
    QComboBox* patternList_;
    QComboBox* channelList_;
    QComboBox* timeList_;
    QComboBox* sameTimeList_;
};

}  // namespace xrv::gui
