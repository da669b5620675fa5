// The POSIX side of a save's calls into the file system.
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <limits>

#include "core/atomic_file.h"
#include "core/atomic_file_platform.h"

namespace xrv {

namespace save_io {

namespace {

constexpr int kMaxLinkHops = 40;

std::error_code lastError() {
    return {errno, std::system_category()};
}

int descriptor(const OpenFile& file) {
    return static_cast<int>(file.handle());
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a save of `path` writes: every symbolic link followed, a dangling one to the name it
// holds. 0 or an errno value.
int resolveLinks(const std::string& path, std::string& target) {
    if (path.empty()) return ENOENT;
    target = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat status {};
        if (::lstat(target.c_str(), &status) != 0) return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(status.st_mode)) return 0;
        char link[PATH_MAX];
        const ssize_t n = ::readlink(target.c_str(), link, sizeof link);
        if (n < 0) return errno;
        if (static_cast<std::size_t>(n) == sizeof link) return ENAMETOOLONG;
        const std::string next(link, static_cast<std::size_t>(n));
        target = next.front() == '/' ? next : folderOf(target) + "/" + next;
    }
    return ELOOP;
}

}  // namespace

std::error_code OpenFile::close() {
    if (!isOpen()) return {};
    return ::close(static_cast<int>(std::exchange(handle_, kNone))) == 0 ? std::error_code()
                                                                         : lastError();
}

bool openTarget(const std::string& path, Target& target, std::string* error) {
    if (const int err = resolveLinks(path, target.path); err != 0) {
        return fail(error, "cannot open " + path, {err, std::system_category()});
    }
    // O_NONBLOCK: opening a FIFO must not wait for a reader.
    const int fd = ::open(target.path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENOENT ||
               fail(error, "cannot open " + target.path + " for writing", lastError());
    }
    target.file = OpenFile(fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0) return fail(error, "cannot open " + target.path, lastError());
    if (!S_ISREG(status.st_mode)) {
        if (error) *error = "cannot write " + target.path + ": not a regular file";
        return false;
    }
    target.links = status.st_nlink;
    return true;
}

void removeStaleTemporariesBeside(const std::string& target) {
    DIR* dir = ::opendir(folderOf(target).c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::uint32_t writer = writerOf(entry->d_name);
        if (writer == 0 || writer > static_cast<std::uint32_t>(std::numeric_limits<pid_t>::max()) ||
            ::kill(static_cast<pid_t>(writer), 0) == 0 || errno != ESRCH) {
            continue;
        }
        struct stat status {};
        if (::fstatat(::dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode)) {
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

std::uint32_t currentProcessId() {
    return static_cast<std::uint32_t>(::getpid());
}

std::error_code createNew(const std::string& path, OpenFile& file) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return lastError();
    file = OpenFile(fd);
    return {};
}

std::error_code writeAll(const OpenFile& file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(descriptor(file), bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return lastError();
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

std::error_code truncate(const OpenFile& file, std::uint64_t size) {
    return ::ftruncate(descriptor(file), static_cast<off_t>(size)) == 0 ? std::error_code()
                                                                        : lastError();
}

std::error_code flush(const OpenFile& file) {
    return ::fsync(descriptor(file)) == 0 ? std::error_code() : lastError();
}

bool adoptIdentity(const OpenFile& temp, const OpenFile& target) {
    struct stat original {};
    struct stat status {};
    if (::fstat(descriptor(target), &original) != 0 || ::fstat(descriptor(temp), &status) != 0 ||
        status.st_uid != original.st_uid || status.st_gid != original.st_gid) {
        return false;
    }
    ::fchmod(descriptor(temp), original.st_mode & 07777);
    return true;
}

void removeFile(const std::string& path) {
    ::unlink(path.c_str());
}

}  // namespace save_io

std::error_code renameFile(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return save_io::lastError();
    // Make the rename itself durable.
    const int dir = ::open(save_io::folderOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

}  // namespace xrv
