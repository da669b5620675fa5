#include "core/output_status.h"

#include "core/wire_fields.h"

namespace xrv {

void ParseOutputStatus(Session& session, std::string_view line) {
    const std::string_view body = lineBody(line);
    const int inputs = session.inputs();
    for (int k = 0; k < kOutputs; ++k) {
        const std::optional<int> number = twoDigitsAt(body, 3 + 2 * static_cast<std::size_t>(k));
        if (!number) break;
        const int input = *number - 1;
        if (isInputSource(input, inputs)) session.work.outputStatus[k] = input;
    }
}

}  // namespace xrv
