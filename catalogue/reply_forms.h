#pragma once

#include <string_view>

namespace xrv {

// Whether a read-back reply (without its line end) is whole for the model's `inputs`: every
// field there and in its form, as the command that sets the item lays it out. Two decimal
// digits where the layout has a number, inside the number's range; hexadecimal digits where it
// has code page 932 bytes; "I" or "S" before a source number; the item's own letters where it
// has a switch. A reply that is not whole is damaged, and no field of it is taken.
// One check for each row of the routing table, in its order.
bool WholeSequencePattern(std::string_view body, int inputs);
bool WholePattern(std::string_view body, int inputs);
bool WholeInputTitleDisplay(std::string_view body, int inputs);
bool WholeOutputTitleDisplay(std::string_view body, int inputs);
bool WholeTitlePosition(std::string_view body, int inputs);
bool WholeCalendarRange(std::string_view body, int inputs);
bool WholeCalendarSize(std::string_view body, int inputs);
bool WholeInputCalendarDisplay(std::string_view body, int inputs);
bool WholeOutputCalendarDisplay(std::string_view body, int inputs);
bool WholeAlarmBuzzer(std::string_view body, int inputs);
bool WholeAlarmDuration(std::string_view body, int inputs);
bool WholeAlarmDisplay(std::string_view body, int inputs);
bool WholeAlarmPolarity(std::string_view body, int inputs);
bool WholeAlarmReturn(std::string_view body, int inputs);
bool WholeAlarmInputs(std::string_view body, int inputs);
bool WholeAlarmOutputs(std::string_view body, int inputs);
bool WholeAlarmTerminals(std::string_view body, int inputs);
bool WholeMenuLock(std::string_view body, int inputs);
bool WholePasswordNumber(std::string_view body, int inputs);
bool WholeOperationLock(std::string_view body, int inputs);
bool WholeTitleFine(std::string_view body, int inputs);
bool WholeTitle(std::string_view body, int inputs);

}  // namespace xrv
