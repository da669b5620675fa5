#pragma once

#include <array>
#include <string>
#include <vector>

namespace xrv {

inline constexpr int kMaxHosts = 256;

struct HostAddress {
    std::array<int, 4> octets{};
    bool operator==(const HostAddress&) const = default;
};

// The row of a host list: "192 .168 .001 .010".
std::string hostRow(const HostAddress& host);
// The address a connection dials: "192.168.1.10", never with leading zeros.
std::string dialledAddress(const HostAddress& host);
// "ip07_0", "ip100_3": the host number with at least two digits, then the octet number.
std::string hostKey(int host, int octet);

// The TCP hosts a program knows and the one it connects to. Lives for the whole run.
struct HostList {
    std::vector<HostAddress> hosts;
    int selected = 0;

    int count() const { return static_cast<int>(hosts.size()); }
    bool full() const { return count() >= kMaxHosts; }
};

}  // namespace xrv
