#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

namespace xrv {

// A log file that never grows past its size: once a line would take it beyond, FILE becomes
// FILE.1 (FILE.1 becomes FILE.2 and so on; four are kept) and a new FILE is begun.
class RotatingLog {
  public:
    static constexpr std::uintmax_t kRotateBytes = 16 * 1024 * 1024;
    static constexpr int kKept = 4;

    explicit RotatingLog(std::uintmax_t rotateBytes = kRotateBytes) : limit_(rotateBytes) {}

    // Begins `path` (UTF-8) empty; false with `error` set when it cannot be written.
    bool open(const std::string& path, std::string& error);
    bool isOpen() const { return out_.is_open(); }
    // Writes `line` and a line end, at once.
    void write(std::string_view line);

  private:
    void rotate();

    std::uintmax_t limit_;
    std::string path_;
    std::ofstream out_;
    std::uintmax_t size_ = 0;
};

}  // namespace xrv
