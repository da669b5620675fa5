/*
 * Joins four lists and a recall button to the OutputPatternForm the dialog holds by value;
 * refresh() shows the form's state and onSet() hands the set action to it.
 */
#pragma once

#include "catalogue/pattern_forms.h"
#include "dialogs/item_dialog.h"

namespace xrv::gui {

// "アウトプット・パターン": the widgets of the output pattern dialog.
class OutputPatternDialog : public ItemDialog {
    Q_OBJECT
  public:
    OutputPatternDialog(DialogEnv& env, QWidget* parent);

    xrv::OutputPatternForm& logic() { return logic_; }
    QComboBox* patternList() const { return patternList_; }
    QComboBox* outputList() const { return outputList_; }
    QComboBox* sourceList() const { return sourceList_; }
    QComboBox* sameSourceList() const { return sameSourceList_; }
    QPushButton* recallButton() const { return recallButton_; }

  protected:
    void refresh() override;
    void onSet() override { logic_.set(); }

  private:
    xrv::OutputPatternForm logic_;
    // These pointers have no value until the constructor body fills them, so refresh() must not
    // run before that.
    QComboBox* patternList_;
    QComboBox* outputList_;
    QComboBox* sourceList_;
    QComboBox* sameSourceList_;
    QPushButton* recallButton_;
};

}  // namespace xrv::gui
