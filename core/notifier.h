#pragma once

#include <string_view>
#include "core/message.h"
#include "core/text_mark.h"

namespace xrv {

enum class BoxIcon { None, Stop, Exclamation, Question };
enum class BoxSound { None, SimpleBeep, Question };

// Caption, icon and the sound played before the box; the GUI decides the owner window
// (the active dialog, else the main window).
struct BoxStyle {
    std::string_view caption;
    BoxIcon icon;
    BoxSound sound;
    bool operator==(const BoxStyle&) const = default;
};

namespace boxes {
// XRVSET
inline constexpr BoxStyle kSerialCompletion{XRV_TEXT("Messages", "設定完了"), BoxIcon::None, BoxSound::SimpleBeep};
inline constexpr BoxStyle kSuccess{"Success", BoxIcon::None, BoxSound::SimpleBeep};
inline constexpr BoxStyle kReplyError{"Error", BoxIcon::Stop, BoxSound::Question};
inline constexpr BoxStyle kError{"Error", BoxIcon::Stop, BoxSound::Question};
inline constexpr BoxStyle kWarning{"Error", BoxIcon::Exclamation, BoxSound::Question};
// XRVNET
inline constexpr BoxStyle kNetNotice{"Success", BoxIcon::None, BoxSound::Question};
inline constexpr BoxStyle kNetError{"Error", BoxIcon::Stop, BoxSound::Question};
inline constexpr BoxStyle kNetWarning{"Error", BoxIcon::Exclamation, BoxSound::Question};
inline constexpr BoxStyle kNetSocket{"XRV-NET", BoxIcon::Stop, BoxSound::None};
}  // namespace boxes

// Core code never shows anything itself; it reports through this.
class Notifier {
public:
    virtual ~Notifier() = default;
    virtual void show(const BoxStyle& style, const Message& text) = 0;
    // A box that a reply or a link raises, which a peer can raise again and again: the window
    // programs do not show it again soon after the operator dismissed the same box.
    virtual void showFromLink(const BoxStyle& style, const Message& text) { show(style, text); }
    // Shown at once; returns when the operator has dismissed it. For a run's own warnings, so
    // that the run goes on only afterwards.
    virtual void showNow(const BoxStyle& style, const Message& text) = 0;
    // Yes/No question; true for Yes.
    virtual bool ask(std::string_view caption, const Message& text) = 0;
};

}  // namespace xrv
