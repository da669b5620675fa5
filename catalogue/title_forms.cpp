#include "catalogue/title_forms.h"

#include <algorithm>
#include <utility>

#include "catalogue/calendar.h"
#include "catalogue/titles.h"
#include "core/reply_handler.h"
#include "core/text_mark.h"

namespace xrv {

namespace {

constexpr int kPageSize = 16;
constexpr int kOutputGridPitch = 160;
static_assert(everyModel([](const ModelRow& m) { return m.inputs % kPageSize == 0; }),
              "the title grid shows whole pages of 16 inputs");
constexpr int kFineSteps = 16;

// Also turns away negative indexes, such as the -1 that valueIndex() gives for no entry.
bool inList(int index, int size) {
    return index >= 0 && index < size;
}

constexpr PerEdition<TitleText> kTitleText{
    .xrvset = {.cellPrefix = "in", .setAllLabel = XRV_TEXT("XRVSET", "全ch.設定")},
    .xrvnet = {.cellPrefix = "ch.", .setAllLabel = XRV_TEXT("XRVNET", "全設定")},
};

bool isAsciiWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isAsciiControl(char c) {
    // char may be signed, in which case lead bytes from 0x80 up would be negative and pass for
    // control codes; the cast prevents that.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

}  // namespace

// --- Titles ---

TitleForm::TitleForm(Session& session, InputMethodSwitch inputMethod)
    : ItemForm(session, kTitleCaption),
      text_(kTitleText.of(session.edition)),
      run_(session,
           {.intervalMs = session.edition.titleSetAllMs,
            .count = [&session] { return session.inputs(); },
            .item = [&session](int n) { return SendTitle(session.image, session.edition, n - 1); },
            .itemName = [](int n) { return numberedItem(XRV_MESSAGE("Items", "入力"), twoDigits(n)); },
            // An extra box at the end of XRVNET's run, not a text of a box both show.
            .errorFlagBox = isNet(session.edition)}),
      inputMethod_(std::move(inputMethod)) {
    clampedChannel(session.work.selections.input, inputs());
}

TitleForm::~TitleForm() {
    // Covers a form destroyed without close(). After a close() the state has already been given
    // back and this does nothing.
    restoreInputMethod();
}

void TitleForm::open() {
    // The switch's answer is kept as the state to go back to. A second open() must not ask again,
    // or it would record the form's own setting instead of the one found at first.
    if (inputMethod_ && !inputMethodWasOpen_) inputMethodWasOpen_ = inputMethod_(true);
}

bool TitleForm::close(const SjisString& fieldText) {
    if (!canClose()) return false;
    // A step of its own: XRVNET takes the field once more, which XRVSET's close never does.
    if (isNet(session_.edition)) editText(fieldText);
    restoreInputMethod();
    return true;
}

void TitleForm::restoreInputMethod() {
    // The exchange empties the stored state before the switch is called, so the restoring happens
    // once however often this is reached. A stored state also implies that inputMethod_ is set,
    // since open() checks it.
    if (inputMethodWasOpen_) inputMethod_(*std::exchange(inputMethodWasOpen_, std::nullopt));
}

std::vector<std::string> TitleForm::channelEntries() const {
    return numberEntries(1, inputs(), true);
}

int TitleForm::channelIndex() const {
    return session_.work.selections.input;
}

void TitleForm::chooseChannel(int index) {
    // Locked lists keep the selection still, so the title being edited does not change underneath
    // the operator.
    if (listsLocked() || !inList(index, inputs())) return;
    session_.work.selections.input = index;
}

const SjisString& TitleForm::text() const {
    return session_.image.titles[channelIndex()];
}

bool TitleForm::editText(const SjisString& text) {
    if (listsLocked()) return false;
    std::optional<SjisString> stored = storedForm(text);
    if (!stored) return false;
    SjisString& title = session_.image.titles[channelIndex()];
    // An unchanged text counts as accepted but does not set the modified flag. The comparison uses
    // the stored form, so typing an ASCII space where a full-width one is stored is no change.
    if (title == *stored) return true;
    title = std::move(*stored);
    session_.work.modified = 1;
    return true;
}

// A title never holds ASCII white space, which would shift the settings file's lines. No code
// page 932 trail byte is white space or a control byte, so each such byte is a whole character.
std::optional<SjisString> TitleForm::storedForm(const SjisString& typed) {
    // Works on a copy, so a refusal halfway through leaves the title untouched. "A B" becomes four
    // bytes: A, 0x81 0x40, B.
    SjisString stored;
    for (char c : typed.bytes) {
        if (isAsciiWhiteSpace(c)) {
            stored.bytes.append("\x81\x40");
        } else if (isAsciiControl(c)) {
            return std::nullopt;
        } else {
            stored.bytes.push_back(c);
        }
    }
    // Checked after the spaces have grown to two bytes each: with the limit of 28, a typed text of
    // 28 bytes that holds one ASCII space comes to 29 and is refused.
    if (stored.size() > static_cast<std::size_t>(kMaxTitleBytes)) return std::nullopt;
    return stored;
}

std::vector<TitleCell> TitleForm::gridCells() const {
    // Integer division finds the start of the page: index 18 gives 18 / 16 * 16 = 16, so the cells
    // run from 17 to 32 as labelled.
    const int first = channelIndex() / kPageSize * kPageSize;
    std::vector<TitleCell> cells;
    for (int k = first; k < first + kPageSize; ++k) {
        cells.push_back(
            {std::string(text_.cellPrefix) + twoDigits(k + 1) + "=", session_.image.titles[k]});
    }
    return cells;
}

std::string_view TitleForm::setAllLabel() const {
    return text_.setAllLabel;
}

void TitleForm::set() {
    // A single send during the set-all run would put an extra command among the run's steps.
    if (runUnderWay()) return;
    // Sends the title from the image, so an edit that was refused is not part of it.
    send(SendTitle(session_.image, session_.edition, channelIndex()));
}

bool TitleForm::setAll() {
    return run_.start();
}

// --- Per-channel values ---

struct ChannelValueText {
    std::string_view valueCaption;
    // List texts and grid texts, indexed by the stored value.
    std::array<std::string_view, 2> entries, cells;
};

struct ChannelValueRow {
    CaptionText caption;
    bool perInput;
    std::int32_t* (*table)(SettingsImage&);
    Encoded (*send)(const SettingsImage&, const Edition&);
    std::string_view cellPrefix;
    std::string_view sameCaption;
    PerEdition<ChannelValueText> text;
    int DialogSelections::*same;
    int ModelRow::*modelPitch;  // XRVSET grid's column pitch for inputs; outputs' is fixed
};

namespace {

constexpr PerEdition<ChannelValueText> kDisplayText{
    .xrvset = {.valueCaption = "Display",
               .entries = kOffOnEntries.xrvset,
               .cells = kOffOnEntries.xrvset},
    .xrvnet = {.valueCaption = "Display",
               .entries = kOffOnEntries.xrvnet,
               .cells = kOffOnEntries.xrvnet},
};

const ChannelValueRow kChannelValueRows[] = {
    {
        .caption = {.names = {.xrvset = {.text = XRV_TEXT("XRVSET", "入力タイトル File Name "),
                                         .appendsFilePath = true,
                                         .peerText = {}},
                              .xrvnet = {.text = XRV_TEXT("XRVNET", "入力タイトル"),
                                         .appendsFilePath = false,
                                         .peerText = XRV_TEXT("XRVNET", "入力タイトルの設定 ")}}},
        .perInput = true,
        .table = [](SettingsImage& i) { return i.inputTitleDisplay.data(); },
        .send = [](const SettingsImage& i, const Edition&) { return SendInputTitleDisplay(i); },
        .cellPrefix = "in",
        .sameCaption = "Same display",
        .text = kDisplayText,
        .same = &DialogSelections::sameInputTitleDisplay,
        .modelPitch = &ModelRow::displayGridPitch,
    },
    {
        .caption = {.names = {.xrvset = {.text = XRV_TEXT("XRVSET", "出力タイトル File Name "),
                                         .appendsFilePath = true,
                                         .peerText = {}},
                              .xrvnet = {.text = XRV_TEXT("XRVNET", "出力タイトル"),
                                         .appendsFilePath = false,
                                         .peerText = XRV_TEXT("XRVNET", "出力タイトルの設定 ")}}},
        .perInput = false,
        .table = [](SettingsImage& i) { return i.outputTitleDisplay.data(); },
        .send = [](const SettingsImage& i, const Edition&) { return SendOutputTitleDisplay(i); },
        .cellPrefix = "out",
        .sameCaption = "Same display",
        .text = kDisplayText,
        .same = &DialogSelections::sameOutputTitleDisplay,
        .modelPitch = nullptr,
    },
    // XRVSET stores 0 for top, XRVNET 1; each list shows its own numbering in index order.
    {
        .caption = {.names = {.xrvset = {.text = XRV_TEXT("XRVSET", "タイトル表示位置 File Name "),
                                         .appendsFilePath = true,
                                         .peerText = {}},
                              .xrvnet = {.text = XRV_TEXT("XRVNET", "タイトル表示位置"),
                                         .appendsFilePath = false,
                                         .peerText = XRV_TEXT("XRVNET", "タイトル表示位置の設定 ")}}},
        .perInput = true,
        .table = [](SettingsImage& i) { return i.inputTitlePosition.data(); },
        .send = [](const SettingsImage& i, const Edition& e) { return SendTitlePosition(i, e); },
        .cellPrefix = "in",
        .sameCaption = "Same position",
        .text = {.xrvset = {.valueCaption = "Position",
                            .entries = {XRV_TEXT("XRVSET", "ﾄｯﾌﾟ"), XRV_TEXT("XRVSET", "ﾎﾞﾄﾑ")},
                            .cells = {XRV_TEXT("XRVSET", "ﾄｯﾌﾟ "), XRV_TEXT("XRVSET", "ﾎﾞﾄﾑ ")}},
                 .xrvnet = {.valueCaption = "Title position",
                            .entries = {XRV_TEXT("XRVNET", "ﾎﾞﾄﾑ"), XRV_TEXT("XRVNET", "ﾄｯﾌﾟ")},
                            .cells = {XRV_TEXT("XRVNET", "ﾎﾞﾄﾑ"), XRV_TEXT("XRVNET", "ﾄｯﾌﾟ")}}},
        .same = &DialogSelections::sameTitlePosition,
        .modelPitch = &ModelRow::positionGridPitch,
    },
    {
        .caption = {.names = {.xrvset = {.text = XRV_TEXT("XRVSET", "入力カレンダ File Name "),
                                         .appendsFilePath = true,
                                         .peerText = {}},
                              .xrvnet = {.text = XRV_TEXT("XRVNET", "入力カレンダー表示"),
                                         .appendsFilePath = false,
                                         .peerText = XRV_TEXT("XRVNET", "入力カレンダー表示 ")}}},
        .perInput = true,
        .table = [](SettingsImage& i) { return i.inputCalendarDisplay.data(); },
        .send = [](const SettingsImage& i, const Edition&) { return SendInputCalendarDisplay(i); },
        .cellPrefix = "in",
        .sameCaption = "Same display",
        .text = kDisplayText,
        .same = &DialogSelections::sameInputCalendarDisplay,
        .modelPitch = &ModelRow::displayGridPitch,
    },
    {
        .caption = {.names = {.xrvset = {.text = XRV_TEXT("XRVSET", "出力カレンダ File Name "),
                                         .appendsFilePath = true,
                                         .peerText = {}},
                              .xrvnet = {.text = XRV_TEXT("XRVNET", "出力カレンダー表示"),
                                         .appendsFilePath = false,
                                         .peerText = XRV_TEXT("XRVNET", "出力カレンダー表示 ")}}},
        .perInput = false,
        .table = [](SettingsImage& i) { return i.outputCalendarDisplay.data(); },
        .send = [](const SettingsImage& i, const Edition&) { return SendOutputCalendarDisplay(i); },
        .cellPrefix = "out",
        .sameCaption = "Same display",
        .text = {.xrvset = {.valueCaption = "Display",
                            .entries = kOffOnEntries.xrvset,
                            .cells = {"OFF", "ON "}},
                 .xrvnet = kDisplayText.xrvnet},
        .same = &DialogSelections::sameOutputCalendarDisplay,
        .modelPitch = nullptr,
    },
};

const ChannelValueRow& rowOf(ChannelValueKind kind) {
    return kChannelValueRows[static_cast<int>(kind)];
}

}  // namespace

// text_ and same_ are initialised from row_, so row_ has to be declared before both in the class;
// initialisation follows the order of declaration, not of this list.
ChannelValueForm::ChannelValueForm(Session& session, ChannelValueKind kind)
    : ItemForm(session, rowOf(kind).caption),
      row_(rowOf(kind)),
      text_(row_.text.of(session.edition)),
      same_(sameOnOpening(session.work.selections.*row_.same, 0)) {
    clampedChannel(selectedChannel(), channelCount());
    // The Same list has two entries, so a remembered choice outside 0..1 is pulled to the nearer
    // one.
    same_ = std::clamp(same_, 0, 1);
}

bool ChannelValueForm::perInput() const {
    return row_.perInput;
}
int ChannelValueForm::channelCount() const {
    return row_.perInput ? inputs() : kOutputs;
}
std::int32_t* ChannelValueForm::table() const {
    return row_.table(session_.image);
}

// Returns a reference into the session, so chooseChannel() can assign through it. Input dialogs
// use the same selection as the title form: an input chosen in one is the selected input in the
// other.
int& ChannelValueForm::selectedChannel() const {
    DialogSelections& sel = session_.work.selections;
    return row_.perInput ? sel.input : sel.outputChannel;
}

std::vector<std::string> ChannelValueForm::channelEntries() const {
    return numberEntries(1, channelCount(), true);
}

std::vector<std::string> channelValueEntries(const Edition& edition, ChannelValueKind kind) {
    const auto& entries = rowOf(kind).text.of(edition).entries;
    return {std::string(entries[0]), std::string(entries[1])};
}

std::vector<std::string> ChannelValueForm::valueEntries() const {
    return {std::string(text_.entries[0]), std::string(text_.entries[1])};
}

std::string_view ChannelValueForm::valueCaption() const {
    return text_.valueCaption;
}

std::string_view ChannelValueForm::sameCaption() const {
    return row_.sameCaption;
}

int ChannelValueForm::channelIndex() const {
    return selectedChannel();
}

int ChannelValueForm::valueIndex() const {
    const int value = table()[channelIndex()];
    // An out-of-range value, say 5, selects nothing in the list but stays in the image until the
    // operator chooses another.
    return inList(value, 2) ? value : -1;
}

int ChannelValueForm::sameIndex() const {
    return same_;
}

void ChannelValueForm::chooseChannel(int index) {
    if (!inList(index, channelCount())) return;
    selectedChannel() = index;
}

void ChannelValueForm::chooseValue(int index) {
    if (!inList(index, 2)) return;
    // Changes the image only for the selected channel; set() does the sending.
    store(table()[channelIndex()], index);
}

void ChannelValueForm::chooseSame(int index) {
    if (!inList(index, 2)) return;
    same_ = index;
    rememberSame(session_.work.selections.*row_.same, index);
    // How far the fill reaches is decided by these two counts, not by channelCount(), which
    // governs the lists and the grid.
    const int count = row_.perInput ? sameInputCount() : sameOutputCount();
    for (int k = 0; k < count; ++k) store(table()[k], index);
}

std::vector<ValueCell> ChannelValueForm::gridCells() const {
    std::vector<ValueCell> cells;
    for (int k = 0; k < channelCount(); ++k) {
        const int value = table()[k];
        cells.push_back({std::string(row_.cellPrefix) + twoDigits(k + 1) + "=",
                         inList(value, 2) ? text_.cells[value] : "???"});
    }
    return cells;
}

int ChannelValueForm::gridColumnWidth() const {
    return row_.modelPitch ? modelRow(session_.image.model).*row_.modelPitch : kOutputGridPitch;
}

void ChannelValueForm::set() {
    // No channel is passed, so the command does not depend on which one is selected.
    send(row_.send(session_.image, session_.edition));
}

// --- Fine position ---

FinePositionForm::FinePositionForm(Session& session) : ItemForm(session, kFinePositionCaption) {}

std::vector<std::string> fineStepEntries(const Edition& edition) {
    return numberEntries(1, kFineSteps, edition.twoDigitCountLists);
}

std::vector<std::string> FinePositionForm::stepEntries() const {
    return fineStepEntries(session_.edition);
}

int FinePositionForm::topIndex() const {
    // Stored values count from 0, so 0..15 map directly to the 16 entries, and the first entry
    // stands for 0. Anything else shows no selection and is not corrected here.
    return inList(session_.image.titleFineTop, kFineSteps) ? session_.image.titleFineTop : -1;
}

int FinePositionForm::bottomIndex() const {
    return inList(session_.image.titleFineBottom, kFineSteps) ? session_.image.titleFineBottom : -1;
}

void FinePositionForm::chooseTop(int index) {
    // An index outside the list is dropped, so this form can only store values that topIndex() is
    // able to show again.
    if (!inList(index, kFineSteps)) return;
    store(session_.image.titleFineTop, index);
}

void FinePositionForm::chooseBottom(int index) {
    if (!inList(index, kFineSteps)) return;
    store(session_.image.titleFineBottom, index);
}

void FinePositionForm::setTop() {
    // Top and bottom rows have separate commands, so setting one does not send a pending change of
    // the other.
    send(SendTitleFineTop(session_.image));
}
void FinePositionForm::setBottom() {
    send(SendTitleFineBottom(session_.image));
}

}  // namespace xrv
