#pragma once

#include <string>
#include <string_view>

#include "core/session.h"
#include "core/text_mark.h"

namespace xrv {

inline constexpr std::string_view kNotConnectedText = XRV_TEXT("Messages", "Socket が接続されていません");
inline constexpr std::string_view kSendFailedText = XRV_TEXT("Messages", "Socket 送信");
inline constexpr std::string_view kLineTooLongText = XRV_TEXT("Messages", "コマンドが長すぎるため、送信しませんでした。");
inline constexpr std::string_view kNoAnswerText = XRV_TEXT("Messages", "Answer が､きません");
inline constexpr std::string_view kPeerGoneText = XRV_TEXT("Messages", "Socket 切断");
inline constexpr std::string_view kNoConnectText = "No Connect";

// The one entry for every command line (which already ends in CR LF).
void sendLine(Session& session, std::string_view line);

// Serial is ready; TCP is ready while connected (client) or while a destination is chosen
// (server). Both programs gate their runs and the status monitor on it.
bool linkReady(const Session& session);

// The bytes that go on the serial line: the RS-485 slave address in front where it applies.
std::string frameSerialLine(const Session& session, std::string_view line);

void writeSerialLine(Session& session, std::string_view line);
void sendTcpLine(Session& session, std::string_view line);

// Shows the not-connected text in the edition's notSentBox.
void showNotConnected(Session& session);

// RS-485 (XRVSET): every line carries the slave address.
bool usesSlaveAddress(const Session& session);
// "スレーブ 05".
Message slaveText(int address);

// A sign that the switcher is gone. Shown at once, unless a run or the status monitor holds
// such signs to report the first one itself.
void reportLinkFailure(Session& session, const BoxStyle& style, const Message& text,
                       bool commandUnanswered);

// Connected, or a connect under way: what the link refuses to change under a connection.
bool tcpInUse(const Session& session);

// Tells the traffic log, while one listens, of a line on the link in force.
void tellTraffic(Session& session, TrafficDirection direction, std::string_view line);
// Tells the traffic log of an event of a link or a peer (`what`: UTF-8 text).
void tellLinkEvent(Session& session, std::string_view peer, const Message& event);

// One tick of the reply watchdog; true when it gave up waiting and showed "No Connect".
bool replyWatchdogTick(Session& session);

}  // namespace xrv
