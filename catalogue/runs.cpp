/*
 * Drives the two long timed runs: sending all settings to the switcher and reading them back. Each
 * maps a step number to one command line, through allItemsCommand or readBackCommand, and performs
 * one step per tick. The position lives in the session's setAllCounter, which both runs use. Steps
 * 1 to 64 are sequence patterns, 65 to 128 memory patterns, then come the single items, and last
 * one title per input. Both runs name their steps through the read-back requests, so the two step
 * orders must stay in line.
 */
#include "catalogue/runs.h"

#include <array>

#include "catalogue/alarms.h"
#include "catalogue/calendar.h"
#include "catalogue/password.h"
#include "catalogue/patterns.h"
#include "catalogue/routes.h"
#include "catalogue/titles.h"
#include "core/reply_handler.h"
#include "core/text_mark.h"
#include "core/send_path.h"

namespace xrv {

const PerEdition<RunDialogText> kAllItemsDialogText{
    .xrvset = {.caption = {.text = XRV_TEXT("XRVSET", "全項目の設定"), .appendsFilePath = false, .peerText = {}},
               .startButton = XRV_TEXT("RunDialog", "設定"),
               .closeButton = "CLOSE",
               .note = {},
               .stepBoxLeft = true},
    .xrvnet = {.caption = {.text = XRV_TEXT("XRVNET", "全項目の設定"),
                           .appendsFilePath = false,
                           .peerText = XRV_TEXT("XRVNET", "全項目の設定 ")},
               .startButton = XRV_TEXT("XRVNET", "全項目設定"),
               .closeButton = XRV_TEXT("XRVNET", "閉じる"),
               .note = {},
               .stepBoxLeft = false},
};
const PerEdition<RunDialogText> kReadBackDialogText{
    .xrvset = {.caption = {.text = XRV_TEXT("XRVSET", "設定項目の読み込み"),
                           .appendsFilePath = false,
                           .peerText = {}},
               .startButton = XRV_TEXT("XRVSET", "読み込み"),
               .closeButton = "CLOSE",
               .note = XRV_TEXT("XRVSET", "メインテナンス以外で読み込みを行なわないでください。"),
               .stepBoxLeft = true,
               .destinationCaption = XRV_TEXT("RunDialog", "読み込み元: ")},
    .xrvnet = {.caption = {.text = XRV_TEXT("XRVNET", "設定項目の読み込み"),
                           .appendsFilePath = false,
                           .peerText = XRV_TEXT("XRVNET", "設定項目の読み込み ")},
               .startButton = XRV_TEXT("XRVNET", "読み込み"),
               .closeButton = "CLOSE",
               .note = XRV_TEXT("XRVNET", "メインテナンス以外で読み込みは､行なわないでください。"),
               .stepBoxLeft = true,
               .destinationCaption = XRV_TEXT("RunDialog", "読み込み元: ")},
};

namespace {

constexpr int kPatternSteps = 64;
constexpr int kFirstSingleStep = 2 * kPatternSteps + 1;  // 129

using SingleItem = Encoded (*)(const SettingsImage&, const Edition&);

// Steps 129..148; each sends the line of the item's own Set button.
constexpr std::array<SingleItem, kAllItemsSingleSteps> kAllItemsSingles{
    [](const SettingsImage& i, const Edition&) { return SendInputTitleDisplay(i); },
    [](const SettingsImage& i, const Edition&) { return SendOutputTitleDisplay(i); },
    [](const SettingsImage& i, const Edition& e) { return SendTitlePosition(i, e); },
    [](const SettingsImage& i, const Edition&) { return SendCalendarRange(i); },
    [](const SettingsImage& i, const Edition&) { return SendCalendarSize(i); },
    [](const SettingsImage& i, const Edition&) { return SendInputCalendarDisplay(i); },
    [](const SettingsImage& i, const Edition&) { return SendOutputCalendarDisplay(i); },
    [](const SettingsImage& i, const Edition&) { return SendAlarmBuzzer(i); },
    [](const SettingsImage& i, const Edition&) { return SendAlarmDisplay(i); },
    [](const SettingsImage& i, const Edition&) { return SendAlarmDuration(i); },
    [](const SettingsImage& i, const Edition&) { return SendAlarmPolarity(i); },
    [](const SettingsImage& i, const Edition&) { return SendAlarmReturn(i); },
    [](const SettingsImage& i, const Edition&) { return SendAlarmInputs(i); },
    [](const SettingsImage& i, const Edition&) { return SendAlarmOutputs(i); },
    [](const SettingsImage& i, const Edition&) { return SendAlarmTerminals(i); },
    [](const SettingsImage& i, const Edition&) { return SendMenuLock(i); },
    [](const SettingsImage& i, const Edition&) { return SendPasswordNumber(i); },
    [](const SettingsImage& i, const Edition&) { return SendOperationLock(i); },
    [](const SettingsImage& i, const Edition&) { return SendTitleFineBottom(i); },
    [](const SettingsImage& i, const Edition&) { return SendTitleFineTop(i); },
};

// Steps 129..150: the same twenty items in the same order, then the live output status and
// the active memory pattern.
constexpr std::array<std::string_view, kReadBackSingleSteps> kReadBackSingles{
    "RCTI\r\n",  "RCTO\r\n",  "RCTPI\r\n", "RTSDR\r\n", "RTSDS\r\n", "RTSI\r\n",
    "RTSO\r\n",  "RABO\r\n",  "RAD\r\n",   "RADT\r\n",  "RAIP\r\n",  "RAR\r\n",
    "RAIN\r\n",  "RAOM\r\n",  "RAOS\r\n",  "RPM\r\n",   "RPN\r\n",   "RPO\r\n",
    "RCTAB\r\n", "RCTAT\r\n", "ROCD\r\n",  "ROP\r\n",
};

// The live output status is the one step no read-back route names.
constexpr MessageTemplate kOutputStatusItem = XRV_MESSAGE("Items", "入出力の状態");

// The item read-back step `step` asks for, as the dialogs name it.
Message readBackItem(int inputs, int step) {
    // The step must lie within the read-back run: outside it the request is empty, and dropping
    // its first character would throw. For step 5 the request "RSP05" is looked up as "SP05".
    const std::string request = readBackCommand(inputs, step);
    const Message item = itemNamed(replyRoutes(), std::string_view(request).substr(1));
    return item.empty() ? Message(kOutputStatusItem) : item;
}

}  // namespace

Message runDestination(const Session& session) {
    const bool serial = session.work.interfaceKind != kInterfaceTcp;
    const std::string peer = session.link.peerText(serial);
    // The slave address is added only on a serial link that uses one; over TCP the peer text is
    // enough.
    if (!serial || !usesSlaveAddress(session)) return peer;
    const Message slave = slaveText(session.work.slaveAddress);
    return peer.empty() ? slave : Message::joined({peer, slave}, " ");
}

Encoded allItemsCommand(const SettingsImage& image, const Edition& edition, int step) {
    const int inputs = inputCount(image);
    if (step < 1 || step > allItemsStepCount(inputs)) {
        return Encoded::refused({XRV_MESSAGE("Messages", "全項目の設定に手順 %1 はありません。"), {std::to_string(step)}});
    }
    // SendSequencePattern counts from 0 and SendMemoryPattern from 1: step 64 gives index 63, and
    // step 65 gives pattern 1. Memory row 0 is thus not part of this run.
    if (step <= kPatternSteps) return SendSequencePattern(image, step - 1);
    if (step <= 2 * kPatternSteps) return SendMemoryPattern(image, step - kPatternSteps);
    const int single = step - kFirstSingleStep;
    if (single < kAllItemsSingleSteps) return kAllItemsSingles[single](image, edition);
    // With twenty single items, step 149 is the first title, index 0.
    return SendTitle(image, edition, single - kAllItemsSingleSteps);
}

std::string readBackCommand(int inputs, int step) {
    // An empty string is the answer for a step outside the run.
    if (step < 1 || step > readBackStepCount(inputs)) return {};
    if (step <= kPatternSteps) return "RSP" + twoDigits(step) + "\r\n";
    if (step <= 2 * kPatternSteps) return "ROP" + twoDigits(step - kPatternSteps) + "\r\n";
    const int single = step - kFirstSingleStep;
    if (single < kReadBackSingleSteps) return std::string(kReadBackSingles[single]);
    // With 22 single requests, step 151 has single = 22 and asks for "RCT01"; titles count from 1
    // on the wire.
    return "RCT" + twoDigits(single - kReadBackSingleSteps + 1) + "\r\n";
}

// --- Send-all run ---

AllItemsRun::AllItemsRun(Session& session) : TimedRun(session, session.edition.allItemsMs) {
    progress_.range = stepCount();
}

int AllItemsRun::stepCount() const {
    return allItemsStepCount(session_.inputs());
}

Message AllItemsRun::itemName(int step) const {
    // The same items in the same order, but for the two read-back steps before the titles.
    const int titles = kFirstSingleStep + kAllItemsSingleSteps;
    // Up to step 148 the numbers agree. The titles start two steps later in the read-back run, so
    // step 149 here takes the name of step 151 there.
    const int readBackStep = step < titles ? step : step + kReadBackSingleSteps - kAllItemsSingleSteps;
    return readBackItem(session_.inputs(), readBackStep);
}

void AllItemsRun::performTick() {
    if (stopOnError()) return;
    const int s = session_.work.setAllCounter;
    const int n = stepCount();
    progress_.stepText = std::to_string(s);
    progress_.range = n;
    progress_.position = s;
    perform(s, allItemsCommand(session_.image, session_.edition, s));
    if (!running()) return;  // the switcher has gone
    // The counter moves on only after the step has been performed and the run is still alive, so a
    // run that ends inside perform leaves it at that step.
    session_.work.setAllCounter = s + 1;
    // The last step finishes the run in its own tick, unlike the read-back run, which takes one
    // more.
    if (s >= n) finish();
}

// --- Read-back run ---

ReadBackRun::ReadBackRun(Session& session, bool ownsItsReplies)
    : TimedRun(session, session.edition.readBackMs), ownsItsReplies_(ownsItsReplies) {
    progress_.range = stepCount();
}

bool ReadBackRun::confirmStart() {
    // A run that does not own its replies starts without a question and keeps no copy, so
    // settleStoppedShort later has nothing to do for it.
    if (!ownsItsReplies_) return true;
    // The question comes only when there are unsaved changes; a refusal returns before any copy is
    // made.
    if (session_.work.modified == 1 &&
        !session_.notifier.ask(session_.edition.questionCaption,
                               XRV_TEXT("Messages", "データを保存せずに読み込みますか？"))) {
        return false;
    }
    // The copy must be taken before the first reply is stored, as it is what a run stopped short
    // can go back to. The modified mark is kept with it so that both return together.
    before_ = Before{session_.image, session_.work.modified};
    return true;
}

// Decides what becomes of the image when a read-back ends early. It acts once per confirmed start,
// and only after the run has ended.
void ReadBackRun::settleStoppedShort() {
    if (running() || !before_) return;
    Before before = std::move(*before_);
    // Cleared before the question is asked, so a further call returns at once and does not ask
    // again.
    before_.reset();
    if (progress().closeDialog || lastStep() == 0) return;  // read everything, or nothing
    if (session_.notifier.ask(session_.edition.questionCaption, kStoppedShortQuestion)) {
        // Yes brings back the image and its modified mark as they were before the run.
        session_.image = before.image;
        session_.work.modified = before.modified;
    } else {
        // Otherwise the image may mix values just read with older ones, so it is marked as having
        // unsaved changes.
        session_.work.modified = 1;
    }
}

int ReadBackRun::stepCount() const {
    return readBackStepCount(session_.inputs());
}

Message ReadBackRun::itemName(int step) const {
    return readBackItem(session_.inputs(), step);
}

void ReadBackRun::performTick() {
    if (stopOnError()) return;
    const int s = session_.work.setAllCounter;
    const int n = stepCount();
    progress_.stepText = std::to_string(s);
    progress_.range = n;
    progress_.position = s;
    // The counter moves on before the request goes out, so it already names the next step while
    // perform runs.
    session_.work.setAllCounter = s + 1;
    // The run ends one tick after its last request: with n steps, tick n sends the last one and
    // the next tick, with s = n + 1, sends nothing and finishes.
    if (s > n) {
        finish();
        return;
    }
    perform(s, Encoded::of(readBackCommand(session_.inputs(), s)));
}

}  // namespace xrv
