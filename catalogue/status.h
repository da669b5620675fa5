#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/item_form.h"
#include "core/session.h"

namespace xrv {

struct Rgb {
    std::uint8_t red, green, blue;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kStatusYellow{255, 255, 0};
inline constexpr Rgb kStatusBlue{0, 0, 255};
inline constexpr Rgb kStatusRed{255, 0, 0};
inline constexpr Rgb kStatusBlack{0, 0, 0};

// A square from (left, top) to (right, bottom), outlined by a one-pixel black pen.
struct StatusSquare {
    int left, top, right, bottom;
    Rgb fill;
    bool operator==(const StatusSquare&) const = default;
};

struct StatusText {
    std::string text;  // UTF-8
    int x, y;
    Rgb colour;
    bool transparent;  // background mode of the text
    bool marked;       // a heading, shown in the chosen language (context "StatusDialog")
    bool operator==(const StatusText&) const = default;
};

// Everything the monitor draws, in drawing order.
struct StatusPicture {
    std::vector<StatusSquare> squares;
    std::vector<StatusText> texts;
};

// Where the dialog goes on opening: the screen's corner, wide enough for the sequence labels.
struct StatusPlacement {
    int x, y, width, height;
};

// "状態": polls the live routing with "ROS" and "ROCD" in turn and draws outputs by inputs.
class StatusMonitor {
  public:
    explicit StatusMonitor(Session& session);
    ~StatusMonitor() { close(); }
    StatusMonitor(const StatusMonitor&) = delete;
    StatusMonitor& operator=(const StatusMonitor&) = delete;

    // The menu item: false, with the not-connected box, when the link is not ready (the
    // dialog does not open). Otherwise clears the sequence labels and starts polling.
    bool open();
    void close();
    int intervalMs() const { return session_.edition.statusPollMs; }
    bool polling() const { return polling_; }  // the timer should run

    // After an error reply the next tick stops polling; XRVSET still sends that tick's poll.
    // A sign that the switcher is gone stops it with one box, the picture kept.
    void tick();
    const std::optional<std::string>& lastLine() const { return lastLine_; }

    std::string caption(std::optional<std::string_view> peerAddress = std::nullopt) const;
    // The caption's texts, for a window that shows them in another language.
    const Caption& captionTexts() const;
    StatusPlacement placement() const;
    StatusPicture picture() const;

  private:
    void stopPolling();
    bool stopOnLinkFailure();

    Session& session_;
    bool polling_ = false;
    bool inTick_ = false;
    std::optional<std::string> lastLine_;
};

inline constexpr int kStatusBlankLength = 50;

}  // namespace xrv
