/*
 * Turns one command line into one reply: handleLine strips the line end, finds the command by its
 * longest matching mnemonic and passes the rest of the line to that command's setter or reader.
 * The setters check the whole body before they store anything, so a refused line leaves the device
 * as it was. Settings live in state_, while live_ holds what the outputs are routed to now and
 * changes only through route, which also restarts the sequences. Sequence steps and the calendar
 * are worked out from the injected clock when asked for; no timer runs.
 */
#include "switcher/device.h"

#include "switcher/wire.h"

namespace xrvsim {
namespace {

// Reads `count` letters, each `on` or `off`, into flags; false when the body is not exactly
// that.
template <std::size_t N>
bool readFlags(std::string_view body, int count, char on, char off, std::array<bool, N>& flags) {
    if (body.size() != static_cast<std::size_t>(count)) return false;
    // The whole body is checked before the first write, so a bad letter leaves `flags` untouched.
    // Entries from `count` on keep their old values.
    for (char c : body)
        if (c != on && c != off) return false;
    for (int k = 0; k < count; ++k) flags[k] = body[k] == on;
    return true;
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

// Takes a body of exactly one letter found in `allowed`; otherwise `value` keeps what it held, so
// callers can pass the stored setting directly.
bool readOneOf(std::string_view body, std::string_view allowed, char& value) {
    if (body.size() != 1 || allowed.find(body[0]) == std::string_view::npos) return false;
    value = body[0];
    return true;
}

// Reads the digits in pairs, which needs kTitleCodeDigits to be even. "2421" gives 0x24 and 0x21
// and both pass, while a pair "20" fails because 0x20 lies just below the range. The digit check
// comes first because nibble only tells digits from letters and would turn other characters into
// nonsense values.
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

// Each entry fills exactly one of `set` and `read`, and handleLine calls `read` whenever `set` is
// null. The order of entries is free, since the longest match wins. The table has to be defined
// above its users: the header declares it without a size, and looping over it needs one.
const Device::Command Device::kCommands[] = {
    {"OS", &Device::outputSwitch, nullptr},
    {"OP", &Device::memoryPattern, nullptr},
    {"SP", &Device::sequencePattern, nullptr},
    {"CT", &Device::title, nullptr},
    {"CTI", &Device::inputTitleDisplay, nullptr},
    {"CTO", &Device::outputTitleDisplay, nullptr},
    {"CTPI", &Device::titlePosition, nullptr},
    {"CTAT", &Device::fineTop, nullptr},
    {"CTAB", &Device::fineBottom, nullptr},
    {"DSY", &Device::year, nullptr},
    {"DSM", &Device::month, nullptr},
    {"DSD", &Device::day, nullptr},
    {"TSH", &Device::hour, nullptr},
    {"TSM", &Device::minute, nullptr},
    {"TSS", &Device::second, nullptr},
    {"TSA", &Device::thirtySecondAdjust, nullptr},
    {"TSDR", &Device::calendarRange, nullptr},
    {"TSDS", &Device::calendarSize, nullptr},
    {"TSI", &Device::inputCalendarDisplay, nullptr},
    {"TSO", &Device::outputCalendarDisplay, nullptr},
    {"AIP", &Device::alarmPolarity, nullptr},
    {"ADT", &Device::alarmDuration, nullptr},
    {"AD", &Device::alarmDisplay, nullptr},
    {"ABO", &Device::alarmBuzzer, nullptr},
    {"AR", &Device::alarmReturn, nullptr},
    {"AIN", &Device::alarmInputs, nullptr},
    {"AOM", &Device::alarmOutputs, nullptr},
    {"AOS", &Device::alarmTerminals, nullptr},
    {"PO", &Device::operationLock, nullptr},
    {"PM", &Device::menuLock, nullptr},
    {"PN", &Device::password, nullptr},
    {"RSP", nullptr, &Device::readSequencePattern},
    {"ROP", nullptr, &Device::readMemoryPattern},
    {"RCT", nullptr, &Device::readTitle},
    {"RCTI", nullptr, &Device::readInputTitleDisplay},
    {"RCTO", nullptr, &Device::readOutputTitleDisplay},
    {"RCTPI", nullptr, &Device::readTitlePosition},
    {"RCTAT", nullptr, &Device::readFineTop},
    {"RCTAB", nullptr, &Device::readFineBottom},
    {"RTSDR", nullptr, &Device::readCalendarRange},
    {"RTSDS", nullptr, &Device::readCalendarSize},
    {"RTSI", nullptr, &Device::readInputCalendarDisplay},
    {"RTSO", nullptr, &Device::readOutputCalendarDisplay},
    {"RAIP", nullptr, &Device::readAlarmPolarity},
    {"RADT", nullptr, &Device::readAlarmDuration},
    {"RAD", nullptr, &Device::readAlarmDisplay},
    {"RABO", nullptr, &Device::readAlarmBuzzer},
    {"RAR", nullptr, &Device::readAlarmReturn},
    {"RAIN", nullptr, &Device::readAlarmInputs},
    {"RAOM", nullptr, &Device::readAlarmOutputs},
    {"RAOS", nullptr, &Device::readAlarmTerminals},
    {"RPO", nullptr, &Device::readOperationLock},
    {"RPM", nullptr, &Device::readMenuLock},
    {"RPN", nullptr, &Device::readPassword},
    {"ROCD", nullptr, &Device::readCrosspoints},
    {"ROS", nullptr, &Device::readOutputSources},
};

namespace {

// Scans the whole table rather than stopping at the first hit: "RCTPI" starts with both "RCT" and
// "RCTPI", and the longer one must win or "PI" would be taken for a body. Returns null when
// nothing matches. As a template it can work on the private Command type without naming it.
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

// The returned view points into the static table, not into `line`, so it stays valid after the
// line is gone.
std::string_view mnemonicOf(std::string_view line) {
    const auto* command = longestMatch(Device::kCommands, line);
    return command ? command->mnemonic : std::string_view{};
}

// The clock is held by reference and must outlive the device. The sequence unit is a divisor in
// shownInput, hence the minimum of 1. The outputs start on the stored free routing, which agrees
// with activePattern_ being 0.
Device::Device(Model model, const Clock& clock, DeviceState initial, int sequenceUnitMs)
    : model_(model),
      inputs_(inputsOf(model)),
      clock_(clock),
      sequenceUnitMs_(sequenceUnitMs > 0 ? sequenceUnitMs : 1),
      state_(std::move(initial)) {
    route(state_.freeRouting);
}

// The reply starts as the refusal and is replaced only when a handler returns true, so a missing
// line end, an unknown mnemonic and a bad body all get the same answer. For "OPFR" plus CR LF, the
// mnemonic is "OP", memoryPattern gets "FR" and the reply is "GO" plus CR LF.
std::string Device::handleLine(std::string_view line) {
    std::string reply = "E3";
    if (line.ends_with(kLineEnd)) {
        line.remove_suffix(kLineEnd.size());
        if (const auto* command = longestMatch(kCommands, line)) {
            const std::string_view body = line.substr(command->mnemonic.size());
            std::string answer;
            if (command->set ? (this->*(command->set))(body)
                             : (this->*(command->read))(body, answer))
                reply = command->set ? "GO" : std::move(answer);
        }
    }
    return reply + std::string(kLineEnd);
}

// Restarts the sequence time of all outputs, even those whose source stays the same, so recalling
// the active pattern again sends its sequences back to their first channel.
void Device::route(const std::array<Source, kOutputs>& sources) {
    live_ = sources;
    sequenceStartMs_.fill(clock_.nowMs());
}

// Finds the channel by walking through one cycle of the pattern's times. With times 2, 0, 3 and
// then zeros, a unit of 1000 ms and 7500 ms elapsed, the cycle is 5 and `into` is 7 % 5 = 2; input
// 1 uses up those 2, input 2 has no time and is skipped, and input 3 is shown.
int Device::shownInput(int output) const {
    const Source& source = live_[output];
    if (!source.sequence) return source.number;
    const auto& times = state_.sequenceTimes[source.number - 1];
    std::int64_t cycle = 0;
    for (int k = 0; k < inputs_; ++k) cycle += times[k];
    // sequencePattern refuses a pattern of zeros only, but the initial state may hold one; without
    // this return the modulo below would divide by zero.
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

// Expects exactly three characters per output, a kind letter and a two-digit number, as in "I03"
// for input 3 or "S02" for sequence pattern 2. The upper limit depends on the letter: the model's
// inputs or the number of patterns. `out` may be partly filled on failure, so callers pass a local
// array and copy it only on success.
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

// The inverse of readSources, so a routing that is read back has the layout the setting commands
// take.
std::string Device::sourceCodes(const std::array<Source, kOutputs>& sources) const {
    std::string out;
    for (const Source& s : sources) out += (s.sequence ? "S" : "I") + twoDigitField(s.number);
    return out;
}

// --- Setting commands -------------------------------------------------------------------------

bool Device::outputSwitch(std::string_view body) {
    std::array<Source, kOutputs> sources;
    if (!readSources(body, sources)) return false;
    // A direct switch is also kept as the free routing, so "OPFR" can bring it back after a memory
    // pattern has been recalled.
    state_.freeRouting = sources;
    route(sources);
    activePattern_ = 0;
    return true;
}

// Handles three bodies: "FR", a pattern number alone to recall it, and a number followed by source
// codes to store it. A recall changes the live routing but not the stored free routing, which is
// why "FR" can return to it.
bool Device::memoryPattern(std::string_view body) {
    if (body == "FR") {  // recall the free routing
        route(state_.freeRouting);
        activePattern_ = 0;
        return true;
    }
    const auto number = readTwoDigits(body, 0, 1, kPatterns);
    if (!number) return false;
    // Any length other than 2 goes to the store branch, where the exact length check in
    // readSources turns away incomplete or overlong bodies.
    if (body.size() == 2) {  // recall
        route(state_.memoryPatterns[*number - 1]);
        activePattern_ = *number;
    } else {  // store; the live routing stays as it is
        std::array<Source, kOutputs> sources;
        if (!readSources(body.substr(2), sources)) return false;
        // Storing over the active pattern changes neither the outputs nor activePattern_; the new
        // sources show only after the next recall.
        state_.memoryPatterns[*number - 1] = sources;
    }
    return true;
}

// The body is the pattern number and then a two-digit time for each input of the model, where 00
// leaves that input out of the sequence.
bool Device::sequencePattern(std::string_view body) {
    if (body.size() != static_cast<std::size_t>(2 + 2 * inputs_)) return false;
    const auto number = readTwoDigits(body, 0, 1, kPatterns);
    if (!number) return false;
    // Works on a copy, so a bad time halfway through leaves the stored pattern whole.
    std::array<int, kMaxInputs> times = state_.sequenceTimes[*number - 1];
    bool anyShown = false;
    for (int k = 0; k < inputs_; ++k) {
        const auto time = readTwoDigits(body, 2 + 2 * k, 0, 99);
        if (!time) return false;
        times[k] = *time;
        anyShown = anyShown || *time != 0;
    }
    if (!anyShown) return false;  // a sequence needs at least one channel
    // shownInput reads the times from state_ on each call, so the change acts at once on running
    // outputs; with their old start times they would land somewhere inside the new cycle.
    state_.sequenceTimes[*number - 1] = times;
    // Outputs running this pattern start it afresh.
    for (int k = 0; k < kOutputs; ++k)
        if (live_[k].sequence && live_[k].number == *number) sequenceStartMs_[k] = clock_.nowMs();
    return true;
}

bool Device::title(std::string_view body) {
    const auto input = readTwoDigits(body, 0, 1, inputs_);
    // The number is tested first because substr(2) throws on a body shorter than two characters.
    if (!input || !validTitleCodes(body.substr(2))) return false;
    state_.titleCodes[*input - 1] = std::string(body.substr(2));
    return true;
}

bool Device::inputTitleDisplay(std::string_view body) {
    return readFlags(body, inputs_, 'N', 'F', state_.inputTitleOn);
}

bool Device::outputTitleDisplay(std::string_view body) {
    return readFlags(body, kOutputs, 'N', 'F', state_.outputTitleOn);
}

// Stores the letters themselves, after checking all of them, so that readTitlePosition can copy
// them out unchanged.
bool Device::titlePosition(std::string_view body) {
    if (body.size() != static_cast<std::size_t>(inputs_)) return false;
    for (char c : body)
        if (c != 'T' && c != 'B') return false;
    for (int k = 0; k < inputs_; ++k) state_.titlePosition[k] = body[k];
    return true;
}

bool Device::fineTop(std::string_view body) {
    // readTwoDigits also accepts longer bodies, as memoryPattern relies on, so the exact length
    // has to be tested here.
    const auto step = body.size() == 2 ? readTwoDigits(body, 0, 1, 16) : std::nullopt;
    if (!step) return false;
    state_.fineTop = *step;
    return true;
}

bool Device::fineBottom(std::string_view body) {
    const auto step = body.size() == 2 ? readTwoDigits(body, 0, 1, 16) : std::nullopt;
    if (!step) return false;
    state_.fineBottom = *step;
    return true;
}

// Takes the running date and time, replaces one field and restarts the calendar from the result.
// The order of commands can matter: with 31 January showing, month 04 makes 31 April, which reads
// as 1 May, so a day sent afterwards lands in May.
bool Device::setCalendarField(std::string_view body, int lo, int hi, int CalendarFields::*field) {
    const auto value = body.size() == 2 ? readTwoDigits(body, 0, lo, hi) : std::nullopt;
    if (!value) return false;
    CalendarFields fields = calendar_.now(clock_.nowMs());
    // Only the year arrives shortened: "24" is stored as 2024, the other fields as sent.
    fields.*field = field == &CalendarFields::year ? 2000 + *value : *value;
    calendar_.set(clock_.nowMs(), fields);
    return true;
}

bool Device::year(std::string_view body) {
    return setCalendarField(body, 0, 99, &CalendarFields::year);
}

bool Device::month(std::string_view body) {
    return setCalendarField(body, 1, 12, &CalendarFields::month);
}

// Accepts 31 whatever the month; the calendar's conversion rolls a surplus day over into the next
// month.
bool Device::day(std::string_view body) {
    return setCalendarField(body, 1, 31, &CalendarFields::day);
}

bool Device::hour(std::string_view body) {
    return setCalendarField(body, 0, 23, &CalendarFields::hour);
}

bool Device::minute(std::string_view body) {
    return setCalendarField(body, 0, 59, &CalendarFields::minute);
}

bool Device::second(std::string_view body) {
    return setCalendarField(body, 0, 59, &CalendarFields::second);
}

bool Device::thirtySecondAdjust(std::string_view body) {
    if (!body.empty()) return false;
    calendar_.adjustThirtySeconds(clock_.nowMs());
    return true;
}

bool Device::calendarRange(std::string_view body) {
    if (body.size() != 1 || body[0] < '1' || body[0] > '8') return false;
    // Kept as a number from 1 to 8, which readCalendarRange turns back into one digit.
    state_.calendarRange = body[0] - '0';
    return true;
}

bool Device::calendarSize(std::string_view body) {
    return readOneOf(body, "NS", state_.calendarSize);
}

bool Device::inputCalendarDisplay(std::string_view body) {
    return readFlags(body, inputs_, 'N', 'F', state_.inputCalendarOn);
}

bool Device::outputCalendarDisplay(std::string_view body) {
    return readFlags(body, kOutputs, 'N', 'F', state_.outputCalendarOn);
}

bool Device::alarmPolarity(std::string_view body) {
    return readOneOf(body, "MB", state_.alarmPolarity);
}

bool Device::alarmDuration(std::string_view body) {
    const auto value = body.size() == 2 ? readTwoDigits(body, 0, 1, 99) : std::nullopt;
    if (!value) return false;
    state_.alarmDuration = *value;
    return true;
}

bool Device::alarmDisplay(std::string_view body) {
    return readSwitch(body, state_.alarmDisplay);
}

// The mnemonic itself ends in O, so switching off reads "ABOOF": "ABO" with the body "OF".
bool Device::alarmBuzzer(std::string_view body) {
    return readSwitch(body, state_.alarmBuzzer);
}

bool Device::alarmReturn(std::string_view body) {
    return readSwitch(body, state_.alarmReturn);
}

// One two-digit input number per connector. Duplicates are accepted, so several connectors may
// name the same input.
bool Device::alarmInputs(std::string_view body) {
    if (body.size() != 2 * kConnectors) return false;
    std::array<int, kConnectors> channels{};
    for (int k = 0; k < kConnectors; ++k) {
        const auto channel = readTwoDigits(body, 2 * k, 1, inputs_);
        if (!channel) return false;
        channels[k] = *channel;
    }
    state_.alarmInputs = channels;
    return true;
}

// The body holds one group of kAlarmOutputs letters per input, in input order. readFlags writes
// group after group into a copy, which replaces the stored table only once the last group has
// passed; rows beyond the model's inputs keep their values.
bool Device::alarmOutputs(std::string_view body) {
    if (body.size() != static_cast<std::size_t>(kAlarmOutputs * inputs_)) return false;
    auto table = state_.alarmOutputs;
    for (int c = 0; c < inputs_; ++c)
        if (!readFlags(body.substr(kAlarmOutputs * c, kAlarmOutputs), kAlarmOutputs, 'N', 'F',
                       table[c]))
            return false;
    state_.alarmOutputs = table;
    return true;
}

// Same layout and same all-or-nothing copy as alarmOutputs, with kAlarmTerminals letters per
// input.
bool Device::alarmTerminals(std::string_view body) {
    if (body.size() != static_cast<std::size_t>(kAlarmTerminals * inputs_)) return false;
    auto table = state_.alarmTerminals;
    for (int c = 0; c < inputs_; ++c)
        if (!readFlags(body.substr(kAlarmTerminals * c, kAlarmTerminals), kAlarmTerminals, 'N', 'F',
                       table[c]))
            return false;
    state_.alarmTerminals = table;
    return true;
}

// Stores the setting for read-back; handleLine does not consult it, so commands are still carried
// out while it is on.
bool Device::operationLock(std::string_view body) {
    return readSwitch(body, state_.operationLock);
}

bool Device::menuLock(std::string_view body) {
    return readSwitch(body, state_.menuLock);
}

// Exactly six decimal digits, kept as text so that leading zeros survive the read-back.
bool Device::password(std::string_view body) {
    if (body.size() != 6) return false;
    for (char c : body)
        if (!isDecimalDigit(c)) return false;
    state_.password = std::string(body);
    return true;
}

}  // namespace xrvsim
