#include "catalogue/status.h"

#include "core/send_path.h"
#include "core/text_mark.h"

namespace xrv {

namespace {

constexpr int kPitch = 16;
constexpr std::string_view kOutputLetters[] = {
    XRV_TEXT("StatusDialog", "Ａ"), XRV_TEXT("StatusDialog", "Ｂ"), XRV_TEXT("StatusDialog", "Ｃ"),
    XRV_TEXT("StatusDialog", "Ｄ"), XRV_TEXT("StatusDialog", "Ｅ"), XRV_TEXT("StatusDialog", "Ｆ"),
    XRV_TEXT("StatusDialog", "Ｇ")};

constexpr PerEdition<Caption> kStatusCaption{
    .xrvset = {.text = XRV_TEXT("XRVSET", "入出力の状態"), .appendsFilePath = false, .peerText = {}},
    .xrvnet = {.text = XRV_TEXT("XRVNET", "状態"), .appendsFilePath = false, .peerText = XRV_TEXT("XRVNET", "入出力の状態 ")},
};

// How the monitor draws its texts in one program.
struct StatusLook {
    Rgb numbers;               // the input and output numbers and the sequence labels
    bool headingsTransparent;  // else on the opaque default background
    int secondHeadingY;        // "力" under "出"
};

constexpr PerEdition<StatusLook> kStatusLook{
    .xrvset = {.numbers = kStatusRed, .headingsTransparent = false, .secondHeadingY = 114},
    .xrvnet = {.numbers = kStatusBlack, .headingsTransparent = true, .secondHeadingY = 112},
};

}  // namespace

StatusMonitor::StatusMonitor(Session& session) : session_(session) {}

bool StatusMonitor::open() {
    if (!linkReady(session_)) {
        showNotConnected(session_);
        return false;
    }
    polling_ = true;
    session_.holdLinkFailures = true;
    session_.linkFailure.reset();
    // With 16 outputs the last label is read from positions 47 to 49, so 50 blanks are just enough
    // to blank every row.
    session_.work.statusReplyLine.assign(kStatusBlankLength, ' ');
    return true;
}

void StatusMonitor::close() {
    if (!polling_) return;
    stopPolling();
}

void StatusMonitor::stopPolling() {
    polling_ = false;
    session_.holdLinkFailures = false;
    session_.linkFailure.reset();
}

// The picture stays as it was; one box says why the poll has stopped.
bool StatusMonitor::stopOnLinkFailure() {
    if (!session_.linkFailure) return false;
    // Copied first, because stopPolling() clears the session's linkFailure before the box is
    // shown.
    const LinkFailure failure = *session_.linkFailure;
    stopPolling();
    session_.notifier.show(failure.style, failure.text);
    return true;
}

void StatusMonitor::tick() {
    if (!polling_ || inTick_) return;
    if (stopOnLinkFailure()) return;
    inTick_ = true;
    WorkingValues& w = session_.work;
    bool poll = true;
    if (w.replyErrorFlag != 0) {
        w.replyErrorFlag = 0;
        stopPolling();
        // When the poll stops, not which text: XRVSET still sends this tick's poll.
        poll = !isNet(session_.edition);
    }
    if (poll) {
        // The counter runs 0..99: odd values ask "ROS", even ones "ROCD". After 99 comes 0, so the
        // two still alternate across the wrap.
        w.statusPollCount = w.statusPollCount + 1 > 99 ? 0 : w.statusPollCount + 1;
        lastLine_ = w.statusPollCount % 2 == 1 ? "ROS\r\n" : "ROCD\r\n";
        sendLine(session_, *lastLine_);
    }
    inTick_ = false;
    // Sending may itself have recorded a failure. polling_ is already false when the box opens, so
    // a tick arriving meanwhile returns at once.
    stopOnLinkFailure();
}

const Caption& StatusMonitor::captionTexts() const {
    return kStatusCaption.of(session_.edition);
}

std::string StatusMonitor::caption(std::optional<std::string_view> peerAddress) const {
    return captionFor(kStatusCaption.of(session_.edition), session_.work.filePath, peerAddress);
}

StatusPlacement StatusMonitor::placement() const {
    return {0, 0, modelRow(session_.image.model).monitorWidth, 350};
}

StatusPicture StatusMonitor::picture() const {
    const StatusLook& look = kStatusLook.of(session_.edition);
    const int inputs = session_.inputs();
    StatusPicture p;
    for (int r = 0; r < kOutputs; ++r) {
        for (int c = 0; c < inputs; ++c) {
            const int left = 32 + kPitch * c;
            const int top = 34 + kPitch * r;
            const Rgb fill = session_.work.outputStatus[r] == c ? kStatusYellow : kStatusBlue;
            p.squares.push_back({left, top, left + kPitch, top + kPitch, fill});
        }
    }
    p.texts.push_back(
        {XRV_TEXT("StatusDialog", "入力"), 192, 0, kStatusRed, look.headingsTransparent, true});
    p.texts.push_back(
        {XRV_TEXT("StatusDialog", "出"), 0, 96, kStatusRed, look.headingsTransparent, true});
    p.texts.push_back({XRV_TEXT("StatusDialog", "力"), 0, look.secondHeadingY, kStatusRed,
                       look.headingsTransparent, true});
    for (int c = 0; c < inputs; ++c) {
        p.texts.push_back({twoDigits(c + 1), 32 + kPitch * c, 16, look.numbers, true, false});
    }
    for (int r = 0; r < kOutputs; ++r) {
        const bool letter = r >= 9;
        const std::string label = letter ? std::string(kOutputLetters[r - 9]) : twoDigits(r + 1);
        p.texts.push_back({label, 16, 32 + kPitch * r, look.numbers, true, letter});
    }
    const std::string& line = session_.work.statusReplyLine;
    for (int r = 0; r < kOutputs; ++r) {
        const std::size_t at = 2 + 3 * static_cast<std::size_t>(r);
        const bool sequence = at + 2 < line.size() && line[at] == 'S';
        const std::string label = sequence ? "S" + line.substr(at + 1, 2) : "   ";
        p.texts.push_back(
            {label, 32 + kPitch * inputs, 32 + kPitch * r, look.numbers, true, false});
    }
    return p;
}

}  // namespace xrv
