/*
 * Three dialogs set up alarms, each owning a form that holds the choices and keeping plain
 * pointers to the widgets that show them. The base class reaches each dialog through refresh. Two
 * of them also answer onSet by passing it to their form's set, while the first keeps a set button
 * for each item instead.
 */
#pragma once

#include <array>
#include <vector>

#include "catalogue/alarm_forms.h"
#include "dialogs/item_dialog.h"

namespace xrv::gui {

// "アラーム設定": five alarm items, each with its list and "設定".
class AlarmSettingsDialog : public ItemDialog {
    Q_OBJECT
  public:
    using Item = xrv::AlarmSettingsForm::Item;
    // Sizes both arrays below. An Item is cast straight to an index without a check, so its values
    // have to stay within 0 to 4.
    static constexpr int kItems = 5;

    AlarmSettingsDialog(DialogEnv& env, QWidget* parent);

    QComboBox* list(Item item) const { return lists_[static_cast<int>(item)]; }
    QPushButton* itemSetButton(Item item) const { return sets_[static_cast<int>(item)]; }

  protected:
    void refresh() override;

  private:
    xrv::AlarmSettingsForm logic_;
    std::array<QComboBox*, kItems> lists_{};
    std::array<QPushButton*, kItems> sets_{};
};

// "アラーム入力の設定": the channel of each alarm connector.
class AlarmInputDialog : public ItemDialog {
    Q_OBJECT
  public:
    AlarmInputDialog(DialogEnv& env, QWidget* parent);

    QComboBox* connectorList() const { return connectorList_; }
    QComboBox* channelList() const { return channelList_; }
    QComboBox* sameChannelList() const { return sameList_; }

  protected:
    void refresh() override;
    void onSet() override { logic_.set(); }

  private:
    xrv::AlarmInputForm logic_;
    QComboBox* connectorList_;
    QComboBox* channelList_;
    QComboBox* sameList_;
};

// "アラーム出力の設定" and "アラーム端子の設定": the flags of each channel; the kind says which.
class AlarmFlagsDialog : public ItemDialog {
    Q_OBJECT
  public:
    using Kind = xrv::AlarmFlagsForm::Kind;

    AlarmFlagsDialog(DialogEnv& env, Kind kind, QWidget* parent);

    QComboBox* channelList() const { return channelList_; }
    // at() throws std::out_of_range for a k outside 0 to flagCount() - 1; a negative k turns into
    // a huge size_t and throws too.
    QComboBox* flagList(int k) const { return flagLists_.at(static_cast<std::size_t>(k)); }
    int flagCount() const { return static_cast<int>(flagLists_.size()); }

  protected:
    void refresh() override;
    void onSet() override { logic_.set(); }

  private:
    xrv::AlarmFlagsForm logic_;
    QComboBox* channelList_;
    std::vector<QComboBox*> flagLists_;
};

}  // namespace xrv::gui
