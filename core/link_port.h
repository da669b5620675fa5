#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace xrv {

// The outcome of XRVNET's wait for the answer to one TCP command.
struct AnswerWait {
    enum class Result { Received, TimedOut, PeerGone } result = Result::TimedOut;
    std::string bytes;  // the answer line, LF included, when Received
};

// Whether a complete line that arrived during the wait is the answer to the command waited on.
using AnswerFilter = std::function<bool(std::string_view line)>;

// What the send path needs of the links; the real ones live in links/, tests record.
class LinkPort {
public:
    virtual ~LinkPort() = default;
    // Start a serial write of the framed bytes; never waits, reports nothing.
    virtual void writeSerial(std::string_view framed) = 0;
    // One send on the connected (or destination) socket; false when the send call failed.
    virtual bool sendTcp(std::string_view line) = 0;
    // XRVNET: wait on the same socket until a line that `answers` takes has arrived or the
    // bound is over; every other line is the link's unrequested data. PeerGone: the peer
    // closed; the link has closed the connection as its close event would.
    virtual AnswerWait awaitAnswer(int boundMs, const AnswerFilter& answers) = 0;
    // The serial link (`serial`) or the TCP peer in force as the traffic log names it:
    // "COM1 (/dev/ttyUSB0)", "192.0.2.10:10001", "#3 192.0.2.10:50321".
    virtual std::string peerText(bool serial) const {
        (void)serial;
        return {};
    }
};

}  // namespace xrv
