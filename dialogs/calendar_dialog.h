#pragma once

#include <array>

#include "catalogue/calendar_form.h"
#include "dialogs/item_dialog.h"

namespace xrv::gui {

// The computer's local date and time now.
LocalDateTime localDateTime();

// "カレンダ": the widgets of the calendar dialog, each group with its own "設定".
class CalendarDialog : public ItemDialog {
    Q_OBJECT
  public:
    using Field = xrv::CalendarForm::Field;
    static constexpr int kFields = 6;

    // The date and time lists open on `now`.
    CalendarDialog(DialogEnv& env, QWidget* parent, const LocalDateTime& now = localDateTime());

    xrv::CalendarForm& logic() { return logic_; }
    QComboBox* fieldList(Field field) const { return fieldLists_[static_cast<int>(field)]; }
    QPushButton* fieldSetButton(Field field) const { return fieldSets_[static_cast<int>(field)]; }
    QPushButton* thirtySecondAdjustButton() const { return adjustButton_; }
    QComboBox* rangeList() const { return rangeList_; }
    QPushButton* rangeSetButton() const { return rangeSet_; }
    QComboBox* sizeList() const { return sizeList_; }
    QPushButton* sizeSetButton() const { return sizeSet_; }

  protected:
    void refresh() override;

  private:
    xrv::CalendarForm logic_;
    std::array<QComboBox*, kFields> fieldLists_{};
    std::array<QPushButton*, kFields> fieldSets_{};
    QPushButton* adjustButton_;
    QComboBox* rangeList_;
    QPushButton* rangeSet_;
    QComboBox* sizeList_;
    QPushButton* sizeSet_;
};

}  // namespace xrv::gui
