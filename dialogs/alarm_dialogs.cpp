/*
 * Connects the lists of three alarm dialogs to the form logic each one holds. A constructor
 * attaches its logic, then builds lists whose callbacks pass the chosen index to that logic.
 * refresh() goes the other way, reading the current indices back into the lists and, in the two
 * dialogs with a grid, redrawing its cells.
 */
#include "dialogs/alarm_dialogs.h"

#include "dialogs/item_lists.h"

namespace xrv::gui {

AlarmSettingsDialog::AlarmSettingsDialog(DialogEnv& env, QWidget* parent)
    : ItemDialog(env, parent), logic_(env.session) {
    attach(logic_);
    QHBoxLayout* row = addRow();
    for (int i = 0; i < kItems; ++i) {
        // Captured by value below, since the callbacks run after the loop has ended.
        const auto item = static_cast<Item>(i);
        QGroupBox* group = nullptr;
        lists_[i] = addList(
            row, logic_.groupCaption(item), logic_.entries(item),
            [this, item](int index) { logic_.choose(item, index); }, &group);
        // Uses the group that addList handed back, so each Set button acts on the item of its own
        // list.
        sets_[i] = addGroupSetButton(group, [this, item] { logic_.set(item); });
    }
    addCloseButtons({}, true);
}

void AlarmSettingsDialog::refresh() {
    for (int i = 0; i < kItems; ++i) showSelection(lists_[i], logic_.index(static_cast<Item>(i)));
}

AlarmInputDialog::AlarmInputDialog(DialogEnv& env, QWidget* parent)
    : ItemDialog(env, parent), logic_(env.session) {
    attach(logic_);
    addGrid(xrv::AlarmInputForm::kGridColumnWidth);
    QHBoxLayout* row = addRow();
    connectorList_ = addList(row, "Connector no.", logic_.connectorEntries(),
                             [this](int index) { logic_.chooseConnector(index); });
    channelList_ = addList(row, "Channel no.", logic_.channelEntries(),
                           [this](int index) { logic_.chooseChannel(index); });
    // Offers the same channel entries as the list before it but reports to chooseSame, so the two
    // selections stay separate.
    sameList_ = addList(row, logic_.sameCaption(), logic_.channelEntries(),
                        [this](int index) { logic_.chooseSame(index); });
    addButtons({}, nullptr);
}

void AlarmInputDialog::refresh() {
    showSelection(connectorList_, logic_.connectorIndex());
    showSelection(channelList_, logic_.channelIndex());
    showSelection(sameList_, logic_.sameIndex());
    redrawGrid(logic_.gridCells());
}

AlarmFlagsDialog::AlarmFlagsDialog(DialogEnv& env, Kind kind, QWidget* parent)
    : ItemDialog(env, parent), logic_(env.session, kind) {
    attach(logic_);
    addGrid(logic_.gridGeometry());
    QHBoxLayout* row = addRow();
    channelList_ = addList(row, "Channel no.", logic_.channelEntries(),
                           [this](int index) { logic_.chooseChannel(index); });
    // Lists are appended in flag order, so flagLists_[k] belongs to flag k; refresh() relies on
    // this.
    for (int k = 0; k < logic_.flagCount(); ++k) {
        flagLists_.push_back(addList(row, logic_.flagCaption(k), logic_.flagEntries(),
                                     [this, k](int index) { logic_.chooseFlag(k, index); }));
    }
    addButtons({}, nullptr);
}

void AlarmFlagsDialog::refresh() {
    showSelection(channelList_, logic_.channelIndex());
    for (int k = 0; k < flagCount(); ++k) showSelection(flagLists_[k], logic_.flagIndex(k));
    redrawGrid(logic_.gridCells());
}

}  // namespace xrv::gui
