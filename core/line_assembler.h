#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace xrv {

// Splits received bytes at every LF and hands each line (LF included) on in order. A line that
// fills `capacity` bytes (terminator included) without a LF is dropped whole, up to and including its LF, so no
// buffer grows without bound and no fragment of it prefixes the next reply.
class LineAssembler {
public:
    explicit LineAssembler(std::size_t capacity) : capacity_(capacity) {}

    template <typename OnLine>
    void feed(std::string_view bytes, OnLine&& onLine) {
        for (char c : bytes) {
            if (discarding_) {
                if (c == '\n') discarding_ = false;
                continue;
            }
            buffer_.push_back(c);
            if (c == '\n') {
                std::string line;
                line.swap(buffer_);
                onLine(std::string_view(line));
            } else if (buffer_.size() + 1 >= capacity_) {  // room for the terminator
                buffer_.clear();
                discarding_ = true;
                ++overflows_;
            }
        }
    }

    // Forget a partial line (a new connection must not inherit an old fragment).
    void clear() {
        buffer_.clear();
        discarding_ = false;
    }

    bool partial() const { return !buffer_.empty() || discarding_; }
    std::size_t buffered() const { return buffer_.size(); }
    std::size_t capacity() const { return capacity_; }
    std::size_t overflows() const { return overflows_; }

private:
    std::size_t capacity_;
    std::string buffer_;
    bool discarding_ = false;
    std::size_t overflows_ = 0;
};

}  // namespace xrv
