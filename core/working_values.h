#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/settings_image.h"

namespace xrv {

struct Edition;

// The list selections that survive a dialog's closing (run-time only, never saved).
struct DialogSelections {
    int output = 0;           // output pattern dialog: output 0..15
    int sameSource = 0;       // output pattern dialog: Same channel entry (a source index)
    int sequencePattern = 0;  // sequence pattern dialog: 0..63
    int input = 0;            // the selected input, shared by the per-input dialogs
    int outputChannel = 0;    // the selected output, shared by the per-output dialogs
    int sameTime = 2;         // XRVSET Same time list index (index i is time i + 1; "03")
    int sameInputTitleDisplay = 1;
    int sameOutputTitleDisplay = 1;
    int sameTitlePosition = 1;
    int sameInputCalendarDisplay = 1;
    int sameOutputCalendarDisplay = 1;
    int alarmChannel = 0;      // XRVSET alarm dialogs' channel; "new" keeps it
    int alarmConnector = 0;    // alarm input dialog; "new" keeps it
    int alarmSameChannel = 0;  // alarm input dialog Same Channel (XRVSET); "new" keeps it
};

// Values beside the image that several parts share; only the image is saved.
struct WorkingValues {
    std::array<std::int32_t, kOutputSlots> outputStatus{};
    int currentPattern = 0;  // 0 = "Free", 1..64
    int slaveAddress = 0;    // 0..31, XRVSET RS-485 only
    int modified = 0;
    std::string filePath;
    std::string tcpPort = "10001";
    int setAllCounter = 0;  // 0 = no run, else the step the next tick performs
    int replyErrorFlag = 0;
    int interfaceKind = 0;  // 0 serial, 1 TCP/IP
    int rsControl = 0;      // 0 RS-232C, 1 RS-485
    int comPort = 0;        // 0..5 = COM1..COM6
    int tcpConnected = 0;
    int replyPending = 0;
    int replyPendingTicks = 0;
    std::string statusReplyLine;  // the last line beginning "OS", whole
    int statusPollCount = 0;      // 0..99, lives for the whole run
    DialogSelections selections;
};

inline constexpr int kInterfaceSerial = 0;
inline constexpr int kInterfaceTcp = 1;

// Defaults of every image field except `model`, and of the working values that a "new"
// resets. The link settings (interface, COM port, RS-485, TCP port, connection) are kept.
void resetToDefaults(SettingsImage& image, WorkingValues& work, const Edition& edition,
                     const std::string& defaultPassword);

// The image part alone (model kept), for tools that have no working values.
void resetImageToDefaults(SettingsImage& image, const std::string& defaultPassword);

inline constexpr const char* kFactoryPassword = "730526";

}  // namespace xrv
