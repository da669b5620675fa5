#pragma once

#include <string>
#include <vector>

namespace xrv::testing {

// A read-back reply in the right place, damaged in one field, as an XRV-A switcher might send
// it: `line` is its request's line number in the read-back run (and so xrvsim's --reply-at).
struct DamagedReply {
    std::string form;
    int line;
    std::string request;  // without CR LF
    std::string reply;    // without CR LF
};

inline std::string repeated(const std::string& text, int count) {
    std::string out;
    for (int k = 0; k < count; ++k) out += text;
    return out;
}

inline std::vector<DamagedReply> damagedReplies() {
    return {
        {"non-digit in SP", 5, "RSP05", "SP050x" + repeated("05", 31)},
        {"non-digit in OP", 70, "ROP06", "OP06I1x" + repeated("I01", 15)},
        {"non-digit in ADT", 138, "RADT", "ADT0Z"},
        {"non-hex in CT", 160, "RCT10", "CT10212G" + repeated("2121", 13)},
        {"foreign source letter", 70, "ROP06", "OP06Q17" + repeated("I01", 15)},
        {"number out of range", 148, "RCTAT", "CTAT17"},
        {"another item, right length", 151, "RCT01", "CT02" + repeated("2422", 14)},
        {"another item's reply", 138, "RADT", "ADOF"},
    };
}

}  // namespace xrv::testing
