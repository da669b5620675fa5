#pragma once

// A FIFO on disk, for tests that a reader refuses it rather than waits for a writer (POSIX).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>

namespace xrv::testing {

class Fifo {
  public:
    explicit Fifo(std::filesystem::path path) : path_(std::move(path)) {
        made_ = ::mkfifo(path_.c_str(), 0666) == 0;
    }
    Fifo(const Fifo&) = delete;
    Fifo& operator=(const Fifo&) = delete;

    bool made() const { return made_; }
    const std::filesystem::path& path() const { return path_; }
    std::string name() const { return path_.string(); }

    // Runs `read` on a thread; true when it ends within `bound` by itself. A reader still
    // waiting after that is given a writer that comes and goes, so it meets the end of the
    // FIFO and the test fails instead of hanging.
    bool endsUnaided(const std::function<void()>& read,
                     std::chrono::milliseconds bound = std::chrono::seconds(5)) const {
        std::packaged_task<void()> task(read);
        std::future<void> done = task.get_future();
        std::thread reader(std::move(task));
        const bool unaided = done.wait_for(bound) == std::future_status::ready;
        while (done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) ::close(fd);
        }
        reader.join();
        return unaided;
    }

  private:
    std::filesystem::path path_;
    bool made_ = false;
};

}  // namespace xrv::testing
