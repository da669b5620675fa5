#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/session.h"
#include "core/text_mark.h"

namespace xrv {

// Serial reply handler: one complete line, LF included, in order of arrival.
void handleReplyLine(Session& session, std::string_view line);

// TCP reply handler: the bytes of one receive. Splits at every LF and handles each line.
void handleTcpChunk(Session& session, std::string_view bytes);

// A read-back reply that is not whole is refused with this box, the item on a second line.
inline constexpr std::string_view kDamagedReplyText =
    XRV_TEXT("Messages", "受信したデータが不完全か壊れているため、読み込みませんでした。");

// Whether `reply` answers the command `request`. A read-back request ("RSP01", "RAD", "ROCD")
// is answered only by a reply that carries its mnemonic, and its number where it has one:
// "RAD" not by "ADT10", "RSP02" not by "SP01...". Any other command is answered by any line.
// Both lines as the wire carries them without the RS-485 address in front (as the encoders
// build commands and as ReplyOutcome::line holds replies); a line end may follow or not.
bool answersRequest(const Session& session, std::string_view request, std::string_view reply);

// Whether XRVNET's wait for the answer to `request` ends on `reply`: on the request's own
// reply, and on a reply that can answer any command (an error or state reply), but never on
// the read-back or status reply of another item, which is a late answer to an earlier request.
// The item a read-back reply (or a request without its leading "R") names, as the operator sees
// it: "シーケンス・パターン05", "入力06", "アラーム継続時間". Empty where no route names one.
Message itemNamed(std::span<const ReplyRoute> routes, std::string_view line);
// An item of a numbered series: "入力" and "06" make "入力06".
Message numberedItem(MessageTemplate series, std::string number);

bool endsAnswerWait(const Session& session, std::string_view request, std::string_view reply);

}  // namespace xrv
