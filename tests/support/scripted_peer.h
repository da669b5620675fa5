#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace xrv::testing {

// The far end of a TCP connection, on its own thread with blocking sockets, so that it answers
// while the link under test sits in its own blocking answer wait.
class ScriptedPeer {
  public:
    struct Step {
        enum class Kind { Expect, Send, Pause, Close } kind;
        std::string bytes;  // Expect: the line awaited (LF included); Send: what goes out
        int ms = 0;
    };
    static Step expect(std::string line) { return {Step::Kind::Expect, std::move(line)}; }
    static Step send(std::string bytes) { return {Step::Kind::Send, std::move(bytes)}; }
    static Step pause(int ms) { return {Step::Kind::Pause, {}, ms}; }
    static Step close() { return {Step::Kind::Close, {}}; }

    // Listens on 127.0.0.1 (any free port); the script starts with the first connection.
    static ScriptedPeer listening(std::vector<Step> script);
    // Dials 127.0.0.1:port; the script starts once connected.
    static ScriptedPeer dialling(std::uint16_t port, std::vector<Step> script);

    ScriptedPeer(ScriptedPeer&&) noexcept;
    ~ScriptedPeer();

    std::uint16_t port() const { return port_; }
    // Waits for the script to end; true when every expected line came as scripted.
    bool finish(std::chrono::milliseconds bound = std::chrono::seconds(5));
    std::string received() const;

  private:
    ScriptedPeer() = default;
    void run(int fd);

    struct State;
    State* state_ = nullptr;
    std::uint16_t port_ = 0;
    std::thread thread_;
};

}  // namespace xrv::testing
