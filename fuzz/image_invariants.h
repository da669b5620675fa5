#pragma once

#include <cstring>

#include "core/settings_image.h"
#include "core/working_values.h"

namespace xrv::fuzz {

// Every field within its range; a reply or a file that breaks one is a fault. The check's own
// branches would only add noise to the coverage that guides the fuzzer, and slow every input.
__attribute__((flatten, no_sanitize("coverage"))) inline bool withinRanges(const SettingsImage& i,
                                                                           const WorkingValues& w) {
    auto flags = [](const auto& table) {
        for (int v : table) {
            if (v != 0 && v != 1) return false;
        }
        return true;
    };
    if (!validModel(i.model)) return false;
    const int inputs = inputCount(i);
    if (!flags(i.inputTitleDisplay) || !flags(i.outputTitleDisplay) ||
        !flags(i.inputTitlePosition) || !flags(i.inputCalendarDisplay) ||
        !flags(i.outputCalendarDisplay)) {
        return false;
    }
    for (const auto& row : i.sequencePatterns) {
        for (int t : row) {
            if (t < 0 || t > 99) return false;
        }
    }
    for (const auto& row : i.outputPatterns) {
        for (int k = 0; k < kOutputs; ++k) {
            if (row[k] < 0 || row[k] >= kMaxInputs + kMaxSourceIndexSpan) return false;
        }
    }
    for (const auto& row : i.alarmOutputs) {
        if (!flags(row)) return false;
    }
    for (const auto& row : i.alarmTerminals) {
        if (!flags(row)) return false;
    }
    for (int c : i.alarmInputChannel) {
        if (c < 0 || c >= kMaxInputs) return false;
    }
    for (const auto& t : i.titles) {
        if (t.size() > static_cast<std::size_t>(kMaxTitleBytes)) return false;
    }
    for (int s : w.outputStatus) {
        if (s < 0 || s >= inputs + kMaxSourceIndexSpan) return false;
    }
    return i.calendarRange >= 0 && i.calendarRange <= 7 && i.calendarSize >= 0 &&
           i.calendarSize <= 1 && i.titleFineTop >= 0 && i.titleFineTop <= 15 &&
           i.titleFineBottom >= 0 && i.titleFineBottom <= 15 && i.alarmDuration >= 0 &&
           i.alarmDuration <= 98 &&
           flags(std::array{i.alarmDisplay, i.alarmBuzzer, i.alarmReturn, i.alarmPolarity,
                            i.operationLock, i.menuLock}) &&
           i.passwordNumber.size() <= static_cast<std::size_t>(kPasswordLength) &&
           w.currentPattern >= 0 && w.currentPattern < kPatternRows;
}

// In one comparison: a table of tables is one block of integers (comparing it row by row costs
// a call of the sanitizers' memcmp interceptor per row).
template <typename Table>
bool sameTable(const Table& a, const Table& b) {
    return std::memcmp(a.data(), b.data(), sizeof(Table)) == 0;
}

// What the single items of the send-all run send: every field but the pattern tables and the
// titles.
inline bool sameSingleItems(const SettingsImage& i, const SettingsImage& s) {
    return sameTable(i.inputTitleDisplay, s.inputTitleDisplay) &&
           sameTable(i.outputTitleDisplay, s.outputTitleDisplay) &&
           sameTable(i.inputTitlePosition, s.inputTitlePosition) &&
           sameTable(i.inputCalendarDisplay, s.inputCalendarDisplay) &&
           sameTable(i.outputCalendarDisplay, s.outputCalendarDisplay) &&
           i.calendarRange == s.calendarRange && i.model == s.model &&
           i.calendarSize == s.calendarSize && i.titleFineTop == s.titleFineTop &&
           i.titleFineBottom == s.titleFineBottom && i.alarmDuration == s.alarmDuration &&
           i.alarmDisplay == s.alarmDisplay && i.alarmBuzzer == s.alarmBuzzer &&
           i.alarmReturn == s.alarmReturn && i.alarmPolarity == s.alarmPolarity &&
           sameTable(i.alarmInputChannel, s.alarmInputChannel) &&
           sameTable(i.alarmOutputs, s.alarmOutputs) &&
           sameTable(i.alarmTerminals, s.alarmTerminals) && i.operationLock == s.operationLock &&
           i.menuLock == s.menuLock && i.passwordNumber == s.passwordNumber;
}

// SettingsImage's == with a comparison per table.
inline bool sameImage(const SettingsImage& a, const SettingsImage& b) {
    return sameSingleItems(a, b) && sameTable(a.sequencePatterns, b.sequencePatterns) &&
           sameTable(a.outputPatterns, b.outputPatterns) && a.titles == b.titles;
}

}  // namespace xrv::fuzz
