#pragma once

#include "catalogue/title_forms.h"
#include "dialogs/item_dialog.h"

namespace xrv::gui {

// The per-channel ON/OFF and position dialogs: "入力タイトル表示", "出力タイトル表示",
// "タイトル表示位置", "入力カレンダ表示" and "出力カレンダ表示". The kind decides the data.
class ChannelValueDialog : public ItemDialog {
    Q_OBJECT
  public:
    ChannelValueDialog(DialogEnv& env, ChannelValueKind kind, QWidget* parent);

    xrv::ChannelValueForm& logic() { return logic_; }
    QComboBox* channelList() const { return channelList_; }
    QComboBox* valueList() const { return valueList_; }
    QComboBox* sameList() const { return sameList_; }

  protected:
    void refresh() override;
    void onSet() override { logic_.set(); }

  private:
    xrv::ChannelValueForm logic_;
    QComboBox* channelList_;
    QComboBox* valueList_;
    QComboBox* sameList_;
};

}  // namespace xrv::gui
