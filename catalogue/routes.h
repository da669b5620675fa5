#pragma once

#include <span>

#include "core/session.h"

namespace xrv {

// The read-back routing table, in its order: a longer mnemonic stands before the shorter one
// it begins with ("ADT" before "AD", the "CT…" items before "CT"). Each row holds the layout of
// a whole reply and the item's name.
std::span<const ReplyRoute> replyRoutes();

// Hands the routing table to the reply handlers of this session.
inline void installReplyRoutes(Session& session) {
    session.routes = replyRoutes();
}

}  // namespace xrv
