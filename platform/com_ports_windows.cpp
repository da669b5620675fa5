/*
 * Lists the serial ports from the registry on each presence check, so a port plugged in or removed
 * since the last call is noticed. The matching itself is left to isListedComPort.
 */
#include <windows.h>

#include "platform/com_ports.h"

namespace xrv::platform {

namespace {

std::string narrow(const wchar_t* text, DWORD length) {
    std::string out;
    // Anything beyond ASCII becomes '?'.
    for (DWORD i = 0; i < length; ++i) out += static_cast<char>(text[i] < 0x80 ? text[i] : '?');
    return out;
}

// The port names of the serial devices the system has now ("COM3"), as Device Manager shows.
std::vector<std::string> systemComPorts() {
    std::vector<std::string> ports;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ,
                      &key) != ERROR_SUCCESS) {
        // Without the key the list is empty, and every device counts as absent.
        return ports;
    }
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        wchar_t data[256];
        // RegEnumValueW overwrites both sizes with the lengths it found, so they are set anew on
        // each pass.
        DWORD nameLength = 256;
        DWORD dataBytes = sizeof data;
        DWORD type = 0;
        const LONG status = RegEnumValueW(key, i, name, &nameLength, nullptr, &type,
                                          reinterpret_cast<BYTE*>(data), &dataBytes);
        if (status == ERROR_NO_MORE_ITEMS) break;
        if (status != ERROR_SUCCESS || type != REG_SZ) continue;
        // The size is in bytes and may include the terminator: 10 bytes for "COM3" give 5
        // characters, trimmed to 4.
        DWORD length = dataBytes / sizeof(wchar_t);
        while (length > 0 && data[length - 1] == L'\0') --length;
        ports.push_back(narrow(data, length));
    }
    RegCloseKey(key);
    return ports;
}

}  // namespace

std::string defaultComDevice(int index) {
    return "COM" + std::to_string(index + 1);
}

bool comDevicePresent(const std::string& device) {
    return isListedComPort(device, systemComPorts());
}

}  // namespace xrv::platform
