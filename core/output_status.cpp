/*
 * Turns an "OCD" reply into zero-based input indexes in the session's working state.
 */
#include "core/output_status.h"

#include "core/wire_fields.h"

namespace xrv {

void ParseOutputStatus(Session& session, std::string_view line) {
    const std::string_view body = lineBody(line);
    const int inputs = session.inputs();
    for (int k = 0; k < kOutputs; ++k) {
        // Pairs start after the three letters: in "OCD010203", k = 2 reads "03" at offset 7,
        // giving input 2.
        const std::size_t offset = 3 + 2 * static_cast<std::size_t>(k);
        if (offset + 2 > body.size()) break;
        const std::optional<int> number = twoDigitsAt(body, offset);
        if (!number) continue;  // only this output's field is unreadable
        const int input = *number - 1;
        if (isInputSource(input, inputs)) session.work.outputStatus[k] = input;
    }
}

}  // namespace xrv
