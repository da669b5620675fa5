/*
 * Holds the logic of the output pattern and sequence pattern dialogs: list entries, selections,
 * grid text and the commands to send. Choices are written to the session's work state and image as
 * they are made, and set, recall and the set-all runs build their commands from there. The
 * selections live in the session and outlast the form, so each constructor brings them into range
 * before they are used as indexes. The choose methods ignore a call while the lists are locked or
 * when the index is outside its list, and set and recall do nothing while a run is under way.
 */
#include "catalogue/pattern_forms.h"

#include <algorithm>

#include "catalogue/patterns.h"
#include "core/reply_handler.h"
#include "core/text_mark.h"

namespace xrv {

namespace {

constexpr int kTimes = 100;  // 0 (SKIP) .. 99

// SequencePatternForm keeps a reference to its entry here, so the table must live as long as the
// program. A sameFirstTime of 1 leaves time 0 out of the Same list.
constexpr PerEdition<SequencePatternText> kSequencePatternText{
    .xrvset = {.skipText = "SKIP", .sameFirstTime = 1, .cellPrefix = "ch", .quietRefusal = {}},
    .xrvnet = {.skipText = "00",
               .sameFirstTime = 0,
               .cellPrefix = "ch.",
               .quietRefusal = kAllSkipText},
};

// The upper bound is exclusive: a size of 100 admits 0 to 99. An index of -1, which the getters
// return for a value outside the list, is refused.
bool inList(int index, int size) {
    return index >= 0 && index < size;
}

}  // namespace

// --- Output patterns ---

OutputPatternForm::OutputPatternForm(Session& session)
    : ItemForm(session, kOutputPatternCaption),
      sameSource_(sameOnOpening(session.work.selections.sameSource, 0)),
      run_(session, {.intervalMs = session.edition.outputPatternSetAllMs,
                     .count = [] { return kPatternRows - 1; },
                     .item = [&session](int n) { return SendMemoryPattern(session.image, n); },
                     .itemName = [](int n) { return numberedItem(XRV_MESSAGE("Items", "メモリ・パターン"), twoDigits(n)); }}) {
    clampedChannel(session.work.selections.output, kOutputs);
    // A pattern out of range falls back to Free, not to the nearest stored pattern.
    if (!inList(session.work.currentPattern, kPatternRows)) session.work.currentPattern = 0;
    // The last source index depends on the number of inputs: with 16 inputs and 64 SP entries it
    // is 79.
    sameSource_ = std::clamp(sameSource_, 0, inputs() + kMaxSourceIndexSpan - 1);
}

std::vector<std::string> OutputPatternForm::patternEntries() const {
    std::vector<std::string> entries{"Free"};
    for (const std::string& n : numberEntries(1, kPatternRows - 1, true)) entries.push_back(n);
    return entries;
}

std::vector<std::string> OutputPatternForm::outputEntries() const {
    return numberEntries(1, kOutputs, true);
}

std::vector<std::string> OutputPatternForm::sourceEntries() const {
    std::vector<std::string> entries;
    // Inputs come first and SP entries follow, so with 16 inputs index 15 is IN16 and index 16 is
    // SP01.
    for (int v = 0; v < inputs() + kMaxSourceIndexSpan; ++v)
        entries.push_back(sourceLabel(v, inputs()));
    return entries;
}

int OutputPatternForm::patternIndex() const {
    return session_.work.currentPattern;
}
int OutputPatternForm::outputIndex() const {
    return session_.work.selections.output;
}

int OutputPatternForm::shownSource(int output) const {
    // Only Free shows the live status. chooseSource and chooseSameSource keep outputStatus in step
    // with what they store, whichever pattern is selected.
    const int pattern = session_.work.currentPattern;
    return pattern == 0 ? session_.work.outputStatus[output]
                        : session_.image.outputPatterns[pattern][output];
}

int OutputPatternForm::sourceIndex() const {
    const int source = session_.image.outputPatterns[patternIndex()][outputIndex()];
    // The stored source may be outside the list, for which -1 stands.
    return validSource(source, inputs()) ? source : -1;
}

int OutputPatternForm::sameSourceIndex() const {
    return sameSource_;
}

void OutputPatternForm::choosePattern(int index) {
    if (listsLocked() || !inList(index, kPatternRows)) return;
    session_.work.currentPattern = index;
}

void OutputPatternForm::chooseOutput(int index) {
    if (listsLocked() || !inList(index, kOutputs)) return;
    session_.work.selections.output = index;
}

void OutputPatternForm::chooseSource(int index) {
    if (listsLocked() || !validSource(index, inputs())) return;
    const int output = outputIndex();
    // Both places are written because the grid reads outputStatus for Free, while sourceIndex and
    // the commands built by set read the image.
    session_.work.outputStatus[output] = index;
    store(session_.image.outputPatterns[patternIndex()][output], index);
}

void OutputPatternForm::chooseSameSource(int index) {
    if (listsLocked() || !validSource(index, inputs())) return;
    sameSource_ = index;
    // Stored in the slot that the constructor hands to sameOnOpening when the dialog is next
    // opened.
    rememberSame(session_.work.selections.sameSource, index);
    auto& row = session_.image.outputPatterns[patternIndex()];
    // sameOutputCount() limits the change; outputs at or beyond it keep their sources.
    for (int k = 0; k < sameOutputCount(); ++k) {
        store(row[k], index);
        session_.work.outputStatus[k] = index;
    }
}

std::vector<std::string> OutputPatternForm::gridCells() const {
    std::vector<std::string> cells;
    for (int k = 0; k < kOutputs; ++k) {
        cells.push_back("out" + twoDigits(k + 1) + "=" + sourceLabel(shownSource(k), inputs()));
    }
    return cells;
}

void OutputPatternForm::set() {
    if (runUnderWay()) return;
    // Index 0 is Free, which has no pattern number to store under, so it goes out as direct
    // switching.
    const int pattern = patternIndex();
    send(pattern == 0 ? SendOutputSwitching(session_.image)
                      : SendMemoryPattern(session_.image, pattern));
}

void OutputPatternForm::recall() {
    if (runUnderWay()) return;
    send(SendPatternRecall(patternIndex()));
}

bool OutputPatternForm::setAll() {
    // Steps count from 1 and step n sends row n, so the run covers kPatternRows - 1 rows and
    // leaves out row 0, Free.
    return run_.start();
}

// --- Sequence patterns ---

SequencePatternForm::SequencePatternForm(Session& session)
    : ItemForm(session, kSequencePatternCaption),
      text_(kSequencePatternText.of(session.edition)),
      sameTime_(sameOnOpening(session.work.selections.sameTime, 2)),
      run_(session,
           {.intervalMs = session.edition.sequencePatternSetAllMs,
            .count = [] { return kSequencePatterns; },
            .item = [&session](int n) { return SendSequencePattern(session.image, n - 1); },
            .itemName = [](int n) { return numberedItem(XRV_MESSAGE("Items", "シーケンス・パターン"), twoDigits(n)); },
            .quietRefusal = kSequencePatternText.of(session.edition).quietRefusal}) {
    clampedChannel(session.work.selections.sequencePattern, kSequencePatterns);
    // The number of inputs is not fixed, so a channel selected earlier may lie beyond the present
    // list.
    clampedChannel(session.work.selections.input, inputs());
    // The Same list has 99 entries in XRVSET and 100 in XRVNET, so an index of 99 becomes 98 in
    // XRVSET.
    sameTime_ = std::clamp(sameTime_, 0, static_cast<int>(sameTimeEntries().size()) - 1);
}

std::vector<std::string> SequencePatternForm::patternEntries() const {
    return numberEntries(1, kSequencePatterns, true);
}

std::vector<std::string> SequencePatternForm::channelEntries() const {
    return numberEntries(1, inputs(), true);
}

std::vector<std::string> sequenceTimeEntries(const Edition& edition) {
    std::vector<std::string> entries{std::string(kSequencePatternText.of(edition).skipText)};
    for (const std::string& n : numberEntries(1, kTimes - 1, true)) entries.push_back(n);
    return entries;
}

std::vector<std::string> SequencePatternForm::timeEntries() const {
    return sequenceTimeEntries(session_.edition);
}

std::vector<std::string> SequencePatternForm::sameTimeEntries() const {
    return numberEntries(text_.sameFirstTime, kTimes - 1, true);
}

int SequencePatternForm::patternIndex() const {
    return session_.work.selections.sequencePattern;
}

int SequencePatternForm::channelIndex() const {
    return session_.work.selections.input;
}

int SequencePatternForm::timeIndex() const {
    const int time = session_.image.sequencePatterns[patternIndex()][channelIndex()];
    return inList(time, kTimes) ? time : -1;
}

int SequencePatternForm::sameTimeIndex() const {
    return sameTime_;
}

int SequencePatternForm::sameTimeValue(int index) const {
    // Turns a list index into a time: index 4 is time 5 in XRVSET and time 4 in XRVNET.
    return text_.sameFirstTime + index;
}

void SequencePatternForm::choosePattern(int index) {
    if (listsLocked() || !inList(index, kSequencePatterns)) return;
    session_.work.selections.sequencePattern = index;
}

void SequencePatternForm::chooseChannel(int index) {
    if (listsLocked() || !inList(index, inputs())) return;
    session_.work.selections.input = index;
}

void SequencePatternForm::chooseTime(int index) {
    if (listsLocked() || !inList(index, kTimes)) return;
    store(session_.image.sequencePatterns[patternIndex()][channelIndex()], index);
}

void SequencePatternForm::chooseSameTime(int index) {
    if (listsLocked() || !inList(index, static_cast<int>(sameTimeEntries().size()))) return;
    sameTime_ = index;
    // The index is remembered, not the time, as sameTime_ is an index into the Same list.
    rememberSame(session_.work.selections.sameTime, index);
    auto& times = session_.image.sequencePatterns[patternIndex()];
    // Here the time itself is stored, and only for the first sameInputCount() channels.
    for (int k = 0; k < sameInputCount(); ++k) store(times[k], sameTimeValue(index));
}

std::vector<std::string> SequencePatternForm::gridCells() const {
    const auto& times = session_.image.sequencePatterns[patternIndex()];
    std::vector<std::string> cells;
    for (int k = 0; k < inputs(); ++k) {
        const int time = times[k];
        const std::string shown = !inList(time, kTimes) ? "??"
                                  : time == 0           ? std::string(text_.skipText)
                                                        : twoDigits(time);
        cells.push_back(std::string(text_.cellPrefix) + twoDigits(k + 1) + "=" + shown);
    }
    return cells;
}

void SequencePatternForm::set() {
    if (runUnderWay()) return;
    // Sequence patterns are numbered from 0 here, unlike memory patterns, whose row 0 is Free. The
    // set-all run therefore passes n - 1, and its step 1 sends index 0, listed as 01.
    send(SendSequencePattern(session_.image, patternIndex()));
}

bool SequencePatternForm::setAll() {
    return run_.start();
}

}  // namespace xrv
