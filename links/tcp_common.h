#pragma once

#include <QHostAddress>
#include <QString>
#include <string_view>
#include "core/message.h"
#include "core/text_mark.h"

namespace xrv {

// Boxes of the two TCP links.
inline constexpr std::string_view kSocketConnectFailed = XRV_TEXT("Messages", "Socket 接続");
inline constexpr std::string_view kSocketConnectOk = XRV_TEXT("Messages", "Socket 接続 OK");
inline constexpr std::string_view kSocketClosedByError = XRV_TEXT("Messages", "Socket 切断");
inline constexpr std::string_view kSocketClosedOk = XRV_TEXT("Messages", "Socket 切断 OK");
inline constexpr std::string_view kSocketReceiveFailed = XRV_TEXT("Messages", "Socket 受信");
inline constexpr std::string_view kNetCannotConnect = XRV_TEXT("Messages", "接続できません");
inline constexpr MessageTemplate kNetSocketFailed = XRV_MESSAGE("Messages", "WINSOCK.DLLが動作していません。[%1]");
inline constexpr std::string_view kNetBindFailed = XRV_TEXT("Messages", "Bindできません");
inline constexpr MessageTemplate kNetListenFailed = XRV_MESSAGE("Messages", "WINSOCK.DLLの listen() からのエラー。[%1]");
inline constexpr MessageTemplate kNetAcceptFailed = XRV_MESSAGE("Messages", "WINSOCK.DLLの accept() からのエラー。[%1]");
inline constexpr std::string_view kUnrequestedGo = XRV_TEXT("Messages", "Socket ＯＫ");
inline constexpr std::string_view kUnrequestedOther = XRV_TEXT("Messages", "Socket コマンド");

// The port of a port text: its leading decimal digits (none gives 0). A value too large for a
// port is returned as it is, never wrapped, so that validPort refuses it.
int leadingPort(std::string_view text);
inline bool validPort(int port) {
    return port >= 1 && port <= 65535;
}

// A peer's IPv4 address in dotted decimal (an IPv4-mapped IPv6 address is shown as IPv4).
QString peerAddressText(const QHostAddress& address);

// The same address whatever family the socket reports it in.
bool sameHost(const QHostAddress& a, const QHostAddress& b);

// A "[%1]" text with its one number.
Message withCode(MessageTemplate text, int code);

}  // namespace xrv
