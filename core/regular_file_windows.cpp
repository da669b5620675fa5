// The Windows side of reading a file that must be a regular one, through the wide-character API.
#include <windows.h>

#include <algorithm>
#include <limits>
#include <system_error>

#include "core/regular_file.h"
#include "core/utf8_path.h"

namespace xrv {

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

bool failWithLastError(std::string* error) {
    return fail(
        error,
        std::error_code(static_cast<int>(::GetLastError()), std::system_category()).message());
}

// A pipe, a console or a device has a type of its own; a folder is a disk file too.
bool isRegular(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info{};
    return ::GetFileType(file) == FILE_TYPE_DISK && ::GetFileInformationByHandle(file, &info) &&
           (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool readUpTo(HANDLE file, std::size_t maxBytes, std::string& bytes, std::string* error) {
    bytes.assign(maxBytes, '\0');
    std::size_t held = 0;
    while (held < maxBytes) {
        const DWORD chunk = static_cast<DWORD>(
            std::min<std::size_t>(maxBytes - held, std::numeric_limits<DWORD>::max()));
        DWORD n = 0;
        if (!::ReadFile(file, bytes.data() + held, chunk, &n, nullptr)) {
            return failWithLastError(error);
        }
        if (n == 0) break;
        held += n;
    }
    bytes.resize(held);
    return true;
}

}  // namespace

bool isRegularFile(const std::string& path) {
    // Opened for no access at all, which reads nothing from what it names; opening follows
    // symbolic links, and a folder opens only with backup semantics.
    const HANDLE file = ::CreateFileW(pathFromUtf8(path).c_str(), 0, kShareAll, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool regular = isRegular(file);
    ::CloseHandle(file);
    return regular;
}

bool readRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes,
                     std::string* error) {
    // Opening waits for nothing on Windows (a busy pipe fails at once); the handle's type tells
    // a file from a pipe or a device before anything is read.
    const HANDLE file = ::CreateFileW(pathFromUtf8(path).c_str(), GENERIC_READ, kShareAll, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return failWithLastError(error);
    const bool read = isRegular(file) ? readUpTo(file, maxBytes, bytes, error)
                                      : fail(error, "not a regular file");
    ::CloseHandle(file);
    return read;
}

}  // namespace xrv
