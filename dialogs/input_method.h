#pragma once

namespace xrv::gui {

// Sets the open status of the active window's input method and returns the status it had,
// where the platform lets a program do so. Elsewhere it does nothing and returns false.
bool setInputMethodOpen(bool open);

}  // namespace xrv::gui
