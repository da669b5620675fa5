#pragma once

#include <QLineEdit>

#include "catalogue/title_forms.h"
#include "dialogs/item_dialog.h"

namespace xrv::gui {

// "タイトル": the channel list, the title field (code page 932 as the operator types), Set,
// Set all with its step box, and the grid of the page that holds the selected input.
class TitleDialog : public ItemDialog {
    Q_OBJECT
  public:
    TitleDialog(DialogEnv& env, QWidget* parent);

    xrv::TitleForm& logic() { return logic_; }
    QComboBox* channelList() const { return channelList_; }
    QLineEdit* titleField() const { return titleField_; }

  public slots:
    void accept() override;
    void reject() override;

  protected:
    void refresh() override;
    void onSet() override { logic_.set(); }
    void showEvent(QShowEvent* event) override;

  private:
    SjisString fieldText() const;

    xrv::TitleForm logic_;
    QComboBox* channelList_;
    QLineEdit* titleField_;
};

}  // namespace xrv::gui
