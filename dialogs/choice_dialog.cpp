/*
 * Builds a modal dialog from whatever lists a ChoiceForm describes, and passes each choice back to
 * that form by list number. The form holds the selections; showSelections() copies them to the
 * widgets when the dialog is shown and after each choice. OK calls the form's ok() before closing,
 * whereas the close button only rejects. The form is held by reference and must outlive the
 * dialog.
 */
#include "dialogs/choice_dialog.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include "dialogs/item_lists.h"
#include "dialogs/qt_text.h"


namespace xrv::gui {

namespace {

// The notes as a second column of the list's drop-down, and a label under the list.
QLabel* addNotes(QComboBox* list, QGroupBox* group, const std::vector<xrv::Message>& notes) {
    auto* view = new QTreeView(list);
    view->setHeaderHidden(true);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    // The list takes ownership of the view. The closed list still shows column 0 only, which is
    // why the note needs a label as well.
    list->setView(view);
    // A QComboBox uses a QStandardItemModel unless given another model, and the cast relies on
    // that.
    auto* model = qobject_cast<QStandardItemModel*>(list->model());
    for (std::size_t row = 0; row < notes.size(); ++row) {
        model->setItem(static_cast<int>(row), 1, new QStandardItem(shownMessage(notes[row])));
    }
    view->resizeColumnToContents(0);
    view->resizeColumnToContents(1);
    // The drop-down would otherwise be only as wide as the list and hide part of the notes.
    view->setMinimumWidth(view->columnWidth(0) + view->columnWidth(1) + 8);
    auto* label = new QLabel(group);
    group->layout()->addWidget(label);
    return label;
}

}  // namespace

ChoiceDialog::ChoiceDialog(xrv::ChoiceForm& logic, std::function<void()> onOpened,
                           QWidget* parent)
    : QDialog(parent),
      logic_(logic),
      onOpened_(std::move(onOpened)),
      okButton_(new QPushButton(QStringLiteral("OK"), this)) {
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(dialogText(logic_.programName(), "LinkDialog", logic_.title()));

    auto* layout = new QHBoxLayout(this);
    // The window follows its size hint and cannot be resized by hand, so it adapts when a note of
    // another length appears.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* groups = new QVBoxLayout;
    layout->addLayout(groups);
    const std::vector<ChoiceList> choices = logic_.lists();
    for (std::size_t i = 0; i < choices.size(); ++i) {
        QGroupBox* group = nullptr;
        QComboBox* list = addListGroup(dialogText(logic_.programName(), "LinkDialog", choices[i].group), &group, this);
        list->setMinimumWidth(120);
        setEntries(list, choices[i].entries, [this](std::string_view entry) {
            return dialogText(logic_.programName(), "LinkDialog", entry);
        });
        // A null entry keeps notes_ in step with lists_, so one index serves both.
        notes_.push_back(choices[i].notes.empty()
                             ? nullptr
                             : addNotes(list, group, choices[i].notes));
        list->setEnabled(logic_.choosable());
        // `i` is captured by value, as the loop variable is gone when the user chooses. All lists
        // are shown anew because the form may answer one choice by changing another selection.
        onChoice(list, this, [this, i](int index) {
            logic_.choose(static_cast<int>(i), index);
            showSelections();
        });
        groups->addWidget(group);
        lists_.push_back(list);
    }

    auto* buttons = new QVBoxLayout;
    layout->addLayout(buttons);
    okButton_->setDefault(true);
    buttons->addWidget(okButton_);
    connect(okButton_, &QPushButton::clicked, this, &ChoiceDialog::accept);
    if (!logic_.closeText().empty()) {
        closeButton_ = new QPushButton(dialogText(logic_.programName(), "LinkDialog", logic_.closeText()), this);
        // Without this, the button would become the default when focused and take the Enter key
        // from OK.
        closeButton_->setAutoDefault(false);
        buttons->addWidget(closeButton_);
        connect(closeButton_, &QPushButton::clicked, this, &ChoiceDialog::reject);
    }
    buttons->addStretch(1);
}

void ChoiceDialog::showSelections() {
    for (std::size_t i = 0; i < lists_.size(); ++i) {
        showSelection(lists_[i], logic_.selection(static_cast<int>(i)));
        if (!notes_[i]) continue;
        // The index is -1 when nothing is selected, and the note is then blanked rather than left
        // from an earlier entry.
        const int shown = lists_[i]->currentIndex();
        notes_[i]->setText(shown < 0 ? QString()
                                     : lists_[i]->model()->index(shown, 1).data().toString());
    }
}

void ChoiceDialog::accept() {
    // The form finishes before the dialog closes, so a caller returning from exec() finds its work
    // done.
    logic_.ok();
    QDialog::accept();
}

void ChoiceDialog::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, as when a minimised window is restored.
    // Skipping them keeps onOpened_ from running again for a dialog that is already open.
    if (!event->spontaneous()) {
        showSelections();
        if (onOpened_) onOpened_();
    }
    QDialog::showEvent(event);
}

}  // namespace xrv::gui
