#include "dialogs/fine_position_dialog.h"

#include <QCoreApplication>

#include "dialogs/item_lists.h"

namespace xrv::gui {

FinePositionDialog::FinePositionDialog(DialogEnv& env, QWidget* parent)
    : ItemDialog(env, parent), logic_(env.session) {
    attach(logic_);
    QHBoxLayout* row = addRow();
    topList_ = addStepGroup(row, QCoreApplication::translate("FinePositionDialog", "ﾄｯﾌﾟ"), &topSetButton_);
    bottomList_ = addStepGroup(row, QCoreApplication::translate("FinePositionDialog", "ﾎﾞﾄﾑ"), &bottomSetButton_);

    const auto handle = [this](QComboBox* list, void (xrv::FinePositionForm::*choose)(int)) {
        onChoice(list, this, [this, choose](int index) {
            (logic_.*choose)(index);
            refresh();
        });
    };
    handle(topList_, &xrv::FinePositionForm::chooseTop);
    handle(bottomList_, &xrv::FinePositionForm::chooseBottom);
    const auto bindSet = [this](QPushButton* button, void (xrv::FinePositionForm::*set)()) {
        connect(button, &QPushButton::clicked, this, [this, set] {
            (logic_.*set)();
            refresh();
        });
    };
    bindSet(topSetButton_, &xrv::FinePositionForm::setTop);
    bindSet(bottomSetButton_, &xrv::FinePositionForm::setBottom);

    addCloseButtons({}, true);
}

// The step list with its own "設定" under it.
QComboBox* FinePositionDialog::addStepGroup(QHBoxLayout* row, const QString& title,
                                            QPushButton** setButton) {
    QGroupBox* group = nullptr;
    QComboBox* list = addListGroup(title, &group, this);
    setShownEntries(list, logic_.stepEntries());
    *setButton = new QPushButton(QCoreApplication::translate("FinePositionDialog", "設定"), group);
    (*setButton)->setAutoDefault(false);
    group->layout()->addWidget(*setButton);
    row->addWidget(group);
    return list;
}

void FinePositionDialog::refresh() {
    showSelection(topList_, logic_.topIndex());
    showSelection(bottomList_, logic_.bottomIndex());
}

}  // namespace xrv::gui
