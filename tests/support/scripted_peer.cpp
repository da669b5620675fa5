/*
 * Plays a scripted TCP conversation against the code under test. A factory sets up the socket and
 * starts a thread, the thread carries out the steps in order, and the test then asks for the
 * outcome through finish() and received(). Both sides meet in one heap-allocated State, which the
 * destructor frees after it has woken and joined the thread.
 */
#include "tests/support/scripted_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>

namespace xrv::testing {

// Lives on the heap so that its address stays the same when the ScriptedPeer that owns it is
// moved. The script is filled in before the thread starts and only read afterwards, so it needs no
// lock.
struct ScriptedPeer::State {
    std::mutex mutex;
    std::string received;
    std::atomic<bool> ok{true};
    std::atomic<bool> done{false};
    std::atomic<int> listenFd{-1};
    std::atomic<int> fd{-1};
    std::vector<Step> script;
    std::condition_variable wake;
    bool stopping = false;  // guarded by mutex
};

namespace {

// Bounds the wait for each single byte, not for a whole line.
constexpr int kReadBoundMs = 5000;

sockaddr_in loopback(std::uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

}  // namespace

ScriptedPeer ScriptedPeer::listening(std::vector<Step> script) {
    ScriptedPeer peer;
    peer.state_ = new State;
    peer.state_->script = std::move(script);
    const int listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
    sockaddr_in a = loopback(0);
    ::bind(listenFd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listenFd, 1);
    socklen_t len = sizeof a;
    ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&a), &len);
    peer.port_ = ntohs(a.sin_port);
    peer.state_->listenFd = listenFd;
    // The thread gets the state, not the peer, because the peer may be moved while the thread
    // runs.
    State* state = peer.state_;
    peer.thread_ = std::thread([state, listenFd] {
        const int fd = ::accept(listenFd, nullptr, nullptr);
        state->fd = fd;
        if (fd < 0) {
            state->ok = false;
            state->done = true;
            return;
        }
        // This runner only borrows the state so that run() can be called. Its pointer is cleared
        // afterwards, since its destructor would otherwise delete the state still in use by the
        // real owner.
        ScriptedPeer runner;
        runner.state_ = state;
        runner.run(fd);
        runner.state_ = nullptr;
    });
    return peer;
}

ScriptedPeer ScriptedPeer::dialling(std::uint16_t port, std::vector<Step> script) {
    ScriptedPeer peer;
    peer.state_ = new State;
    peer.state_->script = std::move(script);
    peer.port_ = port;
    State* state = peer.state_;
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Stored before the thread starts, so the destructor can shut the socket down whatever the
    // script is waiting for.
    state->fd = fd;
    // Connected on the peer's thread: the link under test accepts on the test's thread.
    peer.thread_ = std::thread([state, fd, port] {
        sockaddr_in a = loopback(port);
        ScriptedPeer runner;
        runner.state_ = state;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
            runner.run(fd);
        } else {
            state->ok = false;
        }
        state->done = true;
        runner.state_ = nullptr;
    });
    return peer;
}

void ScriptedPeer::run(int fd) {
    for (const Step& step : state_->script) {
        switch (step.kind) {
            case Step::Kind::Expect: {
                // Read one byte at a time, so that whatever follows the LF stays in the socket for
                // the next Expect. A timeout, an error or the end of the stream ends the script,
                // and the partial line is not added to `received`.
                std::string line;
                while (line.empty() || line.back() != '\n') {
                    pollfd p{fd, POLLIN, 0};
                    char c = 0;
                    if (::poll(&p, 1, kReadBoundMs) <= 0 || ::read(fd, &c, 1) != 1) {
                        state_->ok = false;
                        state_->done = true;
                        return;
                    }
                    line.push_back(c);
                }
                {
                    std::lock_guard lock(state_->mutex);
                    state_->received += line;
                }
                // A wrong line fails the script but does not stop it, so the steps after it still
                // run.
                if (line != step.bytes) state_->ok = false;
                break;
            }
            case Step::Kind::Send:
                if (::send(fd, step.bytes.data(), step.bytes.size(), MSG_NOSIGNAL) < 0) {
                    state_->ok = false;
                }
                break;
            case Step::Kind::Pause: {
                std::unique_lock lock(state_->mutex);
                // True only when the destructor asked to stop; a pause that runs its full time
                // goes on to the next step.
                if (state_->wake.wait_for(lock, std::chrono::milliseconds(step.ms),
                                          [this] { return state_->stopping; })) {
                    state_->done = true;
                    return;
                }
                break;
            }
            case Step::Kind::Close:
                ::shutdown(fd, SHUT_RDWR);
                ::close(fd);
                // Tells the destructor, after its join, that there is nothing left to close here.
                state_->fd = -1;
                state_->done = true;
                return;
        }
    }
    state_->done = true;
}

ScriptedPeer::ScriptedPeer(ScriptedPeer&& other) noexcept
    : state_(other.state_), port_(other.port_), thread_(std::move(other.thread_)) {
    other.state_ = nullptr;
}

bool ScriptedPeer::finish(std::chrono::milliseconds bound) {
    // Running out of time gives false but leaves the script running; the destructor is what ends
    // it.
    const auto until = std::chrono::steady_clock::now() + bound;
    while (!state_->done && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return state_->done && state_->ok;
}

std::string ScriptedPeer::received() const {
    std::lock_guard lock(state_->mutex);
    return state_->received;
}

ScriptedPeer::~ScriptedPeer() {
    // A moved-from peer has handed its state and thread on.
    if (state_ == nullptr) return;
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->wake.notify_all();
    // Shutting down ends a blocking poll, read or accept in the thread. The descriptors are closed
    // only after the join, so their numbers cannot be reused while the thread still works with
    // them.
    if (const int fd = state_->fd; fd >= 0) ::shutdown(fd, SHUT_RDWR);
    if (const int lfd = state_->listenFd; lfd >= 0) ::shutdown(lfd, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    if (const int fd = state_->fd; fd >= 0) ::close(fd);
    if (const int lfd = state_->listenFd; lfd >= 0) ::close(lfd);
    delete state_;
}

}  // namespace xrv::testing
