#include <windows.h>

#include "platform/serial_device.h"

namespace xrv::platform {

bool isOpenSerialHandle(SerialHandle device) {
    return device != nullptr && device != INVALID_HANDLE_VALUE;
}

bool addXonXoffFlowControl(SerialHandle device) {
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!isOpenSerialHandle(device) || GetCommState(device, &dcb) == FALSE) return false;
    dcb.fOutX = TRUE;
    dcb.fInX = TRUE;
    dcb.XonChar = kXon;
    dcb.XoffChar = kXoff;
    dcb.fParity = FALSE;
    return SetCommState(device, &dcb) != FALSE;
}

// A removed device fails every request on its handle. The line errors this clears have
// already reached QSerialPort's error signal.
bool serialDeviceHungUp(SerialHandle device) {
    DWORD errors = 0;
    COMSTAT status{};
    return !isOpenSerialHandle(device) || ClearCommError(device, &errors, &status) == FALSE;
}

}  // namespace xrv::platform
