#pragma once

#include <cstdint>

namespace xrvsim {

// The device's notion of time, in milliseconds from any fixed origin. Injected so that tests
// step sequences and the calendar deterministically.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::int64_t nowMs() const = 0;
};

// A clock that moves only when told to.
class ManualClock : public Clock {
  public:
    std::int64_t nowMs() const override { return now_; }
    void advance(std::int64_t ms) { now_ += ms; }

  private:
    std::int64_t now_ = 0;
};

}  // namespace xrvsim
