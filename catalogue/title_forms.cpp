#include "catalogue/title_forms.h"

#include <algorithm>
#include <utility>

#include "catalogue/calendar.h"
#include "catalogue/titles.h"

namespace xrv {

namespace {

constexpr int kPageSize = 16;
constexpr int kFineSteps = 16;

bool inList(int index, int size) {
    return index >= 0 && index < size;
}

bool isAsciiWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isAsciiControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

}  // namespace

// --- Titles ---

TitleForm::TitleForm(Session& session, InputMethodSwitch inputMethod)
    : ItemForm(session, kTitleCaption),
      run_(session,
           {.intervalMs = session.edition.titleSetAllMs,
            .count = [&session] { return session.inputs(); },
            .item = [&session](int n) { return SendTitle(session.image, session.edition, n - 1); },
            .itemName = [](int n) { return "入力" + twoDigits(n); },
            .errorFlagBox = isNet(session.edition)}),
      inputMethod_(std::move(inputMethod)) {
    clampedChannel(session.work.selections.input, inputs());
}

TitleForm::~TitleForm() {
    restoreInputMethod();
}

void TitleForm::open() {
    if (inputMethod_ && !inputMethodWasOpen_) inputMethodWasOpen_ = inputMethod_(true);
}

bool TitleForm::close(const SjisString& fieldText) {
    if (!canClose()) return false;
    if (isNet(session_.edition)) editText(fieldText);
    restoreInputMethod();
    return true;
}

void TitleForm::restoreInputMethod() {
    if (inputMethodWasOpen_) inputMethod_(*std::exchange(inputMethodWasOpen_, std::nullopt));
}

std::vector<std::string> TitleForm::channelEntries() const {
    return numberEntries(1, inputs(), true);
}

int TitleForm::channelIndex() const {
    return session_.work.selections.input;
}

void TitleForm::chooseChannel(int index) {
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
    if (title == *stored) return true;
    title = std::move(*stored);
    session_.work.modified = 1;
    return true;
}

// A title never holds ASCII white space, which would shift the settings file's lines. No code
// page 932 trail byte is white space or a control byte, so each such byte is a whole character.
std::optional<SjisString> TitleForm::storedForm(const SjisString& typed) {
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
    if (stored.size() > static_cast<std::size_t>(kMaxTitleBytes)) return std::nullopt;
    return stored;
}

std::vector<TitleCell> TitleForm::gridCells() const {
    const int first = channelIndex() / kPageSize * kPageSize;
    const std::string_view prefix = isNet(session_.edition) ? "ch." : "in";
    std::vector<TitleCell> cells;
    for (int k = first; k < first + kPageSize; ++k) {
        cells.push_back({std::string(prefix) + twoDigits(k + 1) + "=", session_.image.titles[k]});
    }
    return cells;
}

std::string_view TitleForm::setAllLabel() const {
    return isNet(session_.edition) ? "全設定" : "全ch.設定";
}

void TitleForm::set() {
    if (runUnderWay()) return;
    send(SendTitle(session_.image, session_.edition, channelIndex()));
}

bool TitleForm::setAll() {
    return run_.start();
}

// --- Per-channel values ---

struct ChannelValueSpec {
    CaptionText caption;
    bool perInput;
    std::int32_t* (*table)(SettingsImage&);
    Encoded (*send)(const SettingsImage&, const Edition&);
    std::string_view cellPrefix;
    std::string_view valueCaption, netValueCaption, sameCaption;
    // List texts and grid texts, indexed by the stored value.
    std::array<std::string_view, 2> setEntries, netEntries, setCells, netCells;
    int DialogSelections::*same;
    int columnBase, columnPerModel;  // XRVSET grid: base - perModel * model
};

namespace {

constexpr std::array<std::string_view, 2> kOnOff{"OFF", "ON"};
constexpr std::array<std::string_view, 2> kNetOnOff{"OFF", "ON "};

const ChannelValueSpec kChannelValueSpecs[] = {
    {
        .caption = {.setText = "入力タイトル File Name ",
                    .setAppendsFilePath = true,
                    .netTitle = "入力タイトル",
                    .netPeerText = "入力タイトルの設定 "},
        .perInput = true,
        .table = [](SettingsImage& i) { return i.inputTitleDisplay.data(); },
        .send = [](const SettingsImage& i, const Edition&) { return SendInputTitleDisplay(i); },
        .cellPrefix = "in",
        .valueCaption = "Display",
        .netValueCaption = "Display",
        .sameCaption = "Same display",
        .setEntries = kOnOff,
        .netEntries = kNetOnOff,
        .setCells = kOnOff,
        .netCells = kNetOnOff,
        .same = &DialogSelections::sameInputTitleDisplay,
        .columnBase = 160,
        .columnPerModel = 40,
    },
    {
        .caption = {.setText = "出力タイトル File Name ",
                    .setAppendsFilePath = true,
                    .netTitle = "出力タイトル",
                    .netPeerText = "出力タイトルの設定 "},
        .perInput = false,
        .table = [](SettingsImage& i) { return i.outputTitleDisplay.data(); },
        .send = [](const SettingsImage& i, const Edition&) { return SendOutputTitleDisplay(i); },
        .cellPrefix = "out",
        .valueCaption = "Display",
        .netValueCaption = "Display",
        .sameCaption = "Same display",
        .setEntries = kOnOff,
        .netEntries = kNetOnOff,
        .setCells = kOnOff,
        .netCells = kNetOnOff,
        .same = &DialogSelections::sameOutputTitleDisplay,
        .columnBase = 160,
        .columnPerModel = 0,
    },
    // XRVSET stores 0 for top, XRVNET 1; each list shows its own numbering in index order.
    {
        .caption = {.setText = "タイトル表示位置 File Name ",
                    .setAppendsFilePath = true,
                    .netTitle = "タイトル表示位置",
                    .netPeerText = "タイトル表示位置の設定 "},
        .perInput = true,
        .table = [](SettingsImage& i) { return i.inputTitlePosition.data(); },
        .send = [](const SettingsImage& i, const Edition& e) { return SendTitlePosition(i, e); },
        .cellPrefix = "in",
        .valueCaption = "Position",
        .netValueCaption = "Title position",
        .sameCaption = "Same position",
        .setEntries = {"ﾄｯﾌﾟ", "ﾎﾞﾄﾑ"},
        .netEntries = {"ﾎﾞﾄﾑ", "ﾄｯﾌﾟ"},
        .setCells = {"ﾄｯﾌﾟ ", "ﾎﾞﾄﾑ "},
        .netCells = {"ﾎﾞﾄﾑ", "ﾄｯﾌﾟ"},
        .same = &DialogSelections::sameTitlePosition,
        .columnBase = 160,
        .columnPerModel = 42,
    },
    {
        .caption = {.setText = "入力カレンダ File Name ",
                    .setAppendsFilePath = true,
                    .netTitle = "入力カレンダー表示",
                    .netPeerText = "入力カレンダー表示 "},
        .perInput = true,
        .table = [](SettingsImage& i) { return i.inputCalendarDisplay.data(); },
        .send = [](const SettingsImage& i, const Edition&) { return SendInputCalendarDisplay(i); },
        .cellPrefix = "in",
        .valueCaption = "Display",
        .netValueCaption = "Display",
        .sameCaption = "Same display",
        .setEntries = kOnOff,
        .netEntries = kNetOnOff,
        .setCells = kOnOff,
        .netCells = kNetOnOff,
        .same = &DialogSelections::sameInputCalendarDisplay,
        .columnBase = 160,
        .columnPerModel = 40,
    },
    {
        .caption = {.setText = "出力カレンダ File Name ",
                    .setAppendsFilePath = true,
                    .netTitle = "出力カレンダー表示",
                    .netPeerText = "出力カレンダー表示 "},
        .perInput = false,
        .table = [](SettingsImage& i) { return i.outputCalendarDisplay.data(); },
        .send = [](const SettingsImage& i, const Edition&) { return SendOutputCalendarDisplay(i); },
        .cellPrefix = "out",
        .valueCaption = "Display",
        .netValueCaption = "Display",
        .sameCaption = "Same display",
        .setEntries = kOnOff,
        .netEntries = kNetOnOff,
        .setCells = {"OFF", "ON "},
        .netCells = kNetOnOff,
        .same = &DialogSelections::sameOutputCalendarDisplay,
        .columnBase = 160,
        .columnPerModel = 0,
    },
};

const ChannelValueSpec& specOf(ChannelValueKind kind) {
    return kChannelValueSpecs[static_cast<int>(kind)];
}

}  // namespace

ChannelValueForm::ChannelValueForm(Session& session, ChannelValueKind kind)
    : ItemForm(session, specOf(kind).caption),
      spec_(specOf(kind)),
      // XRVNET opens its Same list on the first entry every time.
      same_(isNet(session.edition) ? 0 : session.work.selections.*spec_.same) {
    clampedChannel(selectedChannel(), channelCount());
    same_ = std::clamp(same_, 0, 1);
}

bool ChannelValueForm::perInput() const {
    return spec_.perInput;
}
int ChannelValueForm::channelCount() const {
    return spec_.perInput ? inputs() : kOutputs;
}
std::int32_t* ChannelValueForm::table() const {
    return spec_.table(session_.image);
}

int& ChannelValueForm::selectedChannel() const {
    DialogSelections& sel = session_.work.selections;
    return spec_.perInput ? sel.input : sel.outputChannel;
}

std::vector<std::string> ChannelValueForm::channelEntries() const {
    return numberEntries(1, channelCount(), true);
}

std::vector<std::string> ChannelValueForm::valueEntries() const {
    const auto& entries = isNet(session_.edition) ? spec_.netEntries : spec_.setEntries;
    return {std::string(entries[0]), std::string(entries[1])};
}

std::string_view ChannelValueForm::valueCaption() const {
    return isNet(session_.edition) ? spec_.netValueCaption : spec_.valueCaption;
}

std::string_view ChannelValueForm::sameCaption() const {
    return spec_.sameCaption;
}

int ChannelValueForm::channelIndex() const {
    return selectedChannel();
}

int ChannelValueForm::valueIndex() const {
    const int value = table()[channelIndex()];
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
    store(table()[channelIndex()], index);
}

void ChannelValueForm::chooseSame(int index) {
    if (!inList(index, 2)) return;
    same_ = index;
    const bool net = isNet(session_.edition);
    if (!net) session_.work.selections.*spec_.same = index;
    // XRVSET: the model's inputs and all 32 output slots; XRVNET: all 64 inputs, 16 outputs.
    const int count =
        spec_.perInput ? (net ? kMaxInputs : inputs()) : (net ? kOutputs : kOutputSlots);
    for (int k = 0; k < count; ++k) store(table()[k], index);
}

std::vector<std::string> ChannelValueForm::gridCells() const {
    const auto& texts = isNet(session_.edition) ? spec_.netCells : spec_.setCells;
    std::vector<std::string> cells;
    for (int k = 0; k < channelCount(); ++k) {
        const int value = table()[k];
        const std::string_view shown = inList(value, 2) ? texts[value] : "???";
        cells.push_back(std::string(spec_.cellPrefix) + twoDigits(k + 1) + "=" +
                        std::string(shown));
    }
    return cells;
}

int ChannelValueForm::gridColumnWidth() const {
    return spec_.columnBase - spec_.columnPerModel * session_.image.model;
}

void ChannelValueForm::set() {
    send(spec_.send(session_.image, session_.edition));
}

// --- Fine position ---

FinePositionForm::FinePositionForm(Session& session) : ItemForm(session, kFinePositionCaption) {}

std::vector<std::string> FinePositionForm::stepEntries() const {
    return numberEntries(1, kFineSteps, isNet(session_.edition));
}

int FinePositionForm::topIndex() const {
    return inList(session_.image.titleFineTop, kFineSteps) ? session_.image.titleFineTop : -1;
}

int FinePositionForm::bottomIndex() const {
    return inList(session_.image.titleFineBottom, kFineSteps) ? session_.image.titleFineBottom : -1;
}

void FinePositionForm::chooseTop(int index) {
    if (!inList(index, kFineSteps)) return;
    store(session_.image.titleFineTop, index);
}

void FinePositionForm::chooseBottom(int index) {
    if (!inList(index, kFineSteps)) return;
    store(session_.image.titleFineBottom, index);
}

void FinePositionForm::setTop() {
    send(SendTitleFineTop(session_.image));
}
void FinePositionForm::setBottom() {
    send(SendTitleFineBottom(session_.image));
}

}  // namespace xrv
