/*
 * Builds the replies to the read-back commands from the stored settings, the live routing and, for
 * sequences, the clock. handleLine reaches these methods through the command table and appends the
 * line end itself, so they must not add one. Each checks its body before touching `reply` and
 * returns false for a body it does not take, which becomes the "E3" answer. None of them changes
 * the device.
 */
#include "switcher/device.h"

#include "switcher/wire.h"

namespace xrvsim {
namespace {

// The counterpart of readFlags. `count` limits the text to what the model or item has and must not
// exceed N, the size of the array.
template <std::size_t N>
std::string flagLetters(const std::array<bool, N>& flags, int count, char on, char off) {
    std::string out;
    for (int k = 0; k < count; ++k) out += flags[k] ? on : off;
    return out;
}

// Both texts are two letters long and match what readSwitch accepts, so off is "OF" and not "OFF".
std::string switchText(bool value) {
    return value ? "ON" : "OF";
}

}  // namespace

// Each read-back reply mirrors the layout of the command that sets the item.

bool Device::readSequencePattern(std::string_view body, std::string& reply) {
    const auto number = body.size() == 2 ? readTwoDigits(body, 0, 1, kPatterns) : std::nullopt;
    if (!number) return false;
    reply = "SP" + twoDigitField(*number);
    // Only the model's own inputs are listed, which gives the reply the same length that
    // sequencePattern demands. Times of 5 and 0 for the first two inputs of pattern 3 begin the
    // reply with "SP030500".
    for (int k = 0; k < inputs_; ++k) reply += twoDigitField(state_.sequenceTimes[*number - 1][k]);
    return true;
}

bool Device::readMemoryPattern(std::string_view body, std::string& reply) {
    // Without a number the question is which pattern was recalled last. After "OP05" the reply is
    // "OP05"; after a direct switch or "OPFR" activePattern_ is 0 and the reply is "OPFR".
    if (body.empty()) {  // which pattern is active
        reply = activePattern_ == 0 ? "OPFR" : "OP" + twoDigitField(activePattern_);
        return true;
    }
    const auto number = body.size() == 2 ? readTwoDigits(body, 0, 1, kPatterns) : std::nullopt;
    if (!number) return false;
    // Reports the stored sources of the pattern, which may differ from the live routing even while
    // that pattern is active, because storing does not reroute.
    reply = "OP" + twoDigitField(*number) + sourceCodes(state_.memoryPatterns[*number - 1]);
    return true;
}

bool Device::readTitle(std::string_view body, std::string& reply) {
    const auto input = body.size() == 2 ? readTwoDigits(body, 0, 1, inputs_) : std::nullopt;
    if (!input) return false;
    // The title comes back as the same hex digits that were stored, without decoding them to
    // characters.
    reply = "CT" + twoDigitField(*input) + state_.titleCodes[*input - 1];
    return true;
}

bool Device::readInputTitleDisplay(std::string_view body, std::string& reply) {
    if (!body.empty()) return false;
    reply = "CTI" + flagLetters(state_.inputTitleOn, inputs_, 'N', 'F');
    return true;
}

bool Device::readOutputTitleDisplay(std::string_view body, std::string& reply) {
    if (!body.empty()) return false;
    reply = "CTO" + flagLetters(state_.outputTitleOn, kOutputs, 'N', 'F');
    return true;
}

bool Device::readTitlePosition(std::string_view body, std::string& reply) {
    if (!body.empty()) return false;
    // The explicit length is needed because the letters are not null-terminated text; it also
    // stops the copy at the model's inputs.
    reply = "CTPI" + std::string(state_.titlePosition.data(), inputs_);
    return true;
}

bool Device::readFineTop(std::string_view body, std::string& reply) {
    if (!body.empty()) return false;
    reply = "CTAT" + twoDigitField(state_.fineTop);
    return true;
}

bool Device::readFineBottom(std::string_view body, std::string& reply) {
    if (!body.empty()) return false;
    reply = "CTAB" + twoDigitField(state_.fineBottom);
    return true;
}

bool Device::readCalendarRange(std::string_view body, std::string& reply) {
    if (!body.empty()) return false;
    // Adding to '0' gives one digit only for values up to 9; the setter keeps the range to 1..8,
    // so 3 becomes "3".
    reply = "TSDR" + std::string(1, static_cast<char>('0' + state_.calendarRange));
    return true;
}

bool Device::readCalendarSize(std::string_view body, std::string& reply) {
    if (!body.empty()) return false;
    reply = "TSDS" + std::string(1, state_.calendarSize);
    return true;
}

bool Device::readInputCalendarDisplay(std::string_view body, std::string& reply) {
    if (!body.empty()) return false;
    reply = "TSI" + flagLetters(state_.inputCalendarOn, inputs_, 'N', 'F');
    return true;
}

bool Device::readOutputCalendarDisplay(std::string_view body, std::string& reply) {
    if (!body.empty()) return false;
    reply = "TSO" + flagLetters(state_.outputCalendarOn, kOutputs, 'N', 'F');
    return true;
}

bool Device::readAlarmPolarity(std::string_view body, std::string& reply) {
    if (!body.empty()) return false;
    reply = "AIP" + std::string(1, state_.alarmPolarity);
    return true;
}

bool Device::readAlarmDuration(std::string_view body, std::string& reply) {
    if (!body.empty()) return false;
    reply = "ADT" + twoDigitField(state_.alarmDuration);
    return true;
}

bool Device::readAlarmDisplay(std::string_view body, std::string& reply) {
    if (!body.empty()) return false;
    reply = "AD" + switchText(state_.alarmDisplay);
    return true;
}

bool Device::readAlarmBuzzer(std::string_view body, std::string& reply) {
    if (!body.empty()) return false;
    reply = "ABO" + switchText(state_.alarmBuzzer);
    return true;
}

bool Device::readAlarmReturn(std::string_view body, std::string& reply) {
    if (!body.empty()) return false;
    reply = "AR" + switchText(state_.alarmReturn);
    return true;
}

bool Device::readAlarmInputs(std::string_view body, std::string& reply) {
    if (!body.empty()) return false;
    reply = "AIN";
    // Runs over the whole array, since the number of connectors, unlike the number of inputs, does
    // not depend on the model.
    for (int channel : state_.alarmInputs) reply += twoDigitField(channel);
    return true;
}

bool Device::readAlarmOutputs(std::string_view body, std::string& reply) {
    if (!body.empty()) return false;
    reply = "AOM";
    // Input by input, in the order alarmOutputs reads them: counting from 0, the flag for output m
    // of input c is letter kAlarmOutputs * c + m after the mnemonic.
    for (int c = 0; c < inputs_; ++c)
        reply += flagLetters(state_.alarmOutputs[c], kAlarmOutputs, 'N', 'F');
    return true;
}

bool Device::readAlarmTerminals(std::string_view body, std::string& reply) {
    if (!body.empty()) return false;
    reply = "AOS";
    // Grouped by input like the alarm outputs, but with kAlarmTerminals letters in each group.
    for (int c = 0; c < inputs_; ++c)
        reply += flagLetters(state_.alarmTerminals[c], kAlarmTerminals, 'N', 'F');
    return true;
}

bool Device::readOperationLock(std::string_view body, std::string& reply) {
    if (!body.empty()) return false;
    reply = "PO" + switchText(state_.operationLock);
    return true;
}

bool Device::readMenuLock(std::string_view body, std::string& reply) {
    if (!body.empty()) return false;
    reply = "PM" + switchText(state_.menuLock);
    return true;
}

bool Device::readPassword(std::string_view body, std::string& reply) {
    if (!body.empty()) return false;
    reply = "PN" + state_.password;
    return true;
}

bool Device::readCrosspoints(std::string_view body, std::string& reply) {
    if (!body.empty()) return false;
    reply = "OCD";
    // Gives the input each output shows at this moment, so a running sequence yields its current
    // channel and the reply can change without any command in between. A sequence with no channel
    // to show gives 0.
    for (int k = 0; k < kOutputs; ++k) reply += twoDigitField(shownInput(k));
    return true;
}

bool Device::readOutputSources(std::string_view body, std::string& reply) {
    if (!body.empty()) return false;
    // Gives the assigned source rather than the picture: an output running sequence pattern 2
    // answers "S02" here, whichever channel it has reached.
    reply = "OS" + sourceCodes(live_);
    return true;
}

}  // namespace xrvsim
