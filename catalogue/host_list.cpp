/*
 * Formats a host's four octets for the list and for dialling, and builds the settings key of one
 * octet.
 */
#include "catalogue/host_list.h"

#include <cstdio>

namespace xrv {

std::string hostRow(const HostAddress& host) {
    char row[64];
    std::snprintf(row, sizeof row, "%03d .%03d .%03d .%03d", host.octets[0], host.octets[1],
                  host.octets[2], host.octets[3]);
    return row;
}

std::string dialledAddress(const HostAddress& host) {
    char address[64];
    // No padding here: many address parsers read a leading zero as octal, so 010 would mean 8.
    std::snprintf(address, sizeof address, "%d.%d.%d.%d", host.octets[0], host.octets[1],
                  host.octets[2], host.octets[3]);
    return address;
}

std::string hostKey(int host, int octet) {
    char key[32];
    std::snprintf(key, sizeof key, "ip%02d_%d", host, octet);
    return key;
}

}  // namespace xrv
