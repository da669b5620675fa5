#pragma once

// The calls into the file system a save makes. atomic_file_posix.cpp and atomic_file_windows.cpp
// each implement them; the build takes the one of its platform. Paths are UTF-8.
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace xrv::save_io {

// An open file, closed when it goes.
class OpenFile {
  public:
    OpenFile() = default;
    explicit OpenFile(std::intptr_t handle) : handle_(handle) {}
    OpenFile(OpenFile&& other) noexcept : handle_(std::exchange(other.handle_, kNone)) {}
    OpenFile& operator=(OpenFile&& other) noexcept {
        if (this != &other) {
            close();
            handle_ = std::exchange(other.handle_, kNone);
        }
        return *this;
    }
    ~OpenFile() { close(); }

    bool isOpen() const { return handle_ != kNone; }
    std::intptr_t handle() const { return handle_; }
    // A failure here can be a late write failure.
    std::error_code close();

  private:
    // Neither a file descriptor nor a Windows file handle (INVALID_HANDLE_VALUE).
    static constexpr std::intptr_t kNone = -1;
    std::intptr_t handle_ = kNone;
};

// The file a save writes, held open for writing when it exists already.
struct Target {
    std::string path;  // every symbolic link followed
    OpenFile file;     // closed: the file is yet to be created
    std::uint64_t links = 0;

    bool exists() const { return file.isOpen(); }
};

// Shared by both sides (atomic_file.cpp).
bool fail(std::string* error, const std::string& what, std::error_code err);
// The process id in one of our temporary names, or 0 for any other name.
std::uint32_t writerOf(std::string_view name);

// Refuses (false, `error` set) a target the user may not open for writing or that is no regular
// file. Whether the user may write it is found out by opening it, not by reading its mode: only
// the system knows every rule that applies.
bool openTarget(const std::string& path, Target& target, std::string* error);
// A save killed between creating its temporary file and renaming it leaves that file behind.
void removeStaleTemporariesBeside(const std::string& target);
std::uint32_t currentProcessId();
// Creates `path` for writing; fails when it exists.
std::error_code createNew(const std::string& path, OpenFile& file);
std::error_code writeAll(const OpenFile& file, std::string_view bytes);
std::error_code truncate(const OpenFile& file, std::uint64_t size);
std::error_code flush(const OpenFile& file);
// Gives the new file `temp` what renaming it over `target` would otherwise change; false when
// that cannot be done.
bool adoptIdentity(const OpenFile& temp, const OpenFile& target);
void removeFile(const std::string& path);

}  // namespace xrv::save_io
