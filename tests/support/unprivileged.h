#pragma once

// Root may write any file, so a test of what the file permissions refuse runs its saving part
// as an ordinary user: in a child process that drops root's privileges first.
#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>

namespace xrv::testing {

inline bool runningAsRoot() {
    return ::geteuid() == 0;
}

// Who the permission tests save as: "nobody" under root, else the test's own user.
inline uid_t savingUser() {
    return runningAsRoot() ? 65534 : ::geteuid();
}
inline gid_t savingGroup() {
    return runningAsRoot() ? 65534 : ::getegid();
}

// For a child process about to run as savingUser(). False when the privileges stay.
inline bool dropRootPrivileges() {
    if (!runningAsRoot()) return true;
    return ::setgroups(0, nullptr) == 0 && ::setgid(savingGroup()) == 0 &&
           ::setuid(savingUser()) == 0;
}

// `job`'s answer as savingUser() gives it; nullopt when it could not be run so.
inline std::optional<bool> asSavingUser(const std::function<bool()>& job) {
    if (!runningAsRoot()) return job();
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) ::_exit(!dropRootPrivileges() ? 2 : job() ? 0 : 1);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return std::nullopt;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

}  // namespace xrv::testing
