/*
 * Compares the settings image that was sent with the one read back and lists each place where they
 * differ. A small collector drops equal values and formats the rest, so the main function only
 * walks the fields and passes both sides. Titles need an extra step: the sent title is first
 * encoded and decoded again, so that changes made by the transfer format itself do not count as
 * differences. Rows come out in the order of the walk, and a caller wanting another order must
 * sort them.
 */
#include "catalogue/image_diff.h"

#include <cstdio>

#include "catalogue/titles.h"
#include "core/edition.h"
#include "core/title_codec.h"

namespace xrv {

namespace {

// Collects the differences; each method adds at most one row to `rows` and none when both sides
// are equal.
class Diff {
  public:
    // `a` and `b` are indexes from 0, or -1 where the item has no such dimension. The field text
    // counts from 1: a = 2, b = 4 gives "3/5", a = 2 alone gives "3", and two -1 give an empty
    // text. The row keeps the raw indexes as well, for callers that look the value up again.
    void number(const char* item, int a, int b, std::int32_t sent, std::int32_t read) {
        if (sent == read) return;
        std::string field;
        if (a >= 0) field = std::to_string(a + 1);
        if (b >= 0) field += "/" + std::to_string(b + 1);
        rows.push_back({item, field, std::to_string(sent), std::to_string(read),
                        ImageDifference::Kind::Differs, a, b});
    }
    void text(int input, const std::string& sent, const std::string& read) {
        if (sent == read) return;
        rows.push_back({"title", std::to_string(input + 1), hex(sent), hex(read),
                        ImageDifference::Kind::Differs, input});
    }
    // Compares like text() but marks the row NotSent, because the file's bytes did not pass
    // through the encoder.
    void unsent(int input, const std::string& file, const std::string& read) {
        if (file == read) return;
        rows.push_back({"title", std::to_string(input + 1), hex(file), hex(read),
                        ImageDifference::Kind::NotSent, input});
    }
    // The row carries the item's name and no values, so neither password can reach a display or a
    // log through it.
    void secret(const char* item, const std::string& sent, const std::string& read) {
        if (sent != read) rows.push_back({item, {}, {}, {}, ImageDifference::Kind::Secret});
    }
    std::vector<ImageDifference> rows;

  private:
    // Bytes 41 and 83 become "[4183]". The loop variable must be unsigned: a negative char would
    // be widened and printed as eight digits, which do not fit in `b`.
    static std::string hex(const std::string& bytes) {
        std::string out = "[";
        char b[4];
        for (unsigned char c : bytes) {
            std::snprintf(b, sizeof b, "%02X", c);
            out += b;
        }
        return out + "]";
    }
};

// The title as it comes back: the line a push sends, decoded as a read-back reply of the same
// layout. Nothing when the push refuses the title (it is then compared as the file holds it).
std::optional<SjisString> titleAfterRoundTrip(const SettingsImage& sent, const Edition& edition,
                                              int input) {
    const Encoded line = SendTitle(sent, edition, input);
    if (!line) return std::nullopt;
    // Decoding writes into an image, so it works on a copy and leaves `sent` untouched.
    SettingsImage decoded = sent;
    // A line that the decoder does not accept also gives nothing, and the title is then compared
    // by its raw bytes.
    if (!DecodeTitleReply(*line.line, decoded)) return std::nullopt;
    return decoded.titles[input];
}

}  // namespace

std::vector<ImageDifference> imageDifferences(const SettingsImage& sent, const SettingsImage& read,
                                              const Edition& edition) {
    Diff d;
    // The sent image's model sets the limit for both sides; entries beyond its inputs are not
    // compared.
    const int inputs = inputCount(sent);
    for (int i = 0; i < inputs; ++i) {
        d.number("inputTitleDisplay", i, -1, sent.inputTitleDisplay[i], read.inputTitleDisplay[i]);
        d.number("inputTitlePosition", i, -1, sent.inputTitlePosition[i],
                 read.inputTitlePosition[i]);
        d.number("inputCalendarDisplay", i, -1, sent.inputCalendarDisplay[i],
                 read.inputCalendarDisplay[i]);
    }
    for (int k = 0; k < kOutputs; ++k) {
        d.number("outputTitleDisplay", k, -1, sent.outputTitleDisplay[k],
                 read.outputTitleDisplay[k]);
        d.number("outputCalendarDisplay", k, -1, sent.outputCalendarDisplay[k],
                 read.outputCalendarDisplay[k]);
    }
    for (int p = 0; p < kSequencePatterns; ++p) {
        for (int i = 0; i < inputs; ++i) {
            d.number("sequencePatterns", p, i, sent.sequencePatterns[p][i],
                     read.sequencePatterns[p][i]);
        }
    }
    // Row 0 is skipped and the rest are reported from 0, so row 1 appears as index 0 and as
    // pattern "1" in the field text.
    for (int r = 1; r < kPatternRows; ++r) {
        for (int k = 0; k < kOutputs; ++k) {
            d.number("outputPatterns", r - 1, k, sent.outputPatterns[r][k],
                     read.outputPatterns[r][k]);
        }
    }
    d.number("calendarRange", -1, -1, sent.calendarRange, read.calendarRange);
    d.number("calendarSize", -1, -1, sent.calendarSize, read.calendarSize);
    d.number("titleFineTop", -1, -1, sent.titleFineTop, read.titleFineTop);
    d.number("titleFineBottom", -1, -1, sent.titleFineBottom, read.titleFineBottom);
    d.number("alarmDuration", -1, -1, sent.alarmDuration, read.alarmDuration);
    d.number("alarmDisplay", -1, -1, sent.alarmDisplay, read.alarmDisplay);
    d.number("alarmBuzzer", -1, -1, sent.alarmBuzzer, read.alarmBuzzer);
    d.number("alarmReturn", -1, -1, sent.alarmReturn, read.alarmReturn);
    d.number("alarmPolarity", -1, -1, sent.alarmPolarity, read.alarmPolarity);
    // All connectors are compared whatever the model, unlike the loops that stop at its input
    // count.
    for (int c = 0; c < kAlarmConnectors; ++c) {
        d.number("alarmInputChannel", c, -1, sent.alarmInputChannel[c], read.alarmInputChannel[c]);
    }
    for (int i = 0; i < inputs; ++i) {
        for (int k = 0; k < kAlarmOutputs; ++k) {
            d.number("alarmOutputs", i, k, sent.alarmOutputs[i][k], read.alarmOutputs[i][k]);
        }
        for (int k = 0; k < kAlarmTerminals; ++k) {
            d.number("alarmTerminals", i, k, sent.alarmTerminals[i][k], read.alarmTerminals[i][k]);
        }
    }
    d.number("operationLock", -1, -1, sent.operationLock, read.operationLock);
    d.number("menuLock", -1, -1, sent.menuLock, read.menuLock);
    d.secret("passwordNumber", sent.passwordNumber, read.passwordNumber);
    for (int i = 0; i < inputs; ++i) {
        // `expected` is what the switcher should return if it stored the title as received, which
        // makes it the fair side to compare with the read title.
        if (auto expected = titleAfterRoundTrip(sent, edition, i)) {
            d.text(i, expected->bytes, read.titles[i].bytes);
        } else {
            d.unsent(i, sent.titles[i].bytes, read.titles[i].bytes);
        }
    }
    return d.rows;
}

}  // namespace xrv
