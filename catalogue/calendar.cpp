/*
 * Builds the command lines that set the switcher's clock and calendar display, and reads the
 * display settings back from its replies. The six clock encoders take a list index and share one
 * range-checked helper, while the display encoders take their values from the settings image. The
 * parsers write to the same image fields that the display encoders read, so a value that was read
 * back can be sent again unchanged. A value outside its range gives a refusal instead of a line.
 */
#include "catalogue/calendar.h"

#include "catalogue/wire.h"

namespace xrv {

namespace {

// `mnemonic`, then index + `offset` in two digits when the index lies in 0..last.
Encoded field(std::string_view mnemonic, int index, int last, int offset, MessageTemplate item) {
    // The refusal names the limits of the index, not of the number sent: for the month they are
    // 0..11.
    if (index < 0 || index > last) return Encoded::refused(outOfRange(item, index, 0, last));
    // Month index 0 with offset 1 gives "DSM01" and CR LF; year index 24 with offset 0 gives
    // "DSY24".
    return Encoded::of(std::string(mnemonic) + twoDigits(index + offset) + "\r\n");
}

}  // namespace

Encoded SendYear(int yearIndex) {
    return field("DSY", yearIndex, 99, 0, XRV_MESSAGE("Items", "カレンダの年"));
}
Encoded SendMonth(int monthIndex) {
    return field("DSM", monthIndex, 11, 1, XRV_MESSAGE("Items", "カレンダの月"));
}
Encoded SendDay(int dayIndex) {
    return field("DSD", dayIndex, 30, 1, XRV_MESSAGE("Items", "カレンダの日"));
}
Encoded SendHour(int hour) {
    return field("TSH", hour, 23, 0, XRV_MESSAGE("Items", "カレンダの時"));
}
Encoded SendMinute(int minute) {
    return field("TSM", minute, 59, 0, XRV_MESSAGE("Items", "カレンダの分"));
}
Encoded SendSecond(int second) {
    return field("TSS", second, 59, 0, XRV_MESSAGE("Items", "カレンダの秒"));
}
Encoded SendThirtySecondAdjust() {
    return Encoded::of("TSA\r\n");
}

Encoded SendCalendarRange(const SettingsImage& image) {
    const int range = image.calendarRange;
    if (range < 0 || range >= kCalendarRanges) {
        return Encoded::refused(outOfRange(XRV_MESSAGE("Items", "カレンダ表示範囲"), range, 0, 7));
    }
    // The stored range counts from 0 and the command from '1', so range 2 is sent as "TSDR3".
    return Encoded::of(std::string("TSDR") + static_cast<char>('1' + range) + "\r\n");
}

Encoded SendCalendarSize(const SettingsImage& image) {
    switch (image.calendarSize) {
        case 0:
            return Encoded::of("TSDSN\r\n");
        case 1:
            return Encoded::of("TSDSS\r\n");
        default:
            return Encoded::refused(outOfRange(XRV_MESSAGE("Items", "カレンダ表示サイズ"), image.calendarSize, 0, 1));
    }
}

Encoded SendInputCalendarDisplay(const SettingsImage& image) {
    // Only the model's own inputs go into the line; array entries beyond them are left out.
    return flagLine("TSI", std::span(image.inputCalendarDisplay).first(inputCount(image)), 'N', 'F',
                    XRV_MESSAGE("Items", "入力カレンダ表示 入力"));
}

Encoded SendOutputCalendarDisplay(const SettingsImage& image) {
    return flagLine("TSO", std::span(image.outputCalendarDisplay).first(kOutputs), 'N', 'F',
                    XRV_MESSAGE("Items", "出力カレンダ表示 出力"));
}

void ParseCalendarRange(Session& session, std::string_view line) {
    const std::optional<char> c = charAt(lineBody(line), 4);
    // Position 4 follows the four letters of "TSDR". A missing or unlisted character leaves the
    // stored range as it was.
    if (c && *c >= '1' && *c < '1' + kCalendarRanges) session.image.calendarRange = *c - '1';
}

void ParseCalendarSize(Session& session, std::string_view line) {
    if (const std::optional<char> c = charAt(lineBody(line), 4)) {
        // Any character other than 'N' is stored as 1, the value sent as "TSDSS"; a line too short
        // to have one changes nothing.
        session.image.calendarSize = *c == 'N' ? 0 : 1;
    }
}

void ParseInputCalendarDisplay(Session& session, std::string_view line) {
    readFlags(lineBody(line), 3, session.image.inputCalendarDisplay, session.inputs(), 'F');
}

void ParseOutputCalendarDisplay(Session& session, std::string_view line) {
    readFlags(lineBody(line), 3, session.image.outputCalendarDisplay, kOutputs, 'F');
}

}  // namespace xrv
