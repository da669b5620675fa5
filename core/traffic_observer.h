#pragma once

#include <string_view>

#include "core/message.h"

namespace xrv {

enum class TrafficDirection { Out, In };

inline constexpr MessageTemplate kConnectedEvent = XRV_MESSAGE("TrafficLog", "接続");
inline constexpr MessageTemplate kDisconnectedEvent = XRV_MESSAGE("TrafficLog", "切断");

// Told of every line the program writes to a switcher or receives from one, and of the link's
// own events.
class TrafficObserver {
  public:
    virtual ~TrafficObserver() = default;
    // `peer` names the link or the peer the line went to or came from.
    virtual void onLine(TrafficDirection direction, std::string_view peer,
                        std::string_view line) = 0;
    // A connect, a disconnect, a peer's arrival or departure, a peer refused.
    virtual void onEvent(std::string_view peer, const Message& event) = 0;
};

}  // namespace xrv
