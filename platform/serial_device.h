#pragma once

namespace xrv::platform {

// An open serial device's handle: a file descriptor, or a HANDLE on Windows.
#ifdef _WIN32
using SerialHandle = void*;
#else
using SerialHandle = int;
#endif

// Whether the handle names an open device (a closed port gives -1, INVALID_HANDLE_VALUE on
// Windows).
bool isOpenSerialHandle(SerialHandle device);

#ifndef _WIN32
// Reads return at once with whatever is queued. (The Windows device sets its own timeouts.)
bool makeReadsReturnAtOnce(SerialHandle device);
#endif

inline constexpr char kXon = 0x11;
inline constexpr char kXoff = 0x13;

// XON/XOFF both ways beside the RTS/CTS handshake, which QSerialPort cannot combine; received
// bytes are not parity-checked.
bool addXonXoffFlowControl(SerialHandle device);

// Whether the device behind an open handle has gone (unplugged adapter, or the far end of a
// pseudo-terminal closed). A handle that names nothing has.
bool serialDeviceHungUp(SerialHandle device);

}  // namespace xrv::platform
