#include "switcher/device_state.h"

namespace xrvsim {

// The factory puts alarm connector n on channel n, which every model must have.
static_assert(xrv::everyModel([](const xrv::ModelRow& m) { return m.inputs >= kConnectors; }),
              "a model with fewer inputs than alarm connectors needs its own factory channels");

DeviceState factoryState() {
    DeviceState s;
    for (auto& row : s.sequenceTimes) row.fill(3);
    for (auto& row : s.memoryPatterns)
        for (int k = 0; k < kOutputs; ++k) row[k] = {false, k + 1};
    for (int k = 0; k < kOutputs; ++k) s.freeRouting[k] = {false, k + 1};
    s.inputTitleOn.fill(true);
    s.outputTitleOn.fill(true);
    s.titlePosition.fill('B');
    s.titleCodes.fill(std::string(kBlankTitle));
    s.inputCalendarOn.fill(true);
    s.outputCalendarOn.fill(true);
    for (int k = 0; k < kConnectors; ++k) s.alarmInputs[k] = k + 1;
    for (auto& row : s.alarmOutputs) row = {true, false, false, false};
    for (auto& row : s.alarmTerminals) row = {true, false, false, false, false, false};
    return s;
}

}  // namespace xrvsim
