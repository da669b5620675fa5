/*
 * Holds the choices of the calendar dialog and sends them one at a time. The six date and time
 * indices live in the dialog, start from the time passed in and are not written to the settings
 * image. Display range and size are read from the image and stored there, so they outlast the
 * dialog. Each set method encodes the present choice and hands the result to send.
 */
#include "catalogue/calendar_dialog.h"

#include <algorithm>
#include <array>

#include "catalogue/calendar.h"

namespace xrv {

namespace {

// Describes one date or time list. The encoder receives the list index, not the number shown, and
// adds its own offset.
struct FieldSpec {
    std::string_view caption;
    int first;  // the number shown by entry 0
    int count;
    Encoded (*send)(int index);
};

// The order must match both CalendarDialog::Field, which indexes this table, and the values array
// in the constructor.
constexpr FieldSpec kFields[] = {
    {"Year", 2000, 100, SendYear}, {"Month", 1, 12, SendMonth},   {"Day", 1, 31, SendDay},
    {"Hour", 0, 24, SendHour},     {"Minute", 0, 60, SendMinute}, {"Second", 0, 60, SendSecond},
};

// The position is the stored range, sent as position + 1. Both editions must list the same formats
// in the same order, because they share the setting; the spaces are part of the text.
constexpr std::array<std::string_view, kCalendarRanges> kSetRanges{
    "年月日 時分秒", "年月日 時分", "年月日",           " 　月日 時分秒",
    "　 月日 時分",  "　 月日",     "　　　　　時分秒", "　　　　　時分",
};
constexpr std::array<std::string_view, kCalendarRanges> kNetRanges{
    "年月日時分秒", "年月日時分　", "年月日　　　", "　月日時分秒",
    "　月日時分　", "　月日　　　", "　　　時分秒", "　　　時分　",
};

const FieldSpec& fieldInfo(CalendarDialog::Field field) {
    return kFields[static_cast<int>(field)];
}

bool inList(int index, int size) {
    return index >= 0 && index < size;
}

}  // namespace

CalendarDialog::CalendarDialog(Session& session, const LocalDateTime& now)
    : ItemDialog(session, kCalendarCaption) {
    const int values[] = {now.year, now.month, now.day, now.hour, now.minute, now.second};
    for (int f = 0; f < 6; ++f) {
        // Turns a calendar number into a list index: year 2024 becomes 24 and month 3 becomes 2. A
        // year before 2000 starts at entry 0 and one after 2099 at entry 99.
        selected_[f] = std::clamp(values[f] - kFields[f].first, 0, kFields[f].count - 1);
    }
}

bool CalendarDialog::hasOkButton() const {
    return isNet(session_.edition);
}

std::string_view CalendarDialog::fieldCaption(Field field) const {
    return fieldInfo(field).caption;
}

std::vector<std::string> CalendarDialog::entries(Field field) const {
    const FieldSpec& f = fieldInfo(field);
    // The last number is inclusive, hence the - 1: the year list runs from 2000 to 2000 + 100 - 1
    // = 2099.
    return numberEntries(f.first, f.first + f.count - 1, false);
}

int CalendarDialog::index(Field field) const {
    return selected_[static_cast<int>(field)];
}

void CalendarDialog::choose(Field field, int index) {
    if (inList(index, fieldInfo(field).count)) selected_[static_cast<int>(field)] = index;
}

void CalendarDialog::set(Field field) {
    // Sends this field alone; the others stay unsent until their own set is called.
    send(fieldInfo(field).send(index(field)));
}

void CalendarDialog::setThirtySecondAdjust() {
    send(SendThirtySecondAdjust());
}

std::vector<std::string> CalendarDialog::rangeEntries() const {
    const auto& texts = isNet(session_.edition) ? kNetRanges : kSetRanges;
    return {texts.begin(), texts.end()};
}

int CalendarDialog::rangeIndex() const {
    const int range = session_.image.calendarRange;
    // A stored range without an entry gives -1 instead of an index past the list.
    return inList(range, kCalendarRanges) ? range : -1;
}

void CalendarDialog::chooseRange(int index) {
    if (inList(index, kCalendarRanges)) store(session_.image.calendarRange, index);
}

void CalendarDialog::setRange() {
    send(SendCalendarRange(session_.image));
}

std::vector<std::string> CalendarDialog::sizeEntries() const {
    // Index 0 is sent as "TSDSN" and index 1 as "TSDSS", so the order is fixed by the encoder.
    return {"Normal", isNet(session_.edition) ? "Small " : "Small"};
}

int CalendarDialog::sizeIndex() const {
    return inList(session_.image.calendarSize, 2) ? session_.image.calendarSize : -1;
}

void CalendarDialog::chooseSize(int index) {
    if (inList(index, 2)) store(session_.image.calendarSize, index);
}

void CalendarDialog::setSize() {
    send(SendCalendarSize(session_.image));
}

std::string_view CalendarDialog::rangeCaption() const {
    return isNet(session_.edition) ? "Display range" : "Display Range";
}

std::string_view CalendarDialog::sizeCaption() const {
    return isNet(session_.edition) ? "Display size" : "Display Size";
}

}  // namespace xrv
