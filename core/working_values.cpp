/*
 * Puts a settings image and part of the working values beside it back to defaults. resetToDefaults
 * resets the image through resetImageToDefaults, then the working values it names; those it leaves
 * alone keep their state.
 */
#include "core/working_values.h"

#include "core/edition.h"

namespace xrv {

namespace {

template <typename Table>
void fill(Table& table, std::int32_t value) {
    table.fill(value);
}

template <typename Table>
void identity(Table& table) {
    for (std::size_t k = 0; k < table.size(); ++k) table[k] = static_cast<std::int32_t>(k);
}

// The defaults put alarm connector n on channel n, which every model must have.
static_assert(everyModel([](const ModelRow& m) { return m.inputs >= kAlarmConnectors; }),
              "a model with fewer inputs than alarm connectors needs its own default channels");

}  // namespace

// `defaultPassword` must not refer into `image`, which is overwritten before the password is read.
void resetImageToDefaults(SettingsImage& image, const std::string& defaultPassword) {
    const std::int32_t model = image.model;
    // Replaces every field at once, so only defaults that differ from a fresh image follow; the
    // model has to be put back from the copy above.
    image = SettingsImage{};
    image.model = model;
    fill(image.inputTitleDisplay, 1);
    fill(image.outputTitleDisplay, 1);
    fill(image.inputTitlePosition, 1);
    fill(image.inputCalendarDisplay, 1);
    fill(image.outputCalendarDisplay, 1);
    for (auto& row : image.sequencePatterns) fill(row, 3);
    // Each entry holds its own index, so output 0 takes 0, output 1 takes 1 and so on.
    for (auto& row : image.outputPatterns) identity(row);
    identity(image.alarmInputChannel);
    for (auto& row : image.alarmOutputs) row = {1, 0, 0, 0};
    for (auto& row : image.alarmTerminals) row = {1, 0, 0, 0, 0, 0};
    image.passwordNumber = defaultPassword;
}

void resetToDefaults(SettingsImage& image, WorkingValues& work, const Edition& edition,
                     const std::string& defaultPassword) {
    resetImageToDefaults(image, defaultPassword);
    identity(work.outputStatus);
    work.currentPattern = 0;
    work.slaveAddress = 0;
    work.modified = 0;
    work.filePath.clear();

    DialogSelections& sel = work.selections;
    // A copy, not a reference: `sel` is cleared on the next line, and the selections that outlive
    // the reset are read back from here.
    const DialogSelections kept = sel;
    sel = DialogSelections{};
    sel.alarmConnector = kept.alarmConnector;
    sel.alarmSameChannel = kept.alarmSameChannel;
    if (edition.alarmHasOwnChannel) sel.alarmChannel = kept.alarmChannel;
}

}  // namespace xrv
