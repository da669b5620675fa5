// The Windows side of a save's calls into the file system, through the wide-character API.
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "core/atomic_file.h"
#include "core/atomic_file_platform.h"
#include "core/utf8_path.h"

namespace xrv {

namespace save_io {

namespace {

namespace fs = std::filesystem;

std::error_code errorOf(DWORD code) {
    return {static_cast<int>(code), std::system_category()};
}

std::error_code lastError() {
    return errorOf(::GetLastError());
}

HANDLE handleOf(const OpenFile& file) {
    return reinterpret_cast<HANDLE>(file.handle());
}

OpenFile fileOf(HANDLE handle) {
    return OpenFile(reinterpret_cast<std::intptr_t>(handle));
}

std::string utf8Of(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    std::string utf8(static_cast<std::size_t>(::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size,
                                                                    nullptr, 0, nullptr, nullptr)),
                     '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), static_cast<int>(utf8.size()),
                          nullptr, nullptr);
    return utf8;
}

bool isLink(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// The name of the file `file` is, with every link followed: the name to replace.
std::error_code finalPathOf(HANDLE file, std::string& path) {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n =
            ::GetFinalPathNameByHandleW(file, name.data(), static_cast<DWORD>(name.size()), 0);
        if (n == 0) return lastError();
        const bool fits = n < name.size();
        name.resize(n);
        if (fits) break;
    }
    path = utf8Of(name);
    return {};
}

bool isGone(std::uint32_t processId) {
    const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, processId);
    if (process == nullptr) return ::GetLastError() == ERROR_INVALID_PARAMETER;
    const bool exited = ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    ::CloseHandle(process);
    return exited;
}

}  // namespace

std::error_code OpenFile::close() {
    if (!isOpen()) return {};
    const HANDLE handle = reinterpret_cast<HANDLE>(std::exchange(handle_, kNone));
    return ::CloseHandle(handle) ? std::error_code() : lastError();
}

bool openTarget(const std::string& path, Target& target, std::string* error) {
    const std::wstring name = pathFromUtf8(path).wstring();
    target.path = path;
    // Opening follows symbolic links itself.
    const HANDLE file = ::CreateFileW(name.c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const std::error_code err = lastError();
        if (err != std::errc::no_such_file_or_directory) {
            return fail(error, "cannot open " + path + " for writing", err);
        }
        // The name is there but what it leads to is not. Windows keeps the name a link holds in
        // a reparse point, which nothing here reads.
        if (::GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES) {
            if (error) *error = "cannot write " + path + ": a symbolic link to a missing file";
            return false;
        }
        return true;
    }
    target.file = fileOf(file);
    if (::GetFileType(file) != FILE_TYPE_DISK) {
        if (error) *error = "cannot write " + path + ": not a regular file";
        return false;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file, &info)) {
        return fail(error, "cannot open " + path, lastError());
    }
    // Windows opens no read-only file for writing, not even for an administrator; Wine run by
    // root would.
    if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) {
        return fail(error, "cannot open " + path + " for writing", errorOf(ERROR_ACCESS_DENIED));
    }
    target.links = info.nNumberOfLinks;
    if (isLink(name)) {
        if (const std::error_code err = finalPathOf(file, target.path)) {
            return fail(error, "cannot open " + path, err);
        }
    }
    return true;
}

void removeStaleTemporariesBeside(const std::string& target) {
    const fs::path folder = pathFromUtf8(target).parent_path();
    std::error_code err;
    for (fs::directory_iterator entry(folder.empty() ? fs::path(".") : folder, err), end;
         !err && entry != end; entry.increment(err)) {
        const std::uint32_t writer = writerOf(utf8Of(entry->path().filename().wstring()));
        std::error_code statusErr;
        if (writer != 0 && isGone(writer) &&
            entry->symlink_status(statusErr).type() == fs::file_type::regular) {
            ::DeleteFileW(entry->path().c_str());
        }
    }
}

std::uint32_t currentProcessId() {
    return ::GetCurrentProcessId();
}

std::error_code createNew(const std::string& path, OpenFile& file) {
    const HANDLE handle = ::CreateFileW(pathFromUtf8(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return lastError();
    file = fileOf(handle);
    return {};
}

std::error_code writeAll(const OpenFile& file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(
            std::min<std::size_t>(bytes.size(), std::numeric_limits<DWORD>::max()));
        DWORD written = 0;
        if (!::WriteFile(handleOf(file), bytes.data(), chunk, &written, nullptr)) {
            return lastError();
        }
        bytes.remove_prefix(written);
    }
    return {};
}

std::error_code truncate(const OpenFile& file, std::uint64_t size) {
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(size);
    return ::SetFilePointerEx(handleOf(file), end, nullptr, FILE_BEGIN) &&
                   ::SetEndOfFile(handleOf(file))
               ? std::error_code()
               : lastError();
}

std::error_code flush(const OpenFile& file) {
    return ::FlushFileBuffers(handleOf(file)) ? std::error_code() : lastError();
}

// The security descriptor is renameFile's: ReplaceFileW keeps the replaced file's. The attributes
// a user sets are carried over here, where not every ReplaceFileW does it.
bool adoptIdentity(const OpenFile& temp, const OpenFile& target) {
    constexpr DWORD kCarried = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                               FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    FILE_BASIC_INFO original{};
    if (!::GetFileInformationByHandleEx(handleOf(target), FileBasicInfo, &original,
                                        sizeof original)) {
        return false;
    }
    // Zero times are left as they are.
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = original.FileAttributes & kCarried;
    if (basic.FileAttributes == 0) basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    return ::SetFileInformationByHandle(handleOf(temp), FileBasicInfo, &basic, sizeof basic);
}

void removeFile(const std::string& path) {
    ::DeleteFileW(pathFromUtf8(path).c_str());
}

}  // namespace save_io

std::error_code renameFile(const std::string& from, const std::string& to) {
    const std::wstring source = pathFromUtf8(from).wstring();
    const std::wstring target = pathFromUtf8(to).wstring();
    if (::ReplaceFileW(target.c_str(), source.c_str(), nullptr, 0, nullptr, nullptr)) return {};
    // Nothing to replace yet: the new file takes the name.
    if (::GetLastError() == ERROR_FILE_NOT_FOUND &&
        ::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
        return {};
    }
    return save_io::lastError();
}

}  // namespace xrv
