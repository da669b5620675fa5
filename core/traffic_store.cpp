/*
 * Appends lines and drops the oldest until both limits hold; the newest line stays even when it
 * alone exceeds kByteLimit.
 */
#include "core/traffic_store.h"

namespace xrv {

void TrafficStore::add(std::string line, std::string shown) {
    bytes_ += line.size() + shown.size();
    lines_.push_back({std::move(line), std::move(shown)});
    ++end_;
    while (lines_.size() > kLineLimit || (bytes_ > kByteLimit && lines_.size() > 1)) {
        bytes_ -= lines_.front().saved.size() + lines_.front().shown.size();
        lines_.pop_front();
    }
}

// end_ is kept, so numbering continues and first() equals end() afterwards.
void TrafficStore::clear() {
    std::deque<Line>().swap(lines_);
    bytes_ = 0;
}

}  // namespace xrv
