#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "switcher/device.h"
#include "switcher/fault_plan.h"

namespace xrvsim {

// What one received line leads to on the line.
struct Outcome {
    enum class Kind { Reply, Silent, Hangup };
    Kind kind = Kind::Reply;
    std::string bytes;  // the reply, CR LF (and RS-485 address) included
    bool holdForNext = false;
};

// One switcher on a line: the device with its injected faults and its count of lines.
class Unit {
  public:
    Unit(std::unique_ptr<Device> device, FaultPlan faults, std::optional<int> address = {})
        : device_(std::move(device)), faults_(std::move(faults)), address_(address) {}

    // A complete line (CR LF included), RS-485 address already removed.
    Outcome handleLine(std::string_view line);
    // A run of bytes too long to be any command.
    Outcome handleOverlong();

    Device& device() { return *device_; }
    std::optional<int> address() const { return address_; }
    int linesSeen() const { return lines_; }

  private:
    Outcome answer(const FaultAction& action, std::string reply);

    std::unique_ptr<Device> device_;
    FaultPlan faults_;
    std::optional<int> address_;
    int lines_ = 0;
};

// The units that share one line. Plain: a single unit takes every line. Addressed (RS-485
// multi-drop): a line belongs to the unit whose two-digit address it starts with, and that
// unit's reply carries the address in front; lines for no unit get no answer.
class Bus {
  public:
    explicit Bus(bool addressed) : addressed_(addressed) {}

    Unit& add(std::unique_ptr<Unit> unit);
    bool addressed() const { return addressed_; }
    std::size_t size() const { return units_.size(); }
    Unit& unit(std::size_t k) { return *units_[k]; }

    std::optional<Outcome> handleLine(std::string_view line);
    // `head` is the start of the over-long run (to find the addressed unit).
    std::optional<Outcome> handleOverlong(std::string_view head);

  private:
    Unit* addressedUnit(std::string_view line);

    bool addressed_;
    std::vector<std::unique_ptr<Unit>> units_;
};

}  // namespace xrvsim
