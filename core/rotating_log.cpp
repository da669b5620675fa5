/*
 * Appends lines to a log file and, when the next one would pass the limit, shifts the numbered
 * older files up by one and starts the file afresh.
 */
#include "core/rotating_log.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/utf8_path.h"

namespace xrv {

namespace {

std::filesystem::path kept(const std::string& path, int number) {
    return pathFromUtf8(path + "." + std::to_string(number));
}

}  // namespace

bool RotatingLog::open(const std::string& path, std::string& error) {
    path_ = path;
    out_.open(pathFromUtf8(path), std::ios::binary | std::ios::trunc);
    if (!out_.is_open()) {
        error = std::strerror(errno);
        return false;
    }
    size_ = 0;
    return true;
}

void RotatingLog::write(std::string_view line) {
    if (!out_.is_open()) return;
    // The 1 is the line end: with a limit of 10 and 6 bytes written, 3 more fit and 4 rotate. An
    // empty file takes even an oversized line whole.
    if (size_ > 0 && size_ + line.size() + 1 > limit_) rotate();
    if (!out_.is_open()) return;
    out_.write(line.data(), static_cast<std::streamsize>(line.size()));
    out_.put('\n');
    out_.flush();
    size_ += line.size() + 1;
}

void RotatingLog::rotate() {
    out_.close();
    std::error_code ignored;
    std::filesystem::remove(kept(path_, kKept), ignored);
    // Highest number first, so that each rename finds its target already vacated.
    for (int number = kKept - 1; number >= 1; --number) {
        std::filesystem::rename(kept(path_, number), kept(path_, number + 1), ignored);
    }
    std::filesystem::rename(pathFromUtf8(path_), kept(path_, 1), ignored);
    out_.open(pathFromUtf8(path_), std::ios::binary | std::ios::trunc);
    size_ = 0;
}

}  // namespace xrv
