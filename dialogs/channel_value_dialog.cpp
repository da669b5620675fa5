/*
 * Builds one dialog for several per-channel settings; the kind passed to the logic decides
 * captions, entries and grid contents. Three lists choose a channel, its value and a value for the
 * "same" function, and a grid shows the cells the logic supplies. Each choice goes to the logic
 * first, and refresh() then redraws everything from it.
 */
#include "dialogs/channel_value_dialog.h"

#include "dialogs/item_lists.h"
#include "dialogs/qt_text.h"

namespace xrv::gui {

ChannelValueDialog::ChannelValueDialog(DialogEnv& env, ChannelValueKind kind, QWidget* parent)
    : ItemDialog(env, parent), logic_(env.session, kind) {
    attach(logic_);
    addGrid(logic_.gridColumnWidth());

    QHBoxLayout* row = addRow();
    QGroupBox* group = nullptr;
    channelList_ = addListGroup(QStringLiteral("Channel no."), &group, this);
    row->addWidget(group);
    valueList_ = addListGroup(shown(logic_.valueCaption()), &group, this);
    row->addWidget(group);
    sameList_ = addListGroup(shown(logic_.sameCaption()), &group, this);
    row->addWidget(group);

    setShownEntries(channelList_, logic_.channelEntries());
    setShownEntries(valueList_, logic_.valueEntries());
    // The "same" list offers the same entries as the value list, but keeps its own selection in
    // the logic.
    setShownEntries(sameList_, logic_.valueEntries());

    // One handler serves all three lists, with the logic's method passed as a member pointer. It
    // captures `choose` by value because the connection outlives this constructor. The full
    // refresh is needed since choosing a channel can change which value has to be shown.
    const auto handle = [this](QComboBox* list, void (xrv::ChannelValueForm::*choose)(int)) {
        onChoice(list, this, [this, choose](int index) {
            (logic_.*choose)(index);
            refresh();
        });
    };
    handle(channelList_, &xrv::ChannelValueForm::chooseChannel);
    handle(valueList_, &xrv::ChannelValueForm::chooseValue);
    handle(sameList_, &xrv::ChannelValueForm::chooseSame);

    addButtons({}, nullptr);
}

// Rebuilds all the grid's cells from the logic, each as its label followed directly by its value.
void ChannelValueDialog::refresh() {
    showSelection(channelList_, logic_.channelIndex());
    showSelection(valueList_, logic_.valueIndex());
    showSelection(sameList_, logic_.sameIndex());
    QStringList cells;
    for (const xrv::ValueCell& cell : logic_.gridCells())
        cells << qtText(cell.label) + shown(cell.value);
    redrawGrid(cells);
}

}  // namespace xrv::gui
