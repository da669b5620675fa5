/*
 * Splits the wide command line and converts each argument to UTF-8, falling back to argv when the
 * split fails.
 */
#include <windows.h>
// After windows.h.
#include <shellapi.h>

#include "platform/program_arguments.h"

namespace xrv::platform {

std::vector<std::string> programArguments(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) return {argv, argv + argc};
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) {
        // Length -1 makes the size count the terminator: "abc" gives 4, so the string holds 3. An
        // empty argument gives 1 and stays empty.
        const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr,
                                               nullptr);
        std::string text(size > 1 ? static_cast<std::size_t>(size - 1) : 0, '\0');
        if (size > 1) {
            ::WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, text.data(), size, nullptr, nullptr);
        }
        arguments.push_back(std::move(text));
    }
    ::LocalFree(wide);
    return arguments;
}

}  // namespace xrv::platform
