#pragma once

namespace xrv::shell {

// Every command of either program; an edition's table says which of them it has.
enum class Command {
    New,
    Open,
    Save,
    SaveAs,
    Exit,
    OutputPattern,
    SequencePattern,
    SlaveAddress,
    Title,
    InputTitleDisplay,
    OutputTitleDisplay,
    TitlePosition,
    InputCalendarDisplay,
    OutputCalendarDisplay,
    Calendar,
    TitleFinePosition,
    AlarmSettings,
    AlarmInput,
    AlarmOutput,
    AlarmTerminal,
    Password,
    AllItems,
    ReadBack,
    Interface,
    Serial,
    ClientServer,
    TcpIp,
    Model,
    Status,
    TrafficLog,
    About,
};

inline constexpr int kCommandCount = static_cast<int>(Command::About) + 1;

}  // namespace xrv::shell
