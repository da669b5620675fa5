#include <windows.h>

#include <string>

#include "platform/program_text.h"

namespace xrv::platform {

namespace {

std::wstring wide(std::string_view utf8) {
    const int length = static_cast<int>(utf8.size());
    std::wstring out(static_cast<std::size_t>(
                         MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0)),
                     L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, out.data(), static_cast<int>(out.size()));
    return out;
}

// A window program started from a command prompt gets no standard handles; one whose stream
// was redirected (to a file or a pipe) does.
HANDLE streamHandle(DWORD which) {
    const HANDLE own = GetStdHandle(which);
    if (own != nullptr && own != INVALID_HANDLE_VALUE) return own;
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED) {
        return nullptr;  // no parent with a console
    }
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, 0, nullptr);
    return console == INVALID_HANDLE_VALUE ? nullptr : console;
}

}  // namespace

void writeProgramText(TextStream stream, std::string_view text, std::string_view caption) {
    const HANDLE to =
        streamHandle(stream == TextStream::Error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD written = 0;
    DWORD mode = 0;
    if (to != nullptr && GetConsoleMode(to, &mode)) {
        // The console takes UTF-16 whatever its code page; its lines end in CR LF.
        std::wstring lines;
        for (wchar_t c : wide(text)) lines += c == L'\n' ? std::wstring(L"\r\n") : std::wstring(1, c);
        WriteConsoleW(to, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr);
        return;
    }
    if (to != nullptr &&
        WriteFile(to, text.data(), static_cast<DWORD>(text.size()), &written, nullptr)) {
        return;
    }
    MessageBoxW(nullptr, wide(text).c_str(), wide(caption).c_str(),
                MB_OK | (stream == TextStream::Error ? MB_ICONERROR : MB_ICONINFORMATION));
}

}  // namespace xrv::platform
