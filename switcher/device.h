#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "switcher/calendar.h"
#include "switcher/clock.h"
#include "switcher/device_state.h"

namespace xrvsim {

// A model by its row of the model table.
enum class Model : int {};
inline constexpr Model kFirstModel{0};

inline int inputsOf(Model model) {
    return xrv::modelRow(static_cast<int>(model)).inputs;
}

// The model whose letter `name` is, in either case ("B", "b"); nothing for any other name.
inline std::optional<Model> modelNamed(std::string_view name) {
    if (name.size() != 1) return std::nullopt;
    if (auto m = xrv::modelWithLetter(name[0])) return Model{*m};
    return std::nullopt;
}

// The mnemonic a line starts with, the longest one the switcher knows ("CTAT" wins over "CT",
// "ADT" over "AD"); empty when the line starts with none. Read-back commands are "R" + the
// item's mnemonic ("RCTI", "ROCD").
std::string_view mnemonicOf(std::string_view line);

// One switcher: its stored settings, the live routing of its outputs (with sequences stepping
// on the device clock), the active memory pattern and its calendar. Answers each command line
// with exactly one reply line.
class Device {
  public:
    Device(Model model, const Clock& clock, DeviceState initial = factoryState(),
           int sequenceUnitMs = 1000);

    // `line` is one complete line (CR LF included) without any RS-485 address. The reply ends
    // in CR LF: "GO", the read-back reply, or "E3" for anything unknown or malformed.
    std::string handleLine(std::string_view line);

    Model model() const { return model_; }
    int inputCount() const { return inputs_; }
    const DeviceState& state() const { return state_; }
    const std::array<Source, kOutputs>& liveSources() const { return live_; }
    // The input an output shows at this moment (1-based); 0 when it runs a sequence that has
    // no channel to show.
    int shownInput(int output) const;
    int activePattern() const { return activePattern_; }  // 0 = free routing
    CalendarFields calendar() const { return calendar_.now(clock_.nowMs()); }

  private:
    // A setting command stores its fields and is answered "GO"; a read-back command builds
    // its reply. Either is false for a body that is not exactly what the model takes.
    using Setter = bool (Device::*)(std::string_view body);
    using Reader = bool (Device::*)(std::string_view body, std::string& reply);
    struct Command {
        std::string_view mnemonic;
        Setter set;
        Reader read;
    };
    static const Command kCommands[];
    friend std::string_view mnemonicOf(std::string_view line);

    void route(const std::array<Source, kOutputs>& sources);
    bool readSources(std::string_view text, std::array<Source, kOutputs>& out) const;
    std::string sourceCodes(const std::array<Source, kOutputs>& sources) const;
    bool setCalendarField(std::string_view body, int lo, int hi, int CalendarFields::*field);

    // Setting commands.
    bool outputSwitch(std::string_view body);
    bool memoryPattern(std::string_view body);
    bool sequencePattern(std::string_view body);
    bool title(std::string_view body);
    bool inputTitleDisplay(std::string_view body);
    bool outputTitleDisplay(std::string_view body);
    bool titlePosition(std::string_view body);
    bool fineTop(std::string_view body);
    bool fineBottom(std::string_view body);
    bool year(std::string_view body);
    bool month(std::string_view body);
    bool day(std::string_view body);
    bool hour(std::string_view body);
    bool minute(std::string_view body);
    bool second(std::string_view body);
    bool thirtySecondAdjust(std::string_view body);
    bool calendarRange(std::string_view body);
    bool calendarSize(std::string_view body);
    bool inputCalendarDisplay(std::string_view body);
    bool outputCalendarDisplay(std::string_view body);
    bool alarmPolarity(std::string_view body);
    bool alarmDuration(std::string_view body);
    bool alarmDisplay(std::string_view body);
    bool alarmBuzzer(std::string_view body);
    bool alarmReturn(std::string_view body);
    bool alarmInputs(std::string_view body);
    bool alarmOutputs(std::string_view body);
    bool alarmTerminals(std::string_view body);
    bool operationLock(std::string_view body);
    bool menuLock(std::string_view body);
    bool password(std::string_view body);

    // Read-back commands.
    bool readSequencePattern(std::string_view body, std::string& reply);
    bool readMemoryPattern(std::string_view body, std::string& reply);
    bool readTitle(std::string_view body, std::string& reply);
    bool readInputTitleDisplay(std::string_view body, std::string& reply);
    bool readOutputTitleDisplay(std::string_view body, std::string& reply);
    bool readTitlePosition(std::string_view body, std::string& reply);
    bool readFineTop(std::string_view body, std::string& reply);
    bool readFineBottom(std::string_view body, std::string& reply);
    bool readCalendarRange(std::string_view body, std::string& reply);
    bool readCalendarSize(std::string_view body, std::string& reply);
    bool readInputCalendarDisplay(std::string_view body, std::string& reply);
    bool readOutputCalendarDisplay(std::string_view body, std::string& reply);
    bool readAlarmPolarity(std::string_view body, std::string& reply);
    bool readAlarmDuration(std::string_view body, std::string& reply);
    bool readAlarmDisplay(std::string_view body, std::string& reply);
    bool readAlarmBuzzer(std::string_view body, std::string& reply);
    bool readAlarmReturn(std::string_view body, std::string& reply);
    bool readAlarmInputs(std::string_view body, std::string& reply);
    bool readAlarmOutputs(std::string_view body, std::string& reply);
    bool readAlarmTerminals(std::string_view body, std::string& reply);
    bool readOperationLock(std::string_view body, std::string& reply);
    bool readMenuLock(std::string_view body, std::string& reply);
    bool readPassword(std::string_view body, std::string& reply);
    bool readCrosspoints(std::string_view body, std::string& reply);
    bool readOutputSources(std::string_view body, std::string& reply);

    Model model_;
    int inputs_;
    const Clock& clock_;
    int sequenceUnitMs_;
    DeviceState state_;
    std::array<Source, kOutputs> live_{};
    std::array<std::int64_t, kOutputs> sequenceStartMs_{};
    int activePattern_ = 0;
    Calendar calendar_;
};

}  // namespace xrvsim
