#include "dialogs/input_method.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <windows.h>
// imm.h needs the types of windows.h.
#include <imm.h>
#endif

namespace xrv::gui {

#ifdef Q_OS_WIN

bool setInputMethodOpen(bool open) {
    const HWND window = GetActiveWindow();
    const HIMC context = ImmGetContext(window);
    if (!context) return false;
    const bool wasOpen = ImmGetOpenStatus(context) != FALSE;
    ImmSetOpenStatus(context, open ? TRUE : FALSE);
    ImmReleaseContext(window, context);
    return wasOpen;
}

#else

// Neither X11 nor Wayland lets a program switch the user's input method on or off.
bool setInputMethodOpen(bool) {
    return false;
}

#endif

}  // namespace xrv::gui
