#include "core/password_mask.h"

#include "core/wire_fields.h"

namespace xrv {

std::string maskPasswordNumber(std::string_view line) {
    std::string masked(line);
    const std::size_t start =
        masked.size() >= 2 && isDigit(masked[0]) && isDigit(masked[1]) ? 2 : 0;
    if (masked.compare(start, 2, "PN") != 0) return masked;
    // Up to the line end only, so that a CR in the middle hides nothing after it.
    const std::size_t end = lineBody(line).size();
    for (std::size_t at = start + 2; at < end; ++at) masked[at] = '*';
    return masked;
}

}  // namespace xrv
