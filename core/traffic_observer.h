#pragma once

#include <string_view>

namespace xrv {

enum class TrafficDirection { Out, In };

// Told of every line the program writes to a switcher or receives from one. The send path and
// the links call it only while one is attached, so nothing is formatted for nobody.
class TrafficObserver {
  public:
    virtual ~TrafficObserver() = default;
    // `peer` names the link or the peer the line went to or came from.
    virtual void onLine(TrafficDirection direction, std::string_view peer,
                        std::string_view line) = 0;
    // Something that befell the link or a peer, such as the destination hanging up.
    virtual void onEvent(std::string_view peer, std::string_view text) = 0;
};

}  // namespace xrv
