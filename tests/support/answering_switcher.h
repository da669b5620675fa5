#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "switcher/device.h"

namespace xrv::testing {

// A switcher with its factory settings that answers a line as the virtual switcher does:
// "GO" to a setting, its own reply to a read request.
class AnsweringSwitcher {
  public:
    explicit AnsweringSwitcher(int model) : device_(xrvsim::Model{model}, clock_) {}
    // `line` as framed, an RS-485 address in front of it or not.
    std::string answer(std::string_view line) {
        if (line.size() > 2 && isDigit(line[0]) && isDigit(line[1])) line.remove_prefix(2);
        return device_.handleLine(line);
    }

  private:
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    xrvsim::ManualClock clock_;
    xrvsim::Device device_;
};

}  // namespace xrv::testing
