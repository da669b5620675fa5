/*
 * Translates the alarm settings between the image and the text lines exchanged with the unit. An
 * encoder checks the stored value first and returns a refusal naming the item and its allowed
 * range instead of a line. A parser reads characters at fixed offsets behind the mnemonic and
 * leaves a setting alone when the line ends before it. Channels and durations are stored from 0
 * but sent from 1, so encoders add one and parsers take it off.
 */
#include "catalogue/alarms.h"

#include "catalogue/wire.h"

namespace xrv {

namespace {

// `mnemonic` + "ON"/"OF".
Encoded onOff(std::string_view mnemonic, int value, MessageTemplate item) {
    if (value != 0 && value != 1) return Encoded::refused(outOfRange(item, value, 0, 1));
    return Encoded::of(std::string(mnemonic) + (value == 1 ? "ON" : "OF") + "\r\n");
}

// The offset must point at the last letter, where ON and OF differ: 3 in "ADON", 4 in "ABOON". Any
// letter but F counts as on.
void parseOnOff(std::string_view line, std::size_t offset, std::int32_t& field) {
    if (const std::optional<char> c = charAt(lineBody(line), offset)) field = *c == 'F' ? 0 : 1;
}

template <std::size_t Width>
Encoded perChannelFlags(const SettingsImage& image, std::string_view mnemonic,
                        const std::array<std::array<std::int32_t, Width>, kMaxInputs>& table,
                        MessageTemplate item) {
    std::string line(mnemonic);
    // Only the channels of the model in force go into the line, although the table has room for
    // kMaxInputs.
    const int inputs = inputCount(image);
    for (int c = 0; c < inputs; ++c) {
        const Encoded letters =
            flagLine({}, table[c], 'N', 'F',
                     {XRV_MESSAGE("Items", "%1 チャンネル%2 番号"), {item, twoDigits(c + 1)}});
        // One bad flag refuses the whole command, so no line with some channels left out is sent.
        if (!letters) return letters;
        // Keeps just the flag letters, so that the line end is added once, after the last channel.
        line.append(letters.line->substr(0, Width));
    }
    line.append(kLineEnd);
    return Encoded::of(std::move(line));
}

template <std::size_t Width>
void parsePerChannelFlags(Session& session, std::string_view line,
                          std::array<std::array<std::int32_t, Width>, kMaxInputs>& table) {
    const std::string_view body = lineBody(line);
    const int inputs = session.inputs();
    for (int c = 0; c < inputs; ++c) {
        // The 3 skips the mnemonic. With four flags per channel, channel index 2 starts at 3 + 4 *
        // 2 = 11.
        const std::size_t at = 3 + Width * static_cast<std::size_t>(c);
        // A shorter line leaves the remaining channels with the values they had.
        if (at >= body.size()) break;
        readFlags(body, at, table[c], Width, 'F');
    }
}

}  // namespace

Encoded SendAlarmPolarity(const SettingsImage& image) {
    switch (image.alarmPolarity) {
        case 0:
            return Encoded::of("AIPM\r\n");
        case 1:
            return Encoded::of("AIPB\r\n");
        default:
            return Encoded::refused(outOfRange(XRV_MESSAGE("Items", "アラーム入力極性"), image.alarmPolarity, 0, 1));
    }
}

Encoded SendAlarmDuration(const SettingsImage& image) {
    const int index = image.alarmDuration;
    if (index < 0 || index > kAlarmDurationMax) {
        return Encoded::refused(outOfRange(XRV_MESSAGE("Items", "アラーム継続時間"), index, 0, kAlarmDurationMax));
    }
    // Index 0 is sent as "ADT01"; ParseAlarmDuration() turns 01 back into 0.
    return Encoded::of("ADT" + twoDigits(index + 1) + "\r\n");
}

Encoded SendAlarmDisplay(const SettingsImage& image) {
    return onOff("AD", image.alarmDisplay, XRV_MESSAGE("Items", "アラーム表示"));
}

Encoded SendAlarmBuzzer(const SettingsImage& image) {
    return onOff("ABO", image.alarmBuzzer, XRV_MESSAGE("Items", "アラーム・ブザー出力"));
}

Encoded SendAlarmReturn(const SettingsImage& image) {
    return onOff("AR", image.alarmReturn, XRV_MESSAGE("Items", "アラーム復帰"));
}

Encoded SendAlarmInputs(const SettingsImage& image) {
    const int inputs = inputCount(image);
    std::string line = "AIN";
    for (int n = 0; n < kAlarmConnectors; ++n) {
        const int channel = image.alarmInputChannel[n];
        // Checked against the model in force, so a channel kept from a larger model is refused
        // here even though the grid can show it.
        if (!isInputSource(channel, inputs)) {
            return Encoded::refused(
                outOfRange({XRV_MESSAGE("Items", "アラーム入力コネクタ%1のチャンネル"), {twoDigits(n + 1)}},
                           channel, 0, inputs - 1));
        }
        line += twoDigits(channel + 1);
    }
    line.append(kLineEnd);
    return Encoded::of(std::move(line));
}

Encoded SendAlarmOutputs(const SettingsImage& image) {
    return perChannelFlags(image, "AOM", image.alarmOutputs, XRV_MESSAGE("Items", "アラーム出力"));
}

Encoded SendAlarmTerminals(const SettingsImage& image) {
    return perChannelFlags(image, "AOS", image.alarmTerminals, XRV_MESSAGE("Items", "アラーム端子"));
}

void ParseAlarmBuzzer(Session& session, std::string_view line) {
    parseOnOff(line, 4, session.image.alarmBuzzer);
}

void ParseAlarmDuration(Session& session, std::string_view line) {
    const std::optional<int> duration = twoDigitsAt(lineBody(line), 3);
    // A received 00 is ignored, since it would be stored as -1.
    if (duration && *duration >= 1) session.image.alarmDuration = *duration - 1;
}

void ParseAlarmDisplay(Session& session, std::string_view line) {
    parseOnOff(line, 3, session.image.alarmDisplay);
}

void ParseAlarmPolarity(Session& session, std::string_view line) {
    if (const std::optional<char> c = charAt(lineBody(line), 3)) {
        // Only M means 0, the value sent as "AIPM"; any other letter is taken as 1.
        session.image.alarmPolarity = *c == 'M' ? 0 : 1;
    }
}

void ParseAlarmReturn(Session& session, std::string_view line) {
    parseOnOff(line, 3, session.image.alarmReturn);
}

void ParseAlarmInputs(Session& session, std::string_view line) {
    const std::string_view body = lineBody(line);
    const int inputs = session.inputs();
    for (int n = 0; n < kAlarmConnectors; ++n) {
        // Two digits per connector behind the mnemonic: the third connector, n = 2, starts at 7.
        const std::size_t at = 3 + 2 * static_cast<std::size_t>(n);
        // Stops at an incomplete pair, so the connectors from there on keep their channels.
        if (at + 2 > body.size()) break;
        const std::optional<int> number = twoDigitsAt(body, at);
        // An unreadable number or one beyond the model skips this connector only; those after it
        // are still read, as their places are fixed.
        if (number && isInputSource(*number - 1, inputs)) {
            session.image.alarmInputChannel[n] = *number - 1;
        }
    }
}

void ParseAlarmOutputs(Session& session, std::string_view line) {
    parsePerChannelFlags(session, line, session.image.alarmOutputs);
}

void ParseAlarmTerminals(Session& session, std::string_view line) {
    parsePerChannelFlags(session, line, session.image.alarmTerminals);
}

}  // namespace xrv
