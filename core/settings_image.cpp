/*
 * Turns a source index into its shown label: with 32 inputs, index 35 lies past the inputs and
 * becomes SP04.
 */
#include "core/settings_image.h"

namespace xrv {

std::string twoDigits(int value) {
    std::string out(2, '0');
    out[0] = static_cast<char>('0' + (value / 10) % 10);
    out[1] = static_cast<char>('0' + value % 10);
    return out;
}

std::string sourceLabel(int source, int inputs) {
    if (!validSource(source, inputs)) return "????";
    return (isInputSource(source, inputs) ? "IN" : "SP") + twoDigits(sourceNumber(source, inputs));
}

}  // namespace xrv
