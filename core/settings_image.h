#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/models.h"

namespace xrv {

// The image's tables hold the largest model's inputs.
inline constexpr int kMaxInputs = modelRow(largestModel()).inputs;
inline constexpr int kOutputSlots = 32;
inline constexpr int kOutputs = 16;
inline constexpr int kPatternRows = 65;  // row 0 is "Free", rows 1..64 memory patterns
inline constexpr int kSequencePatterns = 64;
inline constexpr int kAlarmConnectors = 32;
inline constexpr int kAlarmOutputs = 4;
inline constexpr int kAlarmTerminals = 6;
inline constexpr int kMaxTitleBytes = 28;
inline constexpr int kPasswordLength = 6;
inline constexpr int kMaxSourceIndexSpan = 64;  // sequence patterns after the inputs

// Shift_JIS (code page 932) bytes, kept apart from UTF-8 text by type.
struct SjisString {
    std::string bytes;
    bool empty() const { return bytes.empty(); }
    std::size_t size() const { return bytes.size(); }
    bool operator==(const SjisString&) const = default;
};

// Every setting of one switcher, always at the largest model's size; the field order is the
// settings file's order, though the file's sizes are its own (settings_file_layout.h).
struct SettingsImage {
    std::array<std::int32_t, kMaxInputs> inputTitleDisplay{};
    std::array<std::int32_t, kOutputSlots> outputTitleDisplay{};
    std::array<std::int32_t, kMaxInputs> inputTitlePosition{};
    std::array<std::int32_t, kMaxInputs> inputCalendarDisplay{};
    std::array<std::int32_t, kOutputSlots> outputCalendarDisplay{};
    std::array<std::array<std::int32_t, kMaxInputs>, kSequencePatterns> sequencePatterns{};
    std::array<std::array<std::int32_t, kOutputSlots>, kPatternRows> outputPatterns{};
    std::int32_t calendarRange = 0;
    std::int32_t model = 0;
    std::array<SjisString, kMaxInputs> titles{};
    std::int32_t calendarSize = 0;
    std::int32_t titleFineTop = 7;
    std::int32_t titleFineBottom = 7;
    std::int32_t alarmDuration = 9;
    std::int32_t alarmDisplay = 1;
    std::int32_t alarmBuzzer = 1;
    std::int32_t alarmReturn = 1;
    std::int32_t alarmPolarity = 0;
    std::array<std::int32_t, kAlarmConnectors> alarmInputChannel{};
    std::array<std::array<std::int32_t, kAlarmOutputs>, kMaxInputs> alarmOutputs{};
    std::array<std::array<std::int32_t, kAlarmTerminals>, kMaxInputs> alarmTerminals{};
    std::int32_t operationLock = 0;
    std::int32_t menuLock = 0;
    std::string passwordNumber;  // six characters, meant to be digits

    bool operator==(const SettingsImage&) const = default;
};

inline int inputCountOf(int model) {
    return modelRow(model).inputs;
}
inline int inputCount(const SettingsImage& image) { return inputCountOf(image.model); }

// Source index: 0..inputCount-1 an input, inputCount..inputCount+63 a sequence pattern.
inline bool isInputSource(int source, int inputs) { return source >= 0 && source < inputs; }
inline bool isSequenceSource(int source, int inputs) {
    return source >= inputs && source < inputs + kMaxSourceIndexSpan;
}
inline bool validSource(int source, int inputs) {
    return source >= 0 && source < inputs + kMaxSourceIndexSpan;
}
// The 1-based number shown after "IN" or "SP" (caller checks validSource first).
inline int sourceNumber(int source, int inputs) {
    return isInputSource(source, inputs) ? source + 1 : source - inputs + 1;
}

// "IN01".."IN64" or "SP01".."SP64"; "????" for an index outside the model's range.
std::string sourceLabel(int source, int inputs);

// Two decimal digits with a leading zero; the caller keeps value within 0..99.
std::string twoDigits(int value);

}  // namespace xrv
