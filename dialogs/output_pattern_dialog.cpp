/*
 * Shows an output pattern form as a grid, four lists, a recall button and the common button row. A
 * choice goes to the form first; refresh() then reads every list position and the grid back from
 * it, so a choice that also moves another index shows at once.
 */
#include "dialogs/output_pattern_dialog.h"

#include <QCoreApplication>

#include "dialogs/item_lists.h"

namespace xrv::gui {

OutputPatternDialog::OutputPatternDialog(DialogEnv& env, QWidget* parent)
    : ItemDialog(env, parent), logic_(env.session) {
    attach(logic_);
    addGrid(xrv::OutputPatternForm::kGridColumnWidth);

    QHBoxLayout* row = addRow();
    QGroupBox* group = nullptr;
    patternList_ = addListGroup(QStringLiteral("Pattern no."), &group, this);
    row->addWidget(group);
    outputList_ = addListGroup(QStringLiteral("Output no."), &group, this);
    row->addWidget(group);
    sourceList_ = addListGroup(QStringLiteral("Channel no."), &group, this);
    row->addWidget(group);
    sameSourceList_ = addListGroup(QStringLiteral("Same channel"), &group, this);
    row->addWidget(group);

    setShownEntries(patternList_, logic_.patternEntries());
    setShownEntries(outputList_, logic_.outputEntries());
    setShownEntries(sourceList_, logic_.sourceEntries());
    // Both channel lists get the same entries, so an index means the same source in either.
    setShownEntries(sameSourceList_, logic_.sourceEntries());

    // `choose` names the form's method for the list. The inner lambda copies it, because `handle`
    // and its parameters are gone when the choice comes.
    const auto handle = [this](QComboBox* list, void (xrv::OutputPatternForm::*choose)(int)) {
        onChoice(list, this, [this, choose](int index) {
            (logic_.*choose)(index);
            refresh();
        });
    };
    handle(patternList_, &xrv::OutputPatternForm::choosePattern);
    handle(outputList_, &xrv::OutputPatternForm::chooseOutput);
    handle(sourceList_, &xrv::OutputPatternForm::chooseSource);
    handle(sameSourceList_, &xrv::OutputPatternForm::chooseSameSource);

    recallButton_ = new QPushButton(QCoreApplication::translate("OutputPatternDialog", "切換え"), this);
    connect(recallButton_, &QPushButton::clicked, this, [this] {
        logic_.recall();
        refresh();
    });
    // Handing over the form's run is what adds Set all to the row.
    addButtons({recallButton_}, &logic_.run());
}

void OutputPatternDialog::refresh() {
    showSelection(patternList_, logic_.patternIndex());
    showSelection(outputList_, logic_.outputIndex());
    showSelection(sourceList_, logic_.sourceIndex());
    showSelection(sameSourceList_, logic_.sameSourceIndex());
    redrawGrid(logic_.gridCells());
}

}  // namespace xrv::gui
