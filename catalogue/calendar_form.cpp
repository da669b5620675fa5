/*
 * Backs the calendar dialog: it fills the lists, keeps the operator's choices and sends the
 * matching commands. Clock choices live only in the form, starting from the computer's time, and
 * go straight from there to an encoder. The display range and size live in the session's image
 * instead, so choosing one changes the image and setting it sends whatever the image then holds.
 * Captions and list texts depend on the session's edition.
 */
#include "catalogue/calendar_form.h"

#include <algorithm>
#include <array>

#include "catalogue/calendar.h"
#include "core/text_mark.h"

namespace xrv {

namespace {

struct FieldRow {
    std::string_view caption;
    // Entry i shows `first` + i, while `send` receives i itself; the encoder adds any offset of
    // its own.
    int first;  // the number shown by entry 0
    int count;
    Encoded (*send)(int index);
};

// The rows stand in the order of CalendarForm::Field, whose value is used as the index here, and
// in the order of the clock values in the constructor. A row moved alone would send one field's
// choice with another field's command. Each count must also match the index limit in the encoder:
// 12 months for 0..11.
constexpr FieldRow kFields[] = {
    {.caption = "Year", .first = 2000, .count = 100, .send = SendYear},
    {.caption = "Month", .first = 1, .count = 12, .send = SendMonth},
    {.caption = "Day", .first = 1, .count = 31, .send = SendDay},
    {.caption = "Hour", .first = 0, .count = 24, .send = SendHour},
    {.caption = "Minute", .first = 0, .count = 60, .send = SendMinute},
    {.caption = "Second", .first = 0, .count = 60, .send = SendSecond},
};

// The position of a text is the stored value, so the order is part of the protocol: the first
// range is sent as "TSDR1" and "Small", at position 1, as "TSDSS". Both editions must list the
// same meanings in the same order.
constexpr PerEdition<CalendarText> kCalendarText{
    .xrvset = {.hasOkButton = false,
               .ranges = {XRV_TEXT("XRVSET", "年月日 時分秒"), XRV_TEXT("XRVSET", "年月日 時分"), XRV_TEXT("XRVSET", "年月日"), XRV_TEXT("XRVSET", " 　月日 時分秒"),
                          XRV_TEXT("XRVSET", "　 月日 時分"), XRV_TEXT("XRVSET", "　 月日"), XRV_TEXT("XRVSET", "　　　　　時分秒"), XRV_TEXT("XRVSET", "　　　　　時分")},
               .sizes = {"Normal", "Small"},
               .rangeCaption = "Display Range",
               .sizeCaption = "Display Size"},
    .xrvnet = {.hasOkButton = true,
               .ranges = {XRV_TEXT("XRVNET", "年月日時分秒"), XRV_TEXT("XRVNET", "年月日時分　"), XRV_TEXT("XRVNET", "年月日　　　"), XRV_TEXT("XRVNET", "　月日時分秒"),
                          XRV_TEXT("XRVNET", "　月日時分　"), XRV_TEXT("XRVNET", "　月日　　　"), XRV_TEXT("XRVNET", "　　　時分秒"), XRV_TEXT("XRVNET", "　　　時分　")},
               .sizes = {"Normal", "Small "},
               .rangeCaption = "Display range",
               .sizeCaption = "Display size"},
};

const FieldRow& fieldInfo(CalendarForm::Field field) {
    return kFields[static_cast<int>(field)];
}

bool inList(int index, int size) {
    return index >= 0 && index < size;
}

}  // namespace

CalendarForm::CalendarForm(Session& session, const LocalDateTime& now)
    : ItemForm(session, kCalendarCaption), text_(kCalendarText.of(session.edition)) {
    const int values[] = {now.year, now.month, now.day, now.hour, now.minute, now.second};
    for (int f = 0; f < 6; ++f) {
        // Turns a clock value into a list index and keeps it inside the list: 2024 gives 24, while
        // 1999 gives -1, which becomes 0, and 2105 gives 105, which becomes 99.
        selected_[f] = std::clamp(values[f] - kFields[f].first, 0, kFields[f].count - 1);
    }
}

bool CalendarForm::hasOkButton() const {
    return text_.hasOkButton;
}

std::string_view CalendarForm::fieldCaption(Field field) const {
    return fieldInfo(field).caption;
}

std::vector<std::string> CalendarForm::entries(Field field) const {
    const FieldRow& f = fieldInfo(field);
    // The last number is inclusive, hence the minus one: for the month, 1 + 12 - 1 = 12.
    return numberEntries(f.first, f.first + f.count - 1, false);
}

int CalendarForm::index(Field field) const {
    return selected_[static_cast<int>(field)];
}

void CalendarForm::choose(Field field, int index) {
    // An index outside the list, such as -1 for no selection, keeps the previous choice, so
    // selected_ stays a valid index for the encoder.
    if (inList(index, fieldInfo(field).count)) selected_[static_cast<int>(field)] = index;
}

void CalendarForm::set(Field field) {
    // Sends this one field alone; the other five choices stay in the form until their own set.
    send(fieldInfo(field).send(index(field)));
}

void CalendarForm::setThirtySecondAdjust() {
    send(SendThirtySecondAdjust());
}

std::vector<std::string> calendarRangeEntries(const Edition& edition) {
    const auto& ranges = kCalendarText.of(edition).ranges;
    return {ranges.begin(), ranges.end()};
}

std::vector<std::string> calendarSizeEntries(const Edition& edition) {
    const auto& sizes = kCalendarText.of(edition).sizes;
    return {sizes.begin(), sizes.end()};
}

std::vector<std::string> CalendarForm::rangeEntries() const {
    return calendarRangeEntries(session_.edition);
}

int CalendarForm::rangeIndex() const {
    const int range = session_.image.calendarRange;
    // The image may hold a value that is not in the list, which must not reach the dialog as an
    // index.
    return inList(range, kCalendarRanges) ? range : -1;
}

void CalendarForm::chooseRange(int index) {
    if (inList(index, kCalendarRanges)) store(session_.image.calendarRange, index);
}

void CalendarForm::setRange() {
    send(SendCalendarRange(session_.image));
}

std::vector<std::string> CalendarForm::sizeEntries() const {
    return calendarSizeEntries(session_.edition);
}

int CalendarForm::sizeIndex() const {
    // The two sizes are 0 and 1; for another stored value the answer is -1, as for the range.
    return inList(session_.image.calendarSize, 2) ? session_.image.calendarSize : -1;
}

void CalendarForm::chooseSize(int index) {
    if (inList(index, 2)) store(session_.image.calendarSize, index);
}

void CalendarForm::setSize() {
    send(SendCalendarSize(session_.image));
}

std::string_view CalendarForm::rangeCaption() const {
    return text_.rangeCaption;
}

std::string_view CalendarForm::sizeCaption() const {
    return text_.sizeCaption;
}

}  // namespace xrv
