#include "catalogue/alarm_forms.h"

#include <algorithm>
#include <array>

#include "catalogue/alarms.h"

namespace xrv {

namespace {

bool inList(int index, int size) {
    return index >= 0 && index < size;
}

struct AlarmItemSpec {
    std::string_view setCaption, netCaption;
    std::array<std::string_view, 2> setEntries, netEntries;  // empty for the duration list
    std::int32_t SettingsImage::*field;
    Encoded (*send)(const SettingsImage&);
};

constexpr AlarmItemSpec kAlarmItems[] = {
    {"Input Polarity",
     "Input polarity",
     {"MAKE", "BREAK"},
     {"Make ", "Break"},
     &SettingsImage::alarmPolarity,
     SendAlarmPolarity},
    {"Duration Time", "Duration time", {}, {}, &SettingsImage::alarmDuration, SendAlarmDuration},
    {"Display",
     "Display",
     {"OFF", "ON"},
     {"OFF", " ON"},
     &SettingsImage::alarmDisplay,
     SendAlarmDisplay},
    {"Buzzer Out",
     "Buzzer out",
     {"OFF", "ON"},
     {"OFF", " ON"},
     &SettingsImage::alarmBuzzer,
     SendAlarmBuzzer},
    {"Return",
     "Alarm return",
     {"OFF", "ON"},
     {"OFF", " ON"},
     &SettingsImage::alarmReturn,
     SendAlarmReturn},
};

const AlarmItemSpec& specOf(AlarmSettingsForm::Item item) {
    return kAlarmItems[static_cast<int>(item)];
}

}  // namespace

int& alarmChannelSelection(Session& session) {
    DialogSelections& sel = session.work.selections;
    return isNet(session.edition) ? sel.input : sel.alarmChannel;
}

// --- Alarm settings ---

AlarmSettingsForm::AlarmSettingsForm(Session& session)
    : ItemForm(session, kAlarmSettingsCaption) {}

std::string_view AlarmSettingsForm::groupCaption(Item item) const {
    return isNet(session_.edition) ? specOf(item).netCaption : specOf(item).setCaption;
}

std::vector<std::string> AlarmSettingsForm::entries(Item item) const {
    if (item == Item::Duration) {
        return numberEntries(1, kAlarmDurationMax + 1, isNet(session_.edition));
    }
    const auto& texts = isNet(session_.edition) ? specOf(item).netEntries : specOf(item).setEntries;
    return {std::string(texts[0]), std::string(texts[1])};
}

int AlarmSettingsForm::index(Item item) const {
    const int value = session_.image.*specOf(item).field;
    return inList(value, static_cast<int>(entries(item).size())) ? value : -1;
}

void AlarmSettingsForm::choose(Item item, int index) {
    if (!inList(index, static_cast<int>(entries(item).size()))) return;
    store(session_.image.*specOf(item).field, index);
}

void AlarmSettingsForm::set(Item item) {
    send(specOf(item).send(session_.image));
}

// --- Alarm inputs ---

AlarmInputForm::AlarmInputForm(Session& session)
    : ItemForm(session, kAlarmInputCaption),
      shownChannel_(0),
      same_(isNet(session.edition) ? 0 : session.work.selections.alarmSameChannel) {
    clampedChannel(session.work.selections.alarmConnector, kAlarmConnectors);
    const int selection = clampedChannel(alarmChannelSelection(session), inputs());
    // XRVSET opens on the shared alarm channel, XRVNET on the connector's own channel.
    const int own = session.image.alarmInputChannel[connectorIndex()];
    shownChannel_ = isNet(session.edition) ? std::clamp(own, 0, inputs() - 1) : selection;
    same_ = std::clamp(same_, 0, inputs() - 1);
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
    session_.work.selections.alarmConnector = index;
    // A channel beyond the model in force shows as the list's last channel.
    shownChannel_ = std::clamp(session_.image.alarmInputChannel[index], 0, inputs() - 1);
}

void AlarmInputForm::chooseChannel(int index) {
    if (!inList(index, inputs())) return;
    shownChannel_ = index;
    alarmChannelSelection(session_) = index;
    store(session_.image.alarmInputChannel[connectorIndex()], index);
}

void AlarmInputForm::chooseSame(int index) {
    if (!inList(index, inputs())) return;
    same_ = index;
    for (auto& channel : session_.image.alarmInputChannel) store(channel, index);
    if (isNet(session_.edition)) {
        shownChannel_ = index;
    } else {
        session_.work.selections.alarmSameChannel = index;
    }
}

std::vector<std::string> AlarmInputForm::gridCells() const {
    const std::string_view tail = isNet(session_.edition) ? " " : "";
    std::vector<std::string> cells;
    for (int n = 0; n < kAlarmConnectors; ++n) {
        const int channel = session_.image.alarmInputChannel[n];
        const std::string shown = inList(channel, kMaxInputs) ? twoDigits(channel + 1) : "??";
        cells.push_back("No." + twoDigits(n + 1) + "=ch." + shown + std::string(tail));
    }
    return cells;
}

std::string_view AlarmInputForm::sameCaption() const {
    return isNet(session_.edition) ? "Same channel" : "Same Channel";
}

void AlarmInputForm::set() {
    send(SendAlarmInputs(session_.image));
}

// --- Alarm outputs and terminals ---

AlarmFlagsForm::AlarmFlagsForm(Session& session, Kind kind)
    : ItemForm(session, kind == Kind::Outputs ? kAlarmOutputCaption : kAlarmTerminalCaption),
      kind_(kind) {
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
    return {"OFF", isNet(session_.edition) ? "ON " : "ON"};
}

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
    return inList(value, 2) ? value : -1;
}

void AlarmFlagsForm::chooseChannel(int index) {
    if (inList(index, inputs())) alarmChannelSelection(session_) = index;
}

void AlarmFlagsForm::chooseFlag(int k, int index) {
    if (!inList(k, flagCount()) || !inList(index, 2)) return;
    store(flags(channelIndex())[k], index);
}

std::vector<std::string> AlarmFlagsForm::gridCells() const {
    const bool net = isNet(session_.edition);
    // XRVSET pads an ON of the six signals to the width of "OFF ".
    const std::string_view on = net ? "ON " : (kind_ == Kind::Outputs ? "ON " : "ON  ");
    const std::string_view off = net ? "OFF" : "OFF ";
    const int first = channelIndex() / 16 * 16;
    std::vector<std::string> cells;
    for (int c = first; c < first + 16; ++c) {
        std::string cell = "ch." + twoDigits(c + 1) + "=";
        for (int k = 0; k < flagCount(); ++k) {
            if (net && k > 0) cell.push_back(' ');
            cell.append(flags(c)[k] == 1 ? on : off);
        }
        cells.push_back(std::move(cell));
    }
    return cells;
}

GridGeometry AlarmFlagsForm::gridGeometry() const {
    std::string heading;
    for (int k = 0; k < flagCount(); ++k) {
        if (k > 0) heading.append("    ");
        heading.append(std::to_string(k + 1));
    }
    const int headingX = kind_ == Kind::Outputs ? 66 : 70;
    GridGeometry geometry = columnsOf(320);
    geometry.top = 26;
    geometry.headings = {{headingX, 6, heading}, {headingX + 320, 6, heading}};
    return geometry;
}

void AlarmFlagsForm::set() {
    send(kind_ == Kind::Outputs ? SendAlarmOutputs(session_.image)
                                : SendAlarmTerminals(session_.image));
}

}  // namespace xrv
