#pragma once

#include <array>
#include <string>

#include "core/models.h"

namespace xrvsim {

inline constexpr int kMaxInputs = xrv::modelRow(xrv::largestModel()).inputs;
inline constexpr int kOutputs = 16;
inline constexpr int kPatterns = 64;  // memory patterns and sequence patterns alike
inline constexpr int kConnectors = 32;
inline constexpr int kAlarmOutputs = 4;
inline constexpr int kAlarmTerminals = 6;
inline constexpr int kTitleCodeDigits = 56;  // 14 JIS X 0208 codes of four hex digits
inline constexpr std::string_view kBlankTitle =
    "21212121212121212121212121212121212121212121212121212121";

// What one output is routed to, as the wire names it: input nn or sequence pattern nn.
struct Source {
    bool sequence = false;
    int number = 1;  // 1-based
    bool operator==(const Source&) const = default;
};

// Every stored setting of one switcher, kept in the switcher's own terms (1-based numbers,
// letters as sent), always at the largest model's size.
struct DeviceState {
    std::array<std::array<int, kMaxInputs>, kPatterns> sequenceTimes{};  // 0 = SKIP
    std::array<std::array<Source, kOutputs>, kPatterns> memoryPatterns{};
    std::array<Source, kOutputs> freeRouting{};  // what "OPFR" brings back; set by "OS"

    std::array<bool, kMaxInputs> inputTitleOn{};
    std::array<bool, kOutputs> outputTitleOn{};
    std::array<char, kMaxInputs> titlePosition{};      // 'T' or 'B'
    std::array<std::string, kMaxInputs> titleCodes{};  // the 56 hex digits as received
    int fineTop = 8;                                   // 1..16
    int fineBottom = 8;

    std::array<bool, kMaxInputs> inputCalendarOn{};
    std::array<bool, kOutputs> outputCalendarOn{};
    int calendarRange = 1;    // 1..8
    char calendarSize = 'N';  // 'N' or 'S'

    char alarmPolarity = 'M';  // 'M' or 'B'
    int alarmDuration = 10;    // 1..99
    bool alarmDisplay = true;
    bool alarmBuzzer = true;
    bool alarmReturn = true;
    std::array<int, kConnectors> alarmInputs{};  // channel 1..64 per connector
    std::array<std::array<bool, kAlarmOutputs>, kMaxInputs> alarmOutputs{};
    std::array<std::array<bool, kAlarmTerminals>, kMaxInputs> alarmTerminals{};

    bool operationLock = false;
    bool menuLock = false;
    std::string password = "730526";

    bool operator==(const DeviceState&) const = default;
};

// The state a switcher leaves the factory with.
DeviceState factoryState();

}  // namespace xrvsim
