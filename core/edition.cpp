/*
 * Holds the two constant records from which shared code takes each program's timings, buffer sizes
 * and display choices. Designated initializers must follow the member order of `Edition`, so a new
 * field goes in at the same place here.
 */
#include "core/edition.h"

namespace xrv {

// Sizes count the terminator: with statusReplyLineSize 100, the reply handler keeps at most 99
// characters of an "OS" line.
const Edition kXrvsetEdition{
    .kind = EditionKind::Xrvset,
    .programName = "XRVSET",
    .titlePositionTop = 0,
    .padTitleSpaceRule = true,
    .hasSlaveAddress = true,
    .gridCellsAreTextFields = false,
    .statusFramedArea = true,
    .outputPatternSetAllMs = 250,
    .sequencePatternSetAllMs = 250,
    .titleSetAllMs = 250,
    .allItemsMs = 300,
    .readBackMs = 300,
    .statusPollMs = 300,
    .replyWatchdogMs = 500,
    .framedLineBufferSize = 400,
    .tcpLineBufferSize = 400,
    .serialLineBufferSize = 400,
    .statusReplyLineSize = 100,
    .serialBaudRate = 9600,
    .tcpArmsWatchdog = true,
    .answerWaitMs = 3000,
};

// With hasSlaveAddress false, serial replies are matched from their first character, whatever
// rsControl holds.
const Edition kXrvnetEdition{
    .kind = EditionKind::Xrvnet,
    .programName = "XRVNET",
    .titlePositionTop = 1,
    .padTitleSpaceRule = false,
    .hasSlaveAddress = false,
    .gridCellsAreTextFields = true,
    .statusFramedArea = false,
    .outputPatternSetAllMs = 500,
    .sequencePatternSetAllMs = 250,
    .titleSetAllMs = 500,
    .allItemsMs = 500,
    .readBackMs = 300,
    .statusPollMs = 300,
    .replyWatchdogMs = 500,
    .framedLineBufferSize = 600,
    .tcpLineBufferSize = 1024,
    .serialLineBufferSize = 600,
    .statusReplyLineSize = 104,
    .serialBaudRate = 38400,
    .tcpArmsWatchdog = false,
    .answerWaitMs = 3000,
};

}  // namespace xrv
