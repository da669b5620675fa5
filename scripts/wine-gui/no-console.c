/* Starts a program as Explorer or a Start-menu shortcut does: no console and no standard
 * handles. Waits for it and exits with its status. Built by scripts/windows-gui-check.sh. */
#include <stdio.h>
#include <wchar.h>
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
    static wchar_t line[32768];
    if (argc < 2) return 2;
    for (int i = 1; i < argc; ++i) {
        wcscat(line, i > 1 ? L" \"" : L"\"");
        wcscat(line, argv[i]);
        wcscat(line, L"\"");
    }
    STARTUPINFOW start = {sizeof start};
    start.dwFlags = STARTF_USESTDHANDLES;
    PROCESS_INFORMATION process;
    if (!CreateProcessW(argv[1], line, NULL, NULL, FALSE, DETACHED_PROCESS, NULL, NULL, &start,
                        &process)) {
        fprintf(stderr, "no-console: CreateProcess failed: %lu\n", GetLastError());
        return 2;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    return (int)status;
}
