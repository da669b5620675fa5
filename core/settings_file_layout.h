#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "core/settings_file.h"
#include "core/settings_image.h"

namespace xrv::file_layout {

// The file's own sizes. They are the format's, not the image's: a larger image still reads and
// writes these lines, and only a new format could hold more.
inline constexpr int kFileInputs = 64;
inline constexpr int kFileOutputSlots = 32;
inline constexpr int kFilePatternRows = 65;
inline constexpr int kFileSequencePatterns = 64;
inline constexpr int kFileAlarmConnectors = 32;
inline constexpr int kFileAlarmOutputs = 4;
inline constexpr int kFileAlarmTerminals = 6;

static_assert(everyModel([](const ModelRow& m) { return m.inputs <= kFileInputs; }),
              "a model with more inputs than the settings file holds needs a new file layout");
static_assert(kMaxInputs >= kFileInputs && kOutputSlots >= kFileOutputSlots &&
                  kPatternRows >= kFilePatternRows && kSequencePatterns >= kFileSequencePatterns &&
                  kAlarmConnectors >= kFileAlarmConnectors && kAlarmOutputs >= kFileAlarmOutputs &&
                  kAlarmTerminals >= kFileAlarmTerminals,
              "the image holds every value the settings file holds");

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

// Counts the file's fields block by block and hands on only the indices of a block that fall
// inside `range`, so a short range costs little wherever in the file it stands.
class BlockWalk {
  public:
    constexpr explicit BlockWalk(FieldRange range) : range_(range) {}

    // `count` fields: each(0) .. each(count - 1).
    template <typename Each>
    constexpr void block(int count, Each&& each) {
        const int from = std::max(range_.first - at_, 0);
        const int to = std::min(range_.end - at_, count);
        for (int n = from; n < to; ++n) each(n);
        at_ += count;
    }
    // A table of `rows` by `columns`, row by row: each(row, column).
    template <typename Each>
    constexpr void grid(int rows, int columns, Each&& each) {
        block(rows * columns, [&](int n) { each(n / columns, n % columns); });
    }
    // A single field.
    template <typename Each>
    constexpr void one(Each&& each) {
        block(1, [&](int) { each(); });
    }

  private:
    FieldRange range_;
    int at_ = 0;
};

// The settings file's field order, one call per line, shared by the writer and the reader so
// the two can never disagree. Each call takes the same field of every image given
// (SettingsImage or const SettingsImage): `v.number(field..., lo, hi, label)`, `v.title(title...,
// label)`, `v.password(text..., label)`. Only the fields of `range` are visited, in file order.
template <typename Visitor, typename... Images>
constexpr void visitFieldsOf(Visitor&& v, FieldRange range, Images&... images) {
    BlockWalk walk(range);
    walk.block(kFileInputs, [&](int i) {
        v.number(images.inputTitleDisplay[i]..., 0, 1, FieldLabel{"inputTitleDisplay", "input", i});
    });
    walk.block(kFileOutputSlots, [&](int i) {
        v.number(images.outputTitleDisplay[i]..., 0, 1,
                 FieldLabel{"outputTitleDisplay", "slot", i});
    });
    walk.block(kFileInputs, [&](int i) {
        v.number(images.inputTitlePosition[i]..., 0, 1,
                 FieldLabel{"inputTitlePosition", "input", i});
    });
    walk.block(kFileInputs, [&](int i) {
        v.number(images.inputCalendarDisplay[i]..., 0, 1,
                 FieldLabel{"inputCalendarDisplay", "input", i});
    });
    walk.block(kFileOutputSlots, [&](int i) {
        v.number(images.outputCalendarDisplay[i]..., 0, 1,
                 FieldLabel{"outputCalendarDisplay", "slot", i});
    });
    walk.grid(kFileSequencePatterns, kFileInputs, [&](int p, int c) {
        v.number(images.sequencePatterns[p][c]..., 0, 99,
                 FieldLabel{"sequencePatterns", "pattern", p, "channel", c});
    });
    // Source indices up to the largest model's last sequence pattern.
    walk.grid(kFilePatternRows, kFileOutputSlots, [&](int r, int s) {
        v.number(images.outputPatterns[r][s]..., 0, kMaxInputs + kMaxSourceIndexSpan - 1,
                 FieldLabel{"outputPatterns", "row", r, "slot", s, 0});
    });
    walk.one([&] { v.number(images.calendarRange..., 0, 7, FieldLabel{"calendarRange"}); });
    walk.one([&] { v.number(images.model..., 0, kModelCount - 1, FieldLabel{"model"}); });
    walk.block(kFileInputs, [&](int i) {
        v.title(images.titles[i]..., FieldLabel{"titles", "input", i});
    });
    walk.one([&] { v.number(images.calendarSize..., 0, 1, FieldLabel{"calendarSize"}); });
    walk.one([&] { v.number(images.titleFineTop..., 0, 15, FieldLabel{"titleFineTop"}); });
    walk.one([&] { v.number(images.titleFineBottom..., 0, 15, FieldLabel{"titleFineBottom"}); });
    walk.one([&] { v.number(images.alarmDuration..., 0, 98, FieldLabel{"alarmDuration"}); });
    walk.one([&] { v.number(images.alarmDisplay..., 0, 1, FieldLabel{"alarmDisplay"}); });
    walk.one([&] { v.number(images.alarmBuzzer..., 0, 1, FieldLabel{"alarmBuzzer"}); });
    walk.one([&] { v.number(images.alarmReturn..., 0, 1, FieldLabel{"alarmReturn"}); });
    walk.one([&] { v.number(images.alarmPolarity..., 0, 1, FieldLabel{"alarmPolarity"}); });
    walk.block(kFileAlarmConnectors, [&](int i) {
        v.number(images.alarmInputChannel[i]..., 0, kMaxInputs - 1,
                 FieldLabel{"alarmInputChannel", "connector", i});
    });
    walk.grid(kFileInputs, kFileAlarmOutputs, [&](int c, int k) {
        v.number(images.alarmOutputs[c][k]..., 0, 1,
                 FieldLabel{"alarmOutputs", "channel", c, "output", k});
    });
    walk.grid(kFileInputs, kFileAlarmTerminals, [&](int c, int k) {
        v.number(images.alarmTerminals[c][k]..., 0, 1,
                 FieldLabel{"alarmTerminals", "channel", c, "signal", k});
    });
    walk.one([&] { v.number(images.operationLock..., 0, 1, FieldLabel{"operationLock"}); });
    walk.one([&] { v.number(images.menuLock..., 0, 1, FieldLabel{"menuLock"}); });
    walk.one([&] { v.password(images.passwordNumber..., FieldLabel{"passwordNumber"}); });
}

// The same walk over one image.
template <typename Image, typename Visitor>
void visitFields(Image& image, Visitor&& v, FieldRange range = {}) {
    visitFieldsOf(v, range, image);
}

}  // namespace xrv::file_layout

namespace xrv::file_layout {

// Counts the lines the walk visits, for the check below: the file's length follows from its own
// sizes alone.
struct LineCount {
    int lines = 0;
    constexpr void number(int, int, const FieldLabel&) { ++lines; }
    constexpr void title(const FieldLabel&) { ++lines; }
    constexpr void password(const FieldLabel&) { ++lines; }
};

constexpr int walkedLines() {
    LineCount count;
    visitFieldsOf(count, FieldRange{0, std::numeric_limits<int>::max()});
    return count.lines;
}

static_assert(walkedLines() == kSettingsFileLines, "the settings file has 7181 lines");

}  // namespace xrv::file_layout
