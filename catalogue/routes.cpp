#include "catalogue/routes.h"

#include "catalogue/alarms.h"
#include "catalogue/calendar.h"
#include "catalogue/password.h"
#include "catalogue/patterns.h"
#include "catalogue/titles.h"

namespace xrv {

namespace {

constexpr ReplyRoute kRoutes[] = {
    {"SP", ParseSequencePattern},
    {"OP", ParsePattern},
    {"CTI", ParseInputTitleDisplay},
    {"CTO", ParseOutputTitleDisplay},
    {"CTPI", ParseTitlePosition},
    {"TSDR", ParseCalendarRange},
    {"TSDS", ParseCalendarSize},
    {"TSI", ParseInputCalendarDisplay},
    {"TSO", ParseOutputCalendarDisplay},
    {"ABO", ParseAlarmBuzzer},
    {"ADT", ParseAlarmDuration},
    {"AD", ParseAlarmDisplay},
    {"AIP", ParseAlarmPolarity},
    {"AR", ParseAlarmReturn},
    {"AIN", ParseAlarmInputs},
    {"AOM", ParseAlarmOutputs},
    {"AOS", ParseAlarmTerminals},
    {"PM", ParseMenuLock},
    {"PN", ParsePasswordNumber},
    {"PO", ParseOperationLock},
    {"CTAB", ParseTitleFineBottom},
    {"CTAT", ParseTitleFineTop},
    {"CT", ParseTitle},
};

}  // namespace

std::span<const ReplyRoute> replyRoutes() {
    return kRoutes;
}

}  // namespace xrv
