#pragma once

#include <string_view>

#include "core/session.h"

namespace xrv {

// Serial reply handler: one complete line, LF included, in order of arrival.
void handleReplyLine(Session& session, std::string_view line);

// TCP reply handler: the bytes of one receive. Splits at every LF and handles each line.
void handleTcpChunk(Session& session, std::string_view bytes);

}  // namespace xrv
