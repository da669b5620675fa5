/*
 * Translates a settings image, which counts from 0, into a DeviceState, which counts from 1. It
 * starts from factoryState and overwrites a field only after its value has passed the checks, so a
 * refused value leaves the factory one in place and adds a warning. The number of inputs of the
 * model decides where input sources end and sequence sources begin, and which alarm channels are
 * allowed.
 */
#include "switcher/state_from_image.h"

#include <algorithm>

#include "switcher/shift_jis.h"

namespace xrvsim {
namespace {

bool inRange(int value, int lo, int hi) {
    return value >= lo && value <= hi;
}

}  // namespace

DeviceState stateFromImage(const xrv::SettingsImage& image, Model model, int titlePositionTop,
                           std::vector<std::string>& warnings) {
    const int inputs = inputsOf(model);
    DeviceState s = factoryState();
    auto warn = [&](std::string what) { warnings.push_back(std::move(what)); };
    // One index covers both kinds of source. With 32 inputs, 0..31 are inputs 1..32 and 32..95 are
    // sequence patterns 1..64; with 64 inputs, index 32 is input 33.
    auto source = [&](int index, Source& out, const std::string& where) {
        if (inRange(index, 0, inputs - 1)) {
            out = {false, index + 1};
        } else if (inRange(index, inputs, inputs + kPatterns - 1)) {
            out = {true, index - inputs + 1};
        } else {
            warn(where + ": source " + std::to_string(index) + " out of range");
        }
    };

    for (int p = 0; p < kPatterns; ++p) {
        const auto& times = image.sequencePatterns[p];
        bool anyShown = false;
        bool allInRange = true;
        for (int k = 0; k < kMaxInputs; ++k) {
            // Only times of inputs the model has count as shown, but the range check covers all
            // 64. On a 32-input model, a pattern whose only non-zero time is at index 40 is
            // therefore refused as all SKIP.
            anyShown = anyShown || (k < inputs && times[k] != 0);
            allInRange = allInRange && inRange(times[k], 0, 99);
        }
        // A pattern is taken as a whole or not at all: one bad time leaves every factory time of
        // that pattern in place.
        if (anyShown && allInRange)
            std::copy(times.begin(), times.end(), s.sequenceTimes[p].begin());
        else
            warn("sequence pattern " + std::to_string(p + 1) +
                 (anyShown ? ": a time outside 0..99" : ": every channel SKIP"));
    }
    // Row 0 of the image holds the free routing, so memory pattern p + 1 is in row p + 1 and is
    // stored at index p.
    for (int k = 0; k < kOutputs; ++k)
        source(image.outputPatterns[0][k], s.freeRouting[k], "free routing");
    for (int p = 0; p < kPatterns; ++p)
        for (int k = 0; k < kOutputs; ++k)
            source(image.outputPatterns[p + 1][k], s.memoryPatterns[p][k],
                   "memory pattern " + std::to_string(p + 1));

    for (int k = 0; k < kMaxInputs; ++k) {
        s.inputTitleOn[k] = image.inputTitleDisplay[k] != 0;
        // Any value other than titlePositionTop becomes 'B', without a warning.
        s.titlePosition[k] = image.inputTitlePosition[k] == titlePositionTop ? 'T' : 'B';
        s.inputCalendarOn[k] = image.inputCalendarDisplay[k] != 0;
        if (auto codes = titleCodesOf(image.titles[k].bytes))
            s.titleCodes[k] = *codes;
        else
            warn("title of input " + std::to_string(k + 1) + " has no JIS X 0208 form");
        for (int j = 0; j < kAlarmOutputs; ++j)
            s.alarmOutputs[k][j] = image.alarmOutputs[k][j] != 0;
        for (int j = 0; j < kAlarmTerminals; ++j)
            s.alarmTerminals[k][j] = image.alarmTerminals[k][j] != 0;
    }
    for (int k = 0; k < kOutputs; ++k) {
        s.outputTitleOn[k] = image.outputTitleDisplay[k] != 0;
        s.outputCalendarOn[k] = image.outputCalendarDisplay[k] != 0;
    }

    // lo and hi bound the image's value, not the stored one: an alarm duration of 0..98 is kept as
    // 1..99.
    auto take = [&](int value, int lo, int hi, int& field, const char* name) {
        if (inRange(value, lo, hi))
            field = value + 1;
        else
            warn(std::string(name) + " out of range");
    };
    take(image.titleFineTop, 0, 15, s.fineTop, "fine position of top titles");
    take(image.titleFineBottom, 0, 15, s.fineBottom, "fine position of bottom titles");
    take(image.calendarRange, 0, 7, s.calendarRange, "calendar display range");
    take(image.alarmDuration, 0, 98, s.alarmDuration, "alarm duration");
    for (int k = 0; k < kConnectors; ++k)
        take(image.alarmInputChannel[k], 0, inputs - 1, s.alarmInputs[k], "alarm input channel");

    s.calendarSize = image.calendarSize == 0 ? 'N' : 'S';
    s.alarmPolarity = image.alarmPolarity == 0 ? 'M' : 'B';
    s.alarmDisplay = image.alarmDisplay != 0;
    s.alarmBuzzer = image.alarmBuzzer != 0;
    s.alarmReturn = image.alarmReturn != 0;
    s.operationLock = image.operationLock != 0;
    s.menuLock = image.menuLock != 0;
    // The length is tested as well as the characters, since an empty string would pass the loop
    // alone.
    bool digits = image.passwordNumber.size() == 6;
    for (char c : image.passwordNumber) digits = digits && c >= '0' && c <= '9';
    if (digits)
        s.password = image.passwordNumber;
    else
        warn("password number is not six digits");
    return s;
}

}  // namespace xrvsim
