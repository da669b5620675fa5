#pragma once

#include <string>
#include <string_view>

#include "switcher/wire.h"

namespace xrvsim {

// Cuts received bytes into lines at every LF. A run of bytes without LF that reaches the
// longest possible line is reported once as over-long (with its first bytes, so an RS-485 unit
// can see its address) and dropped up to and including its LF; the buffer never holds more.
class LineSplitter {
  public:
    template <typename OnLine, typename OnOverlong>
    void feed(std::string_view bytes, OnLine&& onLine, OnOverlong&& onOverlong) {
        for (char c : bytes) {
            if (discarding_) {
                discarding_ = c != '\n';
                continue;
            }
            buffer_.push_back(c);
            if (c == '\n') {
                std::string line;
                line.swap(buffer_);
                onLine(std::string_view(line));
            } else if (buffer_.size() >= kMaxLineBytes) {
                std::string head;
                head.swap(buffer_);
                discarding_ = true;
                onOverlong(std::string_view(head));
            }
        }
    }

    bool partial() const { return !buffer_.empty() || discarding_; }

  private:
    std::string buffer_;
    bool discarding_ = false;
};

}  // namespace xrvsim
