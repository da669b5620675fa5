#include "switcher/device.h"

#include "switcher/wire.h"

namespace xrvsim {
namespace {

// Reads `count` letters, each `on` or `off`, into flags; false when the body is not exactly
// that.
template <std::size_t N>
bool readFlags(std::string_view body, int count, char on, char off, std::array<bool, N>& flags) {
    if (body.size() != static_cast<std::size_t>(count)) return false;
    for (char c : body)
        if (c != on && c != off) return false;
    for (int k = 0; k < count; ++k) flags[k] = body[k] == on;
    return true;
}

template <std::size_t N>
std::string flagLetters(const std::array<bool, N>& flags, int count, char on, char off) {
    std::string out;
    for (int k = 0; k < count; ++k) out += flags[k] ? on : off;
    return out;
}

// "ON" or "OF".
bool readSwitch(std::string_view body, bool& value) {
    if (body == "ON") {
        value = true;
        return true;
    }
    if (body == "OF") {
        value = false;
        return true;
    }
    return false;
}

std::string switchText(bool value) {
    return value ? "ON" : "OF";
}

bool readOneOf(std::string_view body, std::string_view allowed, char& value) {
    if (body.size() != 1 || allowed.find(body[0]) == std::string_view::npos) return false;
    value = body[0];
    return true;
}

bool validTitleCodes(std::string_view digits) {
    if (digits.size() != static_cast<std::size_t>(kTitleCodeDigits)) return false;
    for (char c : digits)
        if (!isUpperHexDigit(c)) return false;
    auto nibble = [](char c) { return c <= '9' ? c - '0' : c - 'A' + 10; };
    // Every code's row and cell must be a JIS X 0208 position (0x21..0x7E).
    for (std::size_t k = 0; k < digits.size(); k += 2) {
        const int byte = nibble(digits[k]) * 16 + nibble(digits[k + 1]);
        if (byte < 0x21 || byte > 0x7E) return false;
    }
    return true;
}

}  // namespace

const Device::Command Device::kCommands[] = {
    {"OS", &Device::outputSwitch},
    {"OP", &Device::memoryPattern},
    {"SP", &Device::sequencePattern},
    {"CT", &Device::title},
    {"CTI", &Device::inputTitleDisplay},
    {"CTO", &Device::outputTitleDisplay},
    {"CTPI", &Device::titlePosition},
    {"CTAT", &Device::fineTop},
    {"CTAB", &Device::fineBottom},
    {"DSY", &Device::year},
    {"DSM", &Device::month},
    {"DSD", &Device::day},
    {"TSH", &Device::hour},
    {"TSM", &Device::minute},
    {"TSS", &Device::second},
    {"TSA", &Device::thirtySecondAdjust},
    {"TSDR", &Device::calendarRange},
    {"TSDS", &Device::calendarSize},
    {"TSI", &Device::inputCalendarDisplay},
    {"TSO", &Device::outputCalendarDisplay},
    {"AIP", &Device::alarmPolarity},
    {"ADT", &Device::alarmDuration},
    {"AD", &Device::alarmDisplay},
    {"ABO", &Device::alarmBuzzer},
    {"AR", &Device::alarmReturn},
    {"AIN", &Device::alarmInputs},
    {"AOM", &Device::alarmOutputs},
    {"AOS", &Device::alarmTerminals},
    {"PO", &Device::operationLock},
    {"PM", &Device::menuLock},
    {"PN", &Device::password},
    {"RSP", &Device::readSequencePattern},
    {"ROP", &Device::readMemoryPattern},
    {"RCT", &Device::readTitle},
    {"RCTI", &Device::readInputTitleDisplay},
    {"RCTO", &Device::readOutputTitleDisplay},
    {"RCTPI", &Device::readTitlePosition},
    {"RCTAT", &Device::readFineTop},
    {"RCTAB", &Device::readFineBottom},
    {"RTSDR", &Device::readCalendarRange},
    {"RTSDS", &Device::readCalendarSize},
    {"RTSI", &Device::readInputCalendarDisplay},
    {"RTSO", &Device::readOutputCalendarDisplay},
    {"RAIP", &Device::readAlarmPolarity},
    {"RADT", &Device::readAlarmDuration},
    {"RAD", &Device::readAlarmDisplay},
    {"RABO", &Device::readAlarmBuzzer},
    {"RAR", &Device::readAlarmReturn},
    {"RAIN", &Device::readAlarmInputs},
    {"RAOM", &Device::readAlarmOutputs},
    {"RAOS", &Device::readAlarmTerminals},
    {"RPO", &Device::readOperationLock},
    {"RPM", &Device::readMenuLock},
    {"RPN", &Device::readPassword},
    {"ROCD", &Device::readCrosspoints},
    {"ROS", &Device::readOutputSources},
};

namespace {

template <typename Table>
const auto* longestMatch(const Table& table, std::string_view line) {
    const auto* best = static_cast<decltype(&table[0])>(nullptr);
    for (const auto& entry : table)
        if (line.starts_with(entry.mnemonic) &&
            (!best || entry.mnemonic.size() > best->mnemonic.size()))
            best = &entry;
    return best;
}

}  // namespace

std::string_view mnemonicOf(std::string_view line) {
    const auto* command = longestMatch(Device::kCommands, line);
    return command ? command->mnemonic : std::string_view{};
}

Device::Device(Model model, const Clock& clock, DeviceState initial, int sequenceUnitMs)
    : model_(model),
      inputs_(inputsOf(model)),
      clock_(clock),
      sequenceUnitMs_(sequenceUnitMs > 0 ? sequenceUnitMs : 1),
      state_(std::move(initial)) {
    route(state_.freeRouting);
}

std::string Device::handleLine(std::string_view line) {
    std::string reply = "E3";
    if (line.ends_with(kLineEnd)) {
        line.remove_suffix(kLineEnd.size());
        if (const auto* command = longestMatch(kCommands, line)) {
            std::string answer;
            if ((this->*(command->handler))(line.substr(command->mnemonic.size()), answer))
                reply = std::move(answer);
        }
    }
    return reply + std::string(kLineEnd);
}

void Device::route(const std::array<Source, kOutputs>& sources) {
    live_ = sources;
    sequenceStartMs_.fill(clock_.nowMs());
}

int Device::shownInput(int output) const {
    const Source& source = live_[output];
    if (!source.sequence) return source.number;
    const auto& times = state_.sequenceTimes[source.number - 1];
    std::int64_t cycle = 0;
    for (int k = 0; k < inputs_; ++k) cycle += times[k];
    if (cycle == 0) return 0;
    std::int64_t elapsed = clock_.nowMs() - sequenceStartMs_[output];
    if (elapsed < 0) elapsed = 0;
    std::int64_t into = elapsed / sequenceUnitMs_ % cycle;
    for (int k = 0; k < inputs_; ++k) {
        if (into < times[k]) return k + 1;
        into -= times[k];
    }
    return 0;  // not reached: `into` is below the cycle
}

bool Device::readSources(std::string_view text, std::array<Source, kOutputs>& out) const {
    if (text.size() != 3 * kOutputs) return false;
    for (int k = 0; k < kOutputs; ++k) {
        const char kind = text[3 * k];
        if (kind != 'I' && kind != 'S') return false;
        const auto number = readTwoDigits(text, 3 * k + 1, 1, kind == 'I' ? inputs_ : kPatterns);
        if (!number) return false;
        out[k] = {kind == 'S', *number};
    }
    return true;
}

std::string Device::sourceCodes(const std::array<Source, kOutputs>& sources) const {
    std::string out;
    for (const Source& s : sources) out += (s.sequence ? "S" : "I") + twoDigitField(s.number);
    return out;
}

// --- Setting commands -------------------------------------------------------------------------

bool Device::outputSwitch(std::string_view body, std::string& reply) {
    std::array<Source, kOutputs> sources;
    if (!readSources(body, sources)) return false;
    state_.freeRouting = sources;
    route(sources);
    activePattern_ = 0;
    reply = "GO";
    return true;
}

bool Device::memoryPattern(std::string_view body, std::string& reply) {
    if (body == "FR") {  // recall the free routing
        route(state_.freeRouting);
        activePattern_ = 0;
        reply = "GO";
        return true;
    }
    const auto number = readTwoDigits(body, 0, 1, kPatterns);
    if (!number) return false;
    if (body.size() == 2) {  // recall
        route(state_.memoryPatterns[*number - 1]);
        activePattern_ = *number;
    } else {  // store; the live routing stays as it is
        std::array<Source, kOutputs> sources;
        if (!readSources(body.substr(2), sources)) return false;
        state_.memoryPatterns[*number - 1] = sources;
    }
    reply = "GO";
    return true;
}

bool Device::sequencePattern(std::string_view body, std::string& reply) {
    if (body.size() != static_cast<std::size_t>(2 + 2 * inputs_)) return false;
    const auto number = readTwoDigits(body, 0, 1, kPatterns);
    if (!number) return false;
    std::array<int, kMaxInputs> times = state_.sequenceTimes[*number - 1];
    bool anyShown = false;
    for (int k = 0; k < inputs_; ++k) {
        const auto time = readTwoDigits(body, 2 + 2 * k, 0, 99);
        if (!time) return false;
        times[k] = *time;
        anyShown = anyShown || *time != 0;
    }
    if (!anyShown) return false;  // a sequence needs at least one channel
    state_.sequenceTimes[*number - 1] = times;
    // Outputs running this pattern start it afresh.
    for (int k = 0; k < kOutputs; ++k)
        if (live_[k].sequence && live_[k].number == *number) sequenceStartMs_[k] = clock_.nowMs();
    reply = "GO";
    return true;
}

bool Device::title(std::string_view body, std::string& reply) {
    const auto input = readTwoDigits(body, 0, 1, inputs_);
    if (!input || !validTitleCodes(body.substr(2))) return false;
    state_.titleCodes[*input - 1] = std::string(body.substr(2));
    reply = "GO";
    return true;
}

bool Device::inputTitleDisplay(std::string_view body, std::string& reply) {
    if (!readFlags(body, inputs_, 'N', 'F', state_.inputTitleOn)) return false;
    reply = "GO";
    return true;
}

bool Device::outputTitleDisplay(std::string_view body, std::string& reply) {
    if (!readFlags(body, kOutputs, 'N', 'F', state_.outputTitleOn)) return false;
    reply = "GO";
    return true;
}

bool Device::titlePosition(std::string_view body, std::string& reply) {
    if (body.size() != static_cast<std::size_t>(inputs_)) return false;
    for (char c : body)
        if (c != 'T' && c != 'B') return false;
    for (int k = 0; k < inputs_; ++k) state_.titlePosition[k] = body[k];
    reply = "GO";
    return true;
}

bool Device::fineTop(std::string_view body, std::string& reply) {
    const auto step = body.size() == 2 ? readTwoDigits(body, 0, 1, 16) : std::nullopt;
    if (!step) return false;
    state_.fineTop = *step;
    reply = "GO";
    return true;
}

bool Device::fineBottom(std::string_view body, std::string& reply) {
    const auto step = body.size() == 2 ? readTwoDigits(body, 0, 1, 16) : std::nullopt;
    if (!step) return false;
    state_.fineBottom = *step;
    reply = "GO";
    return true;
}

bool Device::setCalendarField(std::string_view body, int lo, int hi, int CalendarFields::*field) {
    const auto value = body.size() == 2 ? readTwoDigits(body, 0, lo, hi) : std::nullopt;
    if (!value) return false;
    CalendarFields fields = calendar_.now(clock_.nowMs());
    fields.*field = field == &CalendarFields::year ? 2000 + *value : *value;
    calendar_.set(clock_.nowMs(), fields);
    return true;
}

bool Device::year(std::string_view body, std::string& reply) {
    if (!setCalendarField(body, 0, 99, &CalendarFields::year)) return false;
    reply = "GO";
    return true;
}

bool Device::month(std::string_view body, std::string& reply) {
    if (!setCalendarField(body, 1, 12, &CalendarFields::month)) return false;
    reply = "GO";
    return true;
}

bool Device::day(std::string_view body, std::string& reply) {
    if (!setCalendarField(body, 1, 31, &CalendarFields::day)) return false;
    reply = "GO";
    return true;
}

bool Device::hour(std::string_view body, std::string& reply) {
    if (!setCalendarField(body, 0, 23, &CalendarFields::hour)) return false;
    reply = "GO";
    return true;
}

bool Device::minute(std::string_view body, std::string& reply) {
    if (!setCalendarField(body, 0, 59, &CalendarFields::minute)) return false;
    reply = "GO";
    return true;
}

bool Device::second(std::string_view body, std::string& reply) {
    if (!setCalendarField(body, 0, 59, &CalendarFields::second)) return false;
    reply = "GO";
    return true;
}

bool Device::thirtySecondAdjust(std::string_view body, std::string& reply) {
    if (!body.empty()) return false;
    calendar_.adjustThirtySeconds(clock_.nowMs());
    reply = "GO";
    return true;
}

bool Device::calendarRange(std::string_view body, std::string& reply) {
    if (body.size() != 1 || body[0] < '1' || body[0] > '8') return false;
    state_.calendarRange = body[0] - '0';
    reply = "GO";
    return true;
}

bool Device::calendarSize(std::string_view body, std::string& reply) {
    if (!readOneOf(body, "NS", state_.calendarSize)) return false;
    reply = "GO";
    return true;
}

bool Device::inputCalendarDisplay(std::string_view body, std::string& reply) {
    if (!readFlags(body, inputs_, 'N', 'F', state_.inputCalendarOn)) return false;
    reply = "GO";
    return true;
}

bool Device::outputCalendarDisplay(std::string_view body, std::string& reply) {
    if (!readFlags(body, kOutputs, 'N', 'F', state_.outputCalendarOn)) return false;
    reply = "GO";
    return true;
}

bool Device::alarmPolarity(std::string_view body, std::string& reply) {
    if (!readOneOf(body, "MB", state_.alarmPolarity)) return false;
    reply = "GO";
    return true;
}

bool Device::alarmDuration(std::string_view body, std::string& reply) {
    const auto value = body.size() == 2 ? readTwoDigits(body, 0, 1, 99) : std::nullopt;
    if (!value) return false;
    state_.alarmDuration = *value;
    reply = "GO";
    return true;
}

bool Device::alarmDisplay(std::string_view body, std::string& reply) {
    if (!readSwitch(body, state_.alarmDisplay)) return false;
    reply = "GO";
    return true;
}

bool Device::alarmBuzzer(std::string_view body, std::string& reply) {
    if (!readSwitch(body, state_.alarmBuzzer)) return false;
    reply = "GO";
    return true;
}

bool Device::alarmReturn(std::string_view body, std::string& reply) {
    if (!readSwitch(body, state_.alarmReturn)) return false;
    reply = "GO";
    return true;
}

bool Device::alarmInputs(std::string_view body, std::string& reply) {
    if (body.size() != 2 * kConnectors) return false;
    std::array<int, kConnectors> channels{};
    for (int k = 0; k < kConnectors; ++k) {
        const auto channel = readTwoDigits(body, 2 * k, 1, inputs_);
        if (!channel) return false;
        channels[k] = *channel;
    }
    state_.alarmInputs = channels;
    reply = "GO";
    return true;
}

bool Device::alarmOutputs(std::string_view body, std::string& reply) {
    if (body.size() != static_cast<std::size_t>(kAlarmOutputs * inputs_)) return false;
    auto table = state_.alarmOutputs;
    for (int c = 0; c < inputs_; ++c)
        if (!readFlags(body.substr(kAlarmOutputs * c, kAlarmOutputs), kAlarmOutputs, 'N', 'F',
                       table[c]))
            return false;
    state_.alarmOutputs = table;
    reply = "GO";
    return true;
}

bool Device::alarmTerminals(std::string_view body, std::string& reply) {
    if (body.size() != static_cast<std::size_t>(kAlarmTerminals * inputs_)) return false;
    auto table = state_.alarmTerminals;
    for (int c = 0; c < inputs_; ++c)
        if (!readFlags(body.substr(kAlarmTerminals * c, kAlarmTerminals), kAlarmTerminals, 'N', 'F',
                       table[c]))
            return false;
    state_.alarmTerminals = table;
    reply = "GO";
    return true;
}

bool Device::operationLock(std::string_view body, std::string& reply) {
    if (!readSwitch(body, state_.operationLock)) return false;
    reply = "GO";
    return true;
}

bool Device::menuLock(std::string_view body, std::string& reply) {
    if (!readSwitch(body, state_.menuLock)) return false;
    reply = "GO";
    return true;
}

bool Device::password(std::string_view body, std::string& reply) {
    if (body.size() != 6) return false;
    for (char c : body)
        if (!isDecimalDigit(c)) return false;
    state_.password = std::string(body);
    reply = "GO";
    return true;
}

// --- Read-back commands: each reply mirrors the layout of the command that sets the item ------

bool Device::readSequencePattern(std::string_view body, std::string& reply) {
    const auto number = body.size() == 2 ? readTwoDigits(body, 0, 1, kPatterns) : std::nullopt;
    if (!number) return false;
    reply = "SP" + twoDigitField(*number);
    for (int k = 0; k < inputs_; ++k) reply += twoDigitField(state_.sequenceTimes[*number - 1][k]);
    return true;
}

bool Device::readMemoryPattern(std::string_view body, std::string& reply) {
    if (body.empty()) {  // which pattern is active
        reply = activePattern_ == 0 ? "OPFR" : "OP" + twoDigitField(activePattern_);
        return true;
    }
    const auto number = body.size() == 2 ? readTwoDigits(body, 0, 1, kPatterns) : std::nullopt;
    if (!number) return false;
    reply = "OP" + twoDigitField(*number) + sourceCodes(state_.memoryPatterns[*number - 1]);
    return true;
}

bool Device::readTitle(std::string_view body, std::string& reply) {
    const auto input = body.size() == 2 ? readTwoDigits(body, 0, 1, inputs_) : std::nullopt;
    if (!input) return false;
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
    for (int channel : state_.alarmInputs) reply += twoDigitField(channel);
    return true;
}

bool Device::readAlarmOutputs(std::string_view body, std::string& reply) {
    if (!body.empty()) return false;
    reply = "AOM";
    for (int c = 0; c < inputs_; ++c)
        reply += flagLetters(state_.alarmOutputs[c], kAlarmOutputs, 'N', 'F');
    return true;
}

bool Device::readAlarmTerminals(std::string_view body, std::string& reply) {
    if (!body.empty()) return false;
    reply = "AOS";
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
    for (int k = 0; k < kOutputs; ++k) reply += twoDigitField(shownInput(k));
    return true;
}

bool Device::readOutputSources(std::string_view body, std::string& reply) {
    if (!body.empty()) return false;
    reply = "OS" + sourceCodes(live_);
    return true;
}

}  // namespace xrvsim
