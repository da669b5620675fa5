#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace xrv {

// The lines the traffic log keeps, bounded in number and in bytes: the oldest go first. Lines
// are numbered in order of arrival from 0, so that a window can tell which it has not shown yet.
// A line is kept as the log file holds it and, where the window shows it otherwise (in another
// language), as shown too.
class TrafficStore {
  public:
    static constexpr std::size_t kLineLimit = 20000;
    static constexpr std::size_t kByteLimit = 4 * 1024 * 1024;

    // `shown` empty: shown as it stands.
    void add(std::string line, std::string shown = {});
    // Empties the store and gives its memory back.
    void clear();

    std::size_t size() const { return lines_.size(); }
    std::size_t bytes() const { return bytes_; }
    // The number of the oldest line held and one past the newest: equal when empty.
    std::uint64_t first() const { return end_ - lines_.size(); }
    std::uint64_t end() const { return end_; }
    // The line numbered `number`, first() <= number < end().
    const std::string& at(std::uint64_t number) const { return line(number).saved; }
    const std::string& shownAt(std::uint64_t number) const {
        const Line& held = line(number);
        return held.shown.empty() ? held.saved : held.shown;
    }

  private:
    struct Line {
        std::string saved, shown;
    };
    const Line& line(std::uint64_t number) const {
        return lines_[static_cast<std::size_t>(number - first())];
    }

    std::deque<Line> lines_;
    std::size_t bytes_ = 0;
    std::uint64_t end_ = 0;
};

}  // namespace xrv
