/*
 * Backs the alarm dialogs: it turns the stored settings into list entries and grid cells, and the
 * operator's picks into stored settings. A pick is checked against its list and written to the
 * session's image at once; set() later encodes from that image, not from the pick, and hands the
 * result to send(). Captions and cell texts come from per-edition tables. The channel selection
 * lives in the session, so the input, output and terminal forms share it. The constructors bring
 * the selections into range first, because later calls use them as array indexes without another
 * check.
 */
#include "catalogue/alarm_forms.h"

#include <algorithm>
#include <array>

#include "catalogue/alarms.h"

namespace xrv {

namespace {

// The upper bound is exclusive: with size 2, indexes 0 and 1 pass while -1 and 2 fail.
bool inList(int index, int size) {
    return index >= 0 && index < size;
}

// gridCells() walks a full page without checking the channel count. A model with 24 inputs would
// make its second page run over eight channels it does not have.
constexpr int kChannelPage = 16;
static_assert(everyModel([](const ModelRow& m) { return m.inputs % kChannelPage == 0; }),
              "the alarm grids show whole pages of 16 channels");

struct AlarmItemText {
    std::string_view caption;
    std::array<std::string_view, 2> entries;  // empty for the duration list
};

// Ties one item to its texts, its place in the image and its encoder, so the form's methods need
// no switch over the items.
struct AlarmItemRow {
    PerEdition<AlarmItemText> text;
    std::int32_t SettingsImage::*field;
    Encoded (*send)(const SettingsImage&);
};

constexpr std::array<std::string_view, 2> kSetOffOn{"OFF", "ON"};
constexpr std::array<std::string_view, 2> kNetOffOn{"OFF", " ON"};

// rowOf() uses the enum value as the index, so the rows must stay in the order of
// AlarmSettingsForm::Item.
constexpr AlarmItemRow kAlarmItems[] = {
    {.text = {.xrvset = {"Input Polarity", {"MAKE", "BREAK"}},
              .xrvnet = {"Input polarity", {"Make ", "Break"}}},
     .field = &SettingsImage::alarmPolarity,
     .send = SendAlarmPolarity},
    {.text = {.xrvset = {"Duration Time", {}}, .xrvnet = {"Duration time", {}}},
     .field = &SettingsImage::alarmDuration,
     .send = SendAlarmDuration},
    {.text = {.xrvset = {"Display", kSetOffOn}, .xrvnet = {"Display", kNetOffOn}},
     .field = &SettingsImage::alarmDisplay,
     .send = SendAlarmDisplay},
    {.text = {.xrvset = {"Buzzer Out", kSetOffOn}, .xrvnet = {"Buzzer out", kNetOffOn}},
     .field = &SettingsImage::alarmBuzzer,
     .send = SendAlarmBuzzer},
    {.text = {.xrvset = {"Return", kSetOffOn}, .xrvnet = {"Alarm return", kNetOffOn}},
     .field = &SettingsImage::alarmReturn,
     .send = SendAlarmReturn},
};

// The grid of the alarm input dialog and its Same list.
struct AlarmInputText {
    std::string_view cellTail;  // after "No.01=ch.01"
    std::string_view sameCaption;
};

constexpr PerEdition<AlarmInputText> kAlarmInputText{
    .xrvset = {.cellTail = "", .sameCaption = "Same Channel"},
    .xrvnet = {.cellTail = " ", .sameCaption = "Same channel"},
};

// A cell of the alarm output and terminal grids: "ch.01=" and one value per flag.
struct AlarmFlagCell {
    // In XRVSET an output that is ON takes three characters and OFF four, so each ON moves the
    // later values one place left. In XRVNET each value takes three and the separator makes it
    // four.
    std::string_view outputOn, terminalOn, off;
    std::string_view separator;  // between two values
};

// XRVSET pads an ON of the six signals to the width of "OFF ".
constexpr PerEdition<AlarmFlagCell> kAlarmFlagCell{
    .xrvset = {.outputOn = "ON ", .terminalOn = "ON  ", .off = "OFF ", .separator = ""},
    .xrvnet = {.outputOn = "ON ", .terminalOn = "ON ", .off = "OFF", .separator = " "},
};

const AlarmItemRow& rowOf(AlarmSettingsForm::Item item) {
    return kAlarmItems[static_cast<int>(item)];
}

}  // namespace

// Returns a reference into the session, so assigning to it changes what the next alarm form shows.
// Without an own alarm channel it is the selected input itself, and a pick here moves that too.
int& alarmChannelSelection(Session& session) {
    DialogSelections& sel = session.work.selections;
    return session.edition.alarmHasOwnChannel ? sel.alarmChannel : sel.input;
}

// --- Alarm settings ---

AlarmSettingsForm::AlarmSettingsForm(Session& session)
    : ItemForm(session, kAlarmSettingsCaption) {}

std::string_view AlarmSettingsForm::groupCaption(Item item) const {
    return rowOf(item).text.of(session_.edition).caption;
}

std::vector<std::string> alarmSettingEntries(const Edition& edition,
                                             AlarmSettingsForm::Item item) {
    if (item == AlarmSettingsForm::Item::Duration) {
        // Durations are stored from 0 but shown from 1: index 0 is the entry for 1, and the last
        // entry is kAlarmDurationMax + 1.
        return numberEntries(1, kAlarmDurationMax + 1, edition.twoDigitCountLists);
    }
    const auto& texts = rowOf(item).text.of(edition).entries;
    return {std::string(texts[0]), std::string(texts[1])};
}

std::vector<std::string> AlarmSettingsForm::entries(Item item) const {
    return alarmSettingEntries(session_.edition, item);
}

int AlarmSettingsForm::index(Item item) const {
    const int value = session_.image.*rowOf(item).field;
    // The list's own length is the bound, so the duration and the two-entry items need no separate
    // limits here.
    return inList(value, static_cast<int>(entries(item).size())) ? value : -1;
}

void AlarmSettingsForm::choose(Item item, int index) {
    // An index outside the list, such as -1 for no selection, leaves the image as it was.
    if (!inList(index, static_cast<int>(entries(item).size()))) return;
    store(session_.image.*rowOf(item).field, index);
}

void AlarmSettingsForm::set(Item item) {
    // A stored value out of range gives a refusal instead of a line, and that goes to send() as
    // well.
    send(rowOf(item).send(session_.image));
}

// --- Alarm inputs ---

AlarmInputForm::AlarmInputForm(Session& session)
    : ItemForm(session, kAlarmInputCaption),
      shownChannel_(0),
      same_(sameOnOpening(session.work.selections.alarmSameChannel, 0)) {
    // Called for its effect on the selection, since the result is dropped. It must come before
    // connectorIndex() is used as an array index below.
    clampedChannel(session.work.selections.alarmConnector, kAlarmConnectors);
    const int selection = clampedChannel(alarmChannelSelection(session), inputs());
    const int own = session.image.alarmInputChannel[connectorIndex()];
    // The stored channel may come from a model with more inputs. With 16 inputs a stored 20 shows
    // as index 15, while the image keeps 20.
    shownChannel_ = showsConnectorChannel() ? std::clamp(own, 0, inputs() - 1) : selection;
    // The remembered Same channel can also lie beyond the inputs of the model now in force.
    same_ = std::clamp(same_, 0, inputs() - 1);
}

// What the list follows, not a text: XRVNET the connector's own channel, XRVSET the operator.
bool AlarmInputForm::showsConnectorChannel() const {
    return isNet(session_.edition);
}

std::vector<std::string> AlarmInputForm::connectorEntries() const {
    return numberEntries(1, kAlarmConnectors, true);
}

std::vector<std::string> AlarmInputForm::channelEntries() const {
    return numberEntries(1, inputs(), true);
}

int AlarmInputForm::connectorIndex() const {
    return session_.work.selections.alarmConnector;
}
int AlarmInputForm::channelIndex() const {
    return shownChannel_;
}
int AlarmInputForm::sameIndex() const {
    return same_;
}

void AlarmInputForm::chooseConnector(int index) {
    if (!inList(index, kAlarmConnectors)) return;
    // From here the channel list follows the new connector in both editions; the editions differ
    // only on opening and in chooseSame(). The shared channel selection is not touched.
    session_.work.selections.alarmConnector = index;
    // A channel beyond the model in force shows as the list's last channel.
    shownChannel_ = std::clamp(session_.image.alarmInputChannel[index], 0, inputs() - 1);
}

void AlarmInputForm::chooseChannel(int index) {
    if (!inList(index, inputs())) return;
    // One pick changes three things: the list, the selection shared with the other alarm forms,
    // and the channel stored for the current connector.
    shownChannel_ = index;
    alarmChannelSelection(session_) = index;
    store(session_.image.alarmInputChannel[connectorIndex()], index);
}

void AlarmInputForm::chooseSame(int index) {
    if (!inList(index, inputs())) return;
    same_ = index;
    // Overwrites the channel of every connector, not just the selected one.
    for (auto& channel : session_.image.alarmInputChannel) store(channel, index);
    rememberSame(session_.work.selections.alarmSameChannel, index);
    // In XRVSET the channel list stays on the operator's last pick, although the connector's
    // stored channel has just changed.
    if (showsConnectorChannel()) shownChannel_ = index;
}

std::vector<std::string> AlarmInputForm::gridCells() const {
    const std::string_view tail = kAlarmInputText.of(session_.edition).cellTail;
    std::vector<std::string> cells;
    for (int n = 0; n < kAlarmConnectors; ++n) {
        const int channel = session_.image.alarmInputChannel[n];
        const std::string shown = inList(channel, kMaxInputs) ? twoDigits(channel + 1) : "??";
        cells.push_back("No." + twoDigits(n + 1) + "=ch." + shown + std::string(tail));
    }
    return cells;
}

std::string_view AlarmInputForm::sameCaption() const {
    return kAlarmInputText.of(session_.edition).sameCaption;
}

void AlarmInputForm::set() {
    // Sends the channels of all connectors in one line, so a single one beyond the model's inputs
    // refuses the whole command.
    send(SendAlarmInputs(session_.image));
}

// --- Alarm outputs and terminals ---

AlarmFlagsForm::AlarmFlagsForm(Session& session, Kind kind)
    : ItemForm(session, kind == Kind::Outputs ? kAlarmOutputCaption : kAlarmTerminalCaption),
      kind_(kind) {
    // channelIndex() is used to index the image's tables unchecked, so the shared selection has to
    // fit the model before anything else is called.
    clampedChannel(alarmChannelSelection(session), inputs());
}

int AlarmFlagsForm::flagCount() const {
    return kind_ == Kind::Outputs ? kAlarmOutputs : kAlarmTerminals;
}

std::string AlarmFlagsForm::flagCaption(int k) const {
    return (kind_ == Kind::Outputs ? "Output" : "Signal") + std::to_string(k + 1);
}

std::vector<std::string> AlarmFlagsForm::channelEntries() const {
    return numberEntries(1, inputs(), true);
}

std::vector<std::string> AlarmFlagsForm::flagEntries() const {
    return offOnEntries();
}

// Points at the channel's row inside the image, so writing through it changes the settings. The
// channel is not checked here, and only flagCount() values may be read.
std::int32_t* AlarmFlagsForm::flags(int channel) const {
    return kind_ == Kind::Outputs ? session_.image.alarmOutputs[channel].data()
                                  : session_.image.alarmTerminals[channel].data();
}

int AlarmFlagsForm::channelIndex() const {
    return alarmChannelSelection(session_);
}

int AlarmFlagsForm::flagIndex(int k) const {
    if (!inList(k, flagCount())) return -1;
    const int value = flags(channelIndex())[k];
    // A stored value other than 0 or 1 shows as no selection.
    return inList(value, 2) ? value : -1;
}

void AlarmFlagsForm::chooseChannel(int index) {
    // The grid follows this selection, so a pick in another group of sixteen also turns the page.
    if (inList(index, inputs())) alarmChannelSelection(session_) = index;
}

void AlarmFlagsForm::chooseFlag(int k, int index) {
    if (!inList(k, flagCount()) || !inList(index, 2)) return;
    store(flags(channelIndex())[k], index);
}

std::string AlarmFlagsForm::cellText(int channel, const std::int32_t* values) const {
    const AlarmFlagCell& text = kAlarmFlagCell.of(session_.edition);
    const std::string_view on = kind_ == Kind::Outputs ? text.outputOn : text.terminalOn;
    std::string cell = "ch." + twoDigits(channel + 1) + "=";
    for (int k = 0; k < flagCount(); ++k) {
        if (k > 0) cell.append(text.separator);
        // Only 1 reads as ON; any other value is shown as OFF.
        cell.append(values[k] == 1 ? on : text.off);
    }
    return cell;
}

std::vector<std::string> AlarmFlagsForm::gridCells() const {
    // Integer division rounds down to the start of the page: channel index 20 gives 16, so the
    // grid shows 16 to 31.
    const int first = channelIndex() / kChannelPage * kChannelPage;
    std::vector<std::string> cells;
    for (int c = first; c < first + kChannelPage; ++c) cells.push_back(cellText(c, flags(c)));
    return cells;
}

GridGeometry AlarmFlagsForm::gridGeometry() const {
    // Every value OFF: the widest layout, where each value stands four characters on.
    constexpr std::int32_t kAllOff[kAlarmTerminals]{};
    GridGeometry geometry = columnsOf(320);
    geometry.top = 26;
    // The reference starts with "ch.01=", six characters, so the first value is at 6 and the
    // second at 10. Each takes four places, of which the last is spacing, hence the length of 3.
    // The all-OFF row has six values, enough for the four outputs too.
    geometry.headings = {.count = flagCount(),
                         .y = 6,
                         .reference = cellText(0, kAllOff),
                         .firstValue = 6,
                         .valueStride = 4,
                         .valueLength = 3};
    return geometry;
}

void AlarmFlagsForm::set() {
    // Covers every channel of the model, not just the page on show.
    send(kind_ == Kind::Outputs ? SendAlarmOutputs(session_.image)
                                : SendAlarmTerminals(session_.image));
}

}  // namespace xrv
