# Cross-compiles for 64-bit Windows with MinGW-w64, and runs what it builds (tests, GoogleTest's
# test discovery) under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The POSIX-threads flavour: the Win32 one of this GCC lacks std::thread and std::mutex.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# A Qt built for Windows by scripts/windows-qt.sh is found beside the MinGW-w64 libraries; its
# DLLs take the compiler's runtime as DLLs, and the programs share them. Without Qt the
# runtime is linked in, so a program needs no DLL beside it.
if(XRV_QT_MINGW)
  list(APPEND CMAKE_FIND_ROOT_PATH ${XRV_QT_MINGW})
  list(APPEND CMAKE_PREFIX_PATH ${XRV_QT_MINGW})
else()
  set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
endif()
# No link time in the PE header, so two builds of one commit give the same programs.
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,--no-insert-timestamp")
string(APPEND CMAKE_SHARED_LINKER_FLAGS_INIT " -Wl,--no-insert-timestamp")

# A Wine prefix of the build's own, so nothing depends on the user's ~/.wine; no Mono or Gecko
# installer is offered when it is created.
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_COMMAND} -E env WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEDEBUG=-all
    WINEDLLOVERRIDES=mscoree,mshtml= wine)
