#include "core/traffic_store.h"

namespace xrv {

void TrafficStore::add(std::string line) {
    bytes_ += line.size();
    lines_.push_back(std::move(line));
    ++end_;
    while (lines_.size() > kLineLimit || (bytes_ > kByteLimit && lines_.size() > 1)) {
        bytes_ -= lines_.front().size();
        lines_.pop_front();
    }
}

void TrafficStore::clear() {
    std::deque<std::string>().swap(lines_);
    bytes_ = 0;
}

}  // namespace xrv
