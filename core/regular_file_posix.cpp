// The POSIX side of reading a file that must be a regular one.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "core/regular_file.h"

namespace xrv {

namespace {

constexpr const char* kNotRegular = "not a regular file";

bool fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

bool failWithErrno(std::string* error) {
    return fail(error, std::error_code(errno, std::system_category()).message());
}

// Reads to the end or to `maxBytes`, whichever comes first.
bool readUpTo(int fd, std::size_t maxBytes, std::string& bytes, std::string* error) {
    bytes.assign(maxBytes, '\0');
    std::size_t held = 0;
    while (held < maxBytes) {
        const ssize_t n = ::read(fd, bytes.data() + held, maxBytes - held);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failWithErrno(error);
        }
        if (n == 0) break;
        held += static_cast<std::size_t>(n);
    }
    bytes.resize(held);
    return true;
}

}  // namespace

bool isRegularFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool readRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes,
                     std::string* error) {
    // Looked at before it is opened, which a device may act on.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return failWithErrno(error);
    if (!S_ISREG(status.st_mode)) return fail(error, kNotRegular);
    // O_NONBLOCK: should the name have been made a FIFO since, opening it waits for no writer;
    // the descriptor's own status then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return failWithErrno(error);
    bool read = false;
    if (::fstat(fd, &status) != 0) {
        failWithErrno(error);
    } else if (!S_ISREG(status.st_mode)) {
        fail(error, kNotRegular);
    } else {
        read = readUpTo(fd, maxBytes, bytes, error);
    }
    ::close(fd);
    return read;
}

}  // namespace xrv
