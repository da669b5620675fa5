#include "dialogs/sequence_pattern_dialog.h"

#include "dialogs/item_lists.h"

namespace xrv::gui {

SequencePatternDialog::SequencePatternDialog(DialogEnv& env, QWidget* parent)
    : ItemDialog(env, parent), logic_(env.session) {
    attach(logic_);
    addGrid(xrv::SequencePatternForm::kGridColumnWidth);

    QHBoxLayout* row = addRow();
    QGroupBox* group = nullptr;
    patternList_ = addListGroup(QStringLiteral("Pattern no."), &group, this);
    row->addWidget(group);
    channelList_ = addListGroup(QStringLiteral("Channel no."), &group, this);
    row->addWidget(group);
    timeList_ = addListGroup(QStringLiteral("Sequence time"), &group, this);
    row->addWidget(group);
    sameTimeList_ = addListGroup(QStringLiteral("Same time"), &group, this);
    row->addWidget(group);

    setShownEntries(patternList_, logic_.patternEntries());
    setShownEntries(channelList_, logic_.channelEntries());
    setShownEntries(timeList_, logic_.timeEntries());
    setShownEntries(sameTimeList_, logic_.sameTimeEntries());

    const auto handle = [this](QComboBox* list, void (xrv::SequencePatternForm::*choose)(int)) {
        onChoice(list, this, [this, choose](int index) {
            (logic_.*choose)(index);
            refresh();
        });
    };
    handle(patternList_, &xrv::SequencePatternForm::choosePattern);
    handle(channelList_, &xrv::SequencePatternForm::chooseChannel);
    handle(timeList_, &xrv::SequencePatternForm::chooseTime);
    handle(sameTimeList_, &xrv::SequencePatternForm::chooseSameTime);

    addButtons({}, &logic_.run());
}

void SequencePatternDialog::refresh() {
    showSelection(patternList_, logic_.patternIndex());
    showSelection(channelList_, logic_.channelIndex());
    showSelection(timeList_, logic_.timeIndex());
    showSelection(sameTimeList_, logic_.sameTimeIndex());
    redrawGrid(logic_.gridCells());
}

}  // namespace xrv::gui
