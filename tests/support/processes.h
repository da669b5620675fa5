#pragma once

// Process ids, for tests of what a process leaves behind.
#ifdef _WIN32
#include <windows.h>

#include <string>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdint>

namespace xrv::testing {

#ifdef _WIN32
inline std::uint32_t ownProcessId() {
    return ::GetCurrentProcessId();
}

// The test program itself, run to list no tests. Holding its handle keeps its id from being
// given to another process.
class ExitedProcess {
  public:
    ExitedProcess() {
        wchar_t self[MAX_PATH];
        if (::GetModuleFileNameW(nullptr, self, MAX_PATH) == 0) return;
        std::wstring command =
            L"\"" + std::wstring(self) + L"\" --gtest_list_tests --gtest_filter=-*";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;  // none: it prints nothing into the test's output
        PROCESS_INFORMATION process{};
        if (!::CreateProcessW(self, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &startup, &process)) {
            return;
        }
        ::CloseHandle(process.hThread);
        ::WaitForSingleObject(process.hProcess, INFINITE);
        handle_ = process.hProcess;
        id_ = process.dwProcessId;
    }
    ~ExitedProcess() {
        if (handle_ != nullptr) ::CloseHandle(handle_);
    }
    ExitedProcess(const ExitedProcess&) = delete;
    ExitedProcess& operator=(const ExitedProcess&) = delete;

    std::uint32_t id() const { return id_; }

  private:
    HANDLE handle_ = nullptr;
    std::uint32_t id_ = 0;
};
#else
inline std::uint32_t ownProcessId() {
    return static_cast<std::uint32_t>(::getpid());
}

// A child that exits at once.
class ExitedProcess {
  public:
    ExitedProcess() {
        const pid_t child = ::fork();
        if (child == 0) ::_exit(0);
        int status = 0;
        if (child > 0 && ::waitpid(child, &status, 0) == child) {
            id_ = static_cast<std::uint32_t>(child);
        }
    }

    std::uint32_t id() const { return id_; }

  private:
    std::uint32_t id_ = 0;
};
#endif

}  // namespace xrv::testing
