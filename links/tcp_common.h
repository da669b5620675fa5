#pragma once

#include <QHostAddress>
#include <QString>
#include <string_view>

namespace xrv {

// Boxes of the two TCP links.
inline constexpr std::string_view kSocketConnectFailed = "Socket 接続";
inline constexpr std::string_view kSocketConnectOk = "Socket 接続 OK";
inline constexpr std::string_view kSocketClosedByError = "Socket 切断";
inline constexpr std::string_view kSocketClosedOk = "Socket 切断 OK";
inline constexpr std::string_view kSocketReceiveFailed = "Socket 受信";
inline constexpr std::string_view kNetCannotConnect = "接続できません";
inline constexpr std::string_view kNetSocketFailed = "WINSOCK.DLLが動作していません。[%1]";
inline constexpr std::string_view kNetBindFailed = "Bindできません";
inline constexpr std::string_view kNetListenFailed = "WINSOCK.DLLの listen() からのエラー。[%1]";
inline constexpr std::string_view kNetAcceptFailed = "WINSOCK.DLLの accept() からのエラー。[%1]";
inline constexpr std::string_view kUnrequestedGo = "Socket ＯＫ";
inline constexpr std::string_view kUnrequestedOther = "Socket コマンド";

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

// Substitutes the one number of a "[%1]" text.
QString withCode(std::string_view text, int code);

}  // namespace xrv
