/*
 * Turns output and sequence patterns into command lines and reads them back from reply lines. The
 * sending functions return either a finished line or a refusal with its reason, so a bad value
 * does not yield a half-built line. The parsing functions write into the session: pattern contents
 * go to its image, the active pattern's number to its work state. A field that is absent or
 * unreadable leaves the stored value as it was.
 */
#include "catalogue/patterns.h"

#include "catalogue/wire.h"
#include "core/reply_handler.h"

namespace xrv {

namespace {

// The row is used as an index without a check here, so callers must bound it first.
Encoded sourcesLine(const SettingsImage& image, std::string head, int row, const Message& item) {
    const int inputs = inputCount(image);
    for (int k = 0; k < kOutputs; ++k) {
        const int source = image.outputPatterns[row][k];
        if (!validSource(source, inputs)) {
            return Encoded::refused(outOfRange({XRV_MESSAGE("Items", "%1 出力%2"), {item, twoDigits(k + 1)}},
                                               source, 0, inputs + kMaxSourceIndexSpan - 1));
        }
        // Source indexes count the inputs first and the sequence patterns after them: with 16
        // inputs, index 2 is "I03" and index 18 is "S03".
        head += sourceCode(source, inputs);
    }
    head.append(kLineEnd);
    return Encoded::of(std::move(head));
}

}  // namespace

std::string sourceCode(int source, int inputs) {
    return (isInputSource(source, inputs) ? "I" : "S") + twoDigits(sourceNumber(source, inputs));
}

Encoded SendOutputSwitching(const SettingsImage& image) {
    return sourcesLine(image, "OS", 0, XRV_MESSAGE("Items", "出力切換え"));
}

Encoded SendMemoryPattern(const SettingsImage& image, int number) {
    // Row 0 is refused here because SendOutputSwitching sends it under its own mnemonic.
    if (number < 1 || number >= kPatternRows) {
        return Encoded::refused(outOfRange(XRV_MESSAGE("Items", "メモリ・パターン番号"), number, 1, 64));
    }
    return sourcesLine(image, "OP" + twoDigits(number), number,
                       numberedItem(XRV_MESSAGE("Items", "メモリ・パターン"), twoDigits(number)));
}

Encoded SendPatternRecall(int number) {
    if (number == 0) return Encoded::of("OPFR\r\n");
    if (number < 1 || number >= kPatternRows) {
        return Encoded::refused(outOfRange(XRV_MESSAGE("Items", "メモリ・パターン番号"), number, 0, 64));
    }
    return Encoded::of("OP" + twoDigits(number) + "\r\n");
}

Encoded SendSequencePattern(const SettingsImage& image, int index) {
    if (index < 0 || index >= kSequencePatterns) {
        return Encoded::refused(outOfRange(XRV_MESSAGE("Items", "シーケンス・パターン番号"), index, 0, 63));
    }
    const int inputs = inputCount(image);
    const auto& times = image.sequencePatterns[index];
    // The index counts from 0 and the wire from 1, so index 0 goes out as "SP01".
    std::string line = "SP" + twoDigits(index + 1);
    bool anyShown = false;
    for (int k = 0; k < inputs; ++k) {
        const int time = times[k];
        if (time < 0 || time > 99) {
            return Encoded::refused(
                outOfRange({XRV_MESSAGE("Items", "シーケンス・パターン%1 チャンネル%2の時間"),
                            {twoDigits(index + 1), twoDigits(k + 1)}},
                           time, 0, 99));
        }
        anyShown = anyShown || time != 0;
        line += twoDigits(time);
    }
    if (!anyShown) return Encoded::refused(kAllSkipText);
    line.append(kLineEnd);
    return Encoded::of(std::move(line));
}

void ParseSequencePattern(Session& session, std::string_view line) {
    const std::string_view body = lineBody(line);
    const std::optional<int> number = twoDigitsAt(body, 2);
    if (!number || *number < 1 || *number > kSequencePatterns) return;
    auto& times = session.image.sequencePatterns[*number - 1];
    const int inputs = session.inputs();
    for (int k = 0; k < inputs; ++k) {
        // Two letters and a two-digit number come first, then two digits per channel: the third
        // channel (k = 2) starts at 8.
        const std::size_t at = 4 + 2 * static_cast<std::size_t>(k);
        if (at + 2 > body.size()) break;
        if (const std::optional<int> time = twoDigitsAt(body, at)) times[k] = *time;
    }
}

void ParsePattern(Session& session, std::string_view line) {
    // "OP05" and "OPFR" are four characters long; sources make the line longer.
    if (lineBody(line).size() <= 4) {
        ParseActivePattern(session, line);
    } else {
        ParseMemoryPattern(session, line);
    }
}

void ParseActivePattern(Session& session, std::string_view line) {
    const std::string_view body = lineBody(line);
    if (charAt(body, 2) == 'F') {
        session.work.currentPattern = 0;
        return;
    }
    const std::optional<int> number = twoDigitsAt(body, 2);
    if (number && *number < kPatternRows) session.work.currentPattern = *number;
}

void ParseMemoryPattern(Session& session, std::string_view line) {
    const std::string_view body = lineBody(line);
    const std::optional<int> row = twoDigitsAt(body, 2);
    if (!row || *row >= kPatternRows) return;
    const int inputs = session.inputs();
    auto& sources = session.image.outputPatterns[*row];
    for (int k = 0; k < kOutputs; ++k) {
        // Each source takes three characters after the four of the head, so the third one starts
        // at 10.
        const std::size_t at = 4 + 3 * static_cast<std::size_t>(k);
        if (at + 3 > body.size()) break;
        const std::optional<int> number = twoDigitsAt(body, at + 1);
        if (!number || *number < 1) continue;
        const int source = body[at] == 'I' ? *number - 1 : *number - 1 + inputs;
        // The index is checked against the kind its letter names, since the index alone is
        // ambiguous: with 16 inputs, "I17" and "S01" both come to 16.
        const bool fits =
            body[at] == 'I' ? isInputSource(source, inputs) : isSequenceSource(source, inputs);
        if (fits) sources[k] = source;
    }
}

}  // namespace xrv
