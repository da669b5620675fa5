#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/calendar.h"
#include "catalogue/item_form.h"
#include "core/text_mark.h"

namespace xrv {

// The computer's local date and time when the dialog opens (month 1..12, day 1..31).
struct LocalDateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// The calendar dialog's buttons and its range and size groups in one program.
struct CalendarText {
    bool hasOkButton;  // else CLOSE alone
    std::array<std::string_view, kCalendarRanges> ranges;
    std::array<std::string_view, 2> sizes;
    std::string_view rangeCaption, sizeCaption;
};

// "カレンダ": the switcher's date and time, field by field, and the calendar's range and size.
class CalendarForm : public ItemForm {
  public:
    enum class Field { Year, Month, Day, Hour, Minute, Second };

    CalendarForm(Session& session, const LocalDateTime& now);

    // XRVSET closes with CLOSE alone, XRVNET with OK and CLOSE.
    bool hasOkButton() const;

    std::string_view fieldCaption(Field field) const;  // "Year", "Month", ..., "Second"
    // Year "2000".."2099", Month "1".."12", Day "1".."31", Hour "0".."23", Minute and
    // Second "0".."59". A clock outside 2000..2099 selects the nearest year.
    std::vector<std::string> entries(Field field) const;
    int index(Field field) const;
    void choose(Field field, int index);  // stores nothing in the image
    void set(Field field);
    std::string_view thirtySecondAdjustCaption() const { return "30Sec. adjust"; }
    void setThirtySecondAdjust();

    std::vector<std::string> rangeEntries() const;
    int rangeIndex() const;  // -1 when the stored range is outside the list
    void chooseRange(int index);
    void setRange();

    std::vector<std::string> sizeEntries() const;  // "Normal", "Small" / "Normal", "Small "
    int sizeIndex() const;
    void chooseSize(int index);
    void setSize();

    std::string_view rangeCaption() const;  // "Display Range" / "Display range"
    std::string_view sizeCaption() const;   // "Display Size" / "Display size"

  private:
    const CalendarText& text_;
    int selected_[6];
};

// The range and size lists of the calendar dialog; index = stored value.
std::vector<std::string> calendarRangeEntries(const Edition& edition);
std::vector<std::string> calendarSizeEntries(const Edition& edition);

inline constexpr CaptionText kCalendarCaption{
    .names = {.xrvset = {.text = XRV_TEXT("XRVSET", "カレンダ File Name "), .appendsFilePath = true, .peerText = {}},
              .xrvnet = {.text = XRV_TEXT("XRVNET", "カレンダー"),
                         .appendsFilePath = false,
                         .peerText = XRV_TEXT("XRVNET", "カレンダーの設定 ")}},
};

}  // namespace xrv
