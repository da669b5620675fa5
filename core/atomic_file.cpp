// Every call into the platform's file system lives in this file.
#include "core/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <utility>

namespace xrv {

namespace {

// Temporary files are named "<target>.xrvsave-<pid>-<n>": the writer's process id tells a later
// save whether the file is still being written.
constexpr std::string_view kTemporaryTag = ".xrvsave-";
constexpr int kMaxLinkHops = 40;

bool fail(std::string* error, const std::string& what, int err) {
    if (error) *error = what + ": " + std::strerror(err);
    return false;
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

// The file a save writes, held open for writing when it exists already.
struct Target {
    std::string path;
    int fd = -1;  // -1: the file is yet to be created
    struct stat status {};

    ~Target() {
        if (fd >= 0) ::close(fd);
    }
    bool exists() const { return fd >= 0; }
};

// Whether the user may write the target is found out by opening it, not by reading its mode:
// only the system knows every rule that applies.
bool openTarget(const std::string& path, Target& target, std::string* error) {
    if (const int err = resolveLinks(path, target.path); err != 0) {
        return fail(error, "cannot open " + path, err);
    }
    // O_NONBLOCK: opening a FIFO must not wait for a reader.
    target.fd = ::open(target.path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (target.fd < 0) {
        return errno == ENOENT || fail(error, "cannot open " + target.path + " for writing", errno);
    }
    if (::fstat(target.fd, &target.status) != 0) {
        return fail(error, "cannot open " + target.path, errno);
    }
    if (!S_ISREG(target.status.st_mode)) {
        if (error) *error = "cannot write " + target.path + ": not a regular file";
        return false;
    }
    return true;
}

// The process id in one of our temporary names, or 0 for any other name.
pid_t writerOf(std::string_view name) {
    const auto tag = name.rfind(kTemporaryTag);
    if (tag == std::string_view::npos) return 0;
    const std::string_view rest = name.substr(tag + kTemporaryTag.size());
    const char* end = rest.data() + rest.size();
    pid_t pid = 0;
    const auto [afterPid, pidErr] = std::from_chars(rest.data(), end, pid);
    if (pidErr != std::errc() || afterPid == end || *afterPid != '-') return 0;
    unsigned counter = 0;
    const auto [afterCounter, counterErr] = std::from_chars(afterPid + 1, end, counter);
    if (counterErr != std::errc() || afterCounter != end) return 0;
    return pid > 0 ? pid : 0;
}

// A save killed between creating its temporary file and renaming it leaves that file behind.
void removeStaleTemporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t writer = writerOf(entry->d_name);
        if (writer == 0 || ::kill(writer, 0) == 0 || errno != ESRCH) continue;
        struct stat status {};
        if (::fstatat(::dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode)) {
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

// A fresh file beside the target; O_EXCL makes a clash retry rather than reuse. -1 and errno
// set on failure.
int createTemporary(const std::string& target, std::string& temp) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = target + std::string(kTemporaryTag) + std::to_string(::getpid()) + "-" +
               std::to_string(counter++);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Flushes and closes `fd` after writing it; `written` false: the writing failed (errno says why).
bool flushAndClose(int fd, bool written, const std::string& name, std::string* error) {
    written = written && ::fsync(fd) == 0;
    const int writeErr = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) return fail(error, "cannot write " + name, written ? errno : writeErr);
    return true;
}

// Overwrites before truncating, so the blocks the old contents hold are reused rather than
// freed and claimed again.
bool writeInPlace(Target& target, std::string_view bytes, std::string* error) {
    const int fd = std::exchange(target.fd, -1);
    const bool written =
        writeAll(fd, bytes) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
    return flushAndClose(fd, written, target.path, error);
}

bool writeAndRename(int fd, const std::string& temp, const std::string& target,
                    std::string_view bytes, std::string* error, const RenameStep& rename) {
    if (!flushAndClose(fd, writeAll(fd, bytes), target, error)) {
        ::unlink(temp.c_str());
        return false;
    }
    if (const int err = rename(temp, target); err != 0) {
        ::unlink(temp.c_str());
        return fail(error, "cannot replace " + target, err);
    }
    // Make the rename itself durable.
    const int dir = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool sameOwner(int fd, const struct stat& original) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && status.st_uid == original.st_uid &&
           status.st_gid == original.st_gid;
}

}  // namespace

int renameFile(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

bool replaceFileContents(const std::string& path, std::string_view bytes, std::string* error,
                         const RenameStep& rename) {
    Target target;
    if (!openTarget(path, target, error)) return false;
    removeStaleTemporaries(folderOf(target.path));

    // A rename would split a file of several hard links, so it is written in place.
    if (target.exists() && target.status.st_nlink != 1) return writeInPlace(target, bytes, error);
    std::string temp;
    const int fd = createTemporary(target.path, temp);
    if (fd < 0) {
        // A folder the user may not write still lets an existing file be written in place.
        if (target.exists() && (errno == EACCES || errno == EPERM)) {
            return writeInPlace(target, bytes, error);
        }
        return fail(error, "cannot create " + target.path, errno);
    }
    if (target.exists()) {
        if (!sameOwner(fd, target.status)) {
            ::close(fd);
            ::unlink(temp.c_str());
            return writeInPlace(target, bytes, error);
        }
        ::fchmod(fd, target.status.st_mode & 07777);
    }
    return writeAndRename(fd, temp, target.path, bytes, error, rename);
}

bool canReplaceFile(const std::string& path, std::string* error) {
    Target target;
    if (!openTarget(path, target, error)) return false;
    if (target.exists()) return true;
    std::string temp;
    const int fd = createTemporary(target.path, temp);
    if (fd < 0) return fail(error, "cannot create " + target.path, errno);
    ::close(fd);
    ::unlink(temp.c_str());
    return true;
}

}  // namespace xrv
