#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/settings_image.h"

namespace xrv::file_layout {

// Names one value of the file for messages: "sequencePatterns pattern 4 channel 6".
// `a` and `b` are the table indices (0-based, -1 where the field has none); messages show them
// as the numbers an operator sees (input 1.., pattern row 0 = "Free").
struct FieldLabel {
    std::string_view field;
    std::string_view unitA = {};
    int a = -1;
    std::string_view unitB = {};
    int b = -1;
    int shownBaseA = 1;
};

// "sequencePatterns pattern 4 channel 6"
std::string describe(const FieldLabel& label);

// The settings file's field order, one call per line, shared by the writer and the reader so
// the two can never disagree. `Image` is SettingsImage or const SettingsImage.
template <typename Image, typename Visitor>
void visitFields(Image& image, Visitor&& v) {
    for (int i = 0; i < kMaxInputs; ++i)
        v.number(image.inputTitleDisplay[i], 0, 1, FieldLabel{"inputTitleDisplay", "input", i});
    for (int i = 0; i < kOutputSlots; ++i)
        v.number(image.outputTitleDisplay[i], 0, 1, FieldLabel{"outputTitleDisplay", "slot", i});
    for (int i = 0; i < kMaxInputs; ++i)
        v.number(image.inputTitlePosition[i], 0, 1, FieldLabel{"inputTitlePosition", "input", i});
    for (int i = 0; i < kMaxInputs; ++i)
        v.number(image.inputCalendarDisplay[i], 0, 1,
                 FieldLabel{"inputCalendarDisplay", "input", i});
    for (int i = 0; i < kOutputSlots; ++i)
        v.number(image.outputCalendarDisplay[i], 0, 1,
                 FieldLabel{"outputCalendarDisplay", "slot", i});
    for (int p = 0; p < kSequencePatterns; ++p)
        for (int c = 0; c < kMaxInputs; ++c)
            v.number(image.sequencePatterns[p][c], 0, 99,
                     FieldLabel{"sequencePatterns", "pattern", p, "channel", c});
    // Source indices up to the largest model's last sequence pattern.
    for (int r = 0; r < kPatternRows; ++r)
        for (int s = 0; s < kOutputSlots; ++s)
            v.number(image.outputPatterns[r][s], 0, kMaxInputs + kMaxSourceIndexSpan - 1,
                     FieldLabel{"outputPatterns", "row", r, "slot", s, 0});
    v.number(image.calendarRange, 0, 7, FieldLabel{"calendarRange"});
    v.number(image.model, 0, kModelCount - 1, FieldLabel{"model"});
    for (int i = 0; i < kMaxInputs; ++i) v.title(image.titles[i], FieldLabel{"titles", "input", i});
    v.number(image.calendarSize, 0, 1, FieldLabel{"calendarSize"});
    v.number(image.titleFineTop, 0, 15, FieldLabel{"titleFineTop"});
    v.number(image.titleFineBottom, 0, 15, FieldLabel{"titleFineBottom"});
    v.number(image.alarmDuration, 0, 98, FieldLabel{"alarmDuration"});
    v.number(image.alarmDisplay, 0, 1, FieldLabel{"alarmDisplay"});
    v.number(image.alarmBuzzer, 0, 1, FieldLabel{"alarmBuzzer"});
    v.number(image.alarmReturn, 0, 1, FieldLabel{"alarmReturn"});
    v.number(image.alarmPolarity, 0, 1, FieldLabel{"alarmPolarity"});
    for (int i = 0; i < kAlarmConnectors; ++i)
        v.number(image.alarmInputChannel[i], 0, kMaxInputs - 1,
                 FieldLabel{"alarmInputChannel", "connector", i});
    for (int c = 0; c < kMaxInputs; ++c)
        for (int k = 0; k < kAlarmOutputs; ++k)
            v.number(image.alarmOutputs[c][k], 0, 1,
                     FieldLabel{"alarmOutputs", "channel", c, "output", k});
    for (int c = 0; c < kMaxInputs; ++c)
        for (int k = 0; k < kAlarmTerminals; ++k)
            v.number(image.alarmTerminals[c][k], 0, 1,
                     FieldLabel{"alarmTerminals", "channel", c, "signal", k});
    v.number(image.operationLock, 0, 1, FieldLabel{"operationLock"});
    v.number(image.menuLock, 0, 1, FieldLabel{"menuLock"});
    v.password(image.passwordNumber, FieldLabel{"passwordNumber"});
}

}  // namespace xrv::file_layout
