/*
 * Reads port texts and compares or prints peer addresses, with an IPv4-mapped IPv6 address reduced
 * to plain IPv4 first.
 */
#include "links/tcp_common.h"

namespace xrv {

namespace {

QHostAddress normalised(const QHostAddress& address) {
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4) : address;
}

}  // namespace

int leadingPort(std::string_view text) {
    constexpr int kBeyondAnyPort = 1'000'000;
    int port = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        port = port * 10 + (c - '0');
        // Stopping at the cap keeps the next multiplication inside int: "99999999999" leaves at
        // its seventh digit with 1000000, which validPort refuses.
        if (port >= kBeyondAnyPort) return kBeyondAnyPort;
    }
    return port;
}


QString peerAddressText(const QHostAddress& address) {
    return normalised(address).toString();
}

bool sameHost(const QHostAddress& a, const QHostAddress& b) {
    return normalised(a) == normalised(b);
}

Message withCode(MessageTemplate text, int code) {
    return {text, {std::to_string(code)}};
}

}  // namespace xrv
