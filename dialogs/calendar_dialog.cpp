/*
 * Builds the calendar dialog's lists and buttons and ties each of them to the form logic. A choice
 * in a list goes to the logic at once, while a group's button calls the matching set method. The
 * widgets hold no state of their own: refresh() selects in each list what the logic reports.
 */
#include "dialogs/calendar_dialog.h"

#include <QDateTime>

#include "dialogs/item_lists.h"
#include "dialogs/qt_text.h"

namespace xrv::gui {

// Date and time come from one reading of the clock; two readings could straddle midnight and pair
// the old date with the new time.
LocalDateTime localDateTime() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

CalendarDialog::CalendarDialog(DialogEnv& env, QWidget* parent, const LocalDateTime& now)
    : ItemDialog(env, parent), logic_(env.session, now) {
    attach(logic_);

    QHBoxLayout* row = addRow();
    QGroupBox* group = nullptr;
    // The index doubles as the Field value, so kFields has to match the enumerators and their
    // order decides the order of the groups.
    for (int f = 0; f < kFields; ++f) {
        const auto field = static_cast<Field>(f);
        // addList hands back the group box it made through `group`, and the button below is then
        // placed in that same box.
        fieldLists_[f] = addList(
            row, logic_.fieldCaption(field), logic_.entries(field),
            [this, field](int index) { logic_.choose(field, index); }, &group);
        fieldSets_[f] = addGroupSetButton(group, [this, field] { logic_.set(field); });
    }

    row = addRow();
    // This group has a button but no list, so its box and layout are made here instead of by
    // addList.
    group = new QGroupBox(shown(logic_.thirtySecondAdjustCaption()), this);
    (new QVBoxLayout(group))->setContentsMargins(6, 4, 6, 4);
    adjustButton_ = addGroupSetButton(group, [this] { logic_.setThirtySecondAdjust(); });
    row->addWidget(group);

    rangeList_ = addList(
        row, logic_.rangeCaption(), logic_.rangeEntries(),
        [this](int index) { logic_.chooseRange(index); }, &group);
    rangeSet_ = addGroupSetButton(group, [this] { logic_.setRange(); });
    sizeList_ = addList(
        row, logic_.sizeCaption(), logic_.sizeEntries(),
        [this](int index) { logic_.chooseSize(index); }, &group);
    sizeSet_ = addGroupSetButton(group, [this] { logic_.setSize(); });

    addCloseButtons({}, logic_.hasOkButton());
}

void CalendarDialog::refresh() {
    for (int f = 0; f < kFields; ++f) {
        showSelection(fieldLists_[f], logic_.index(static_cast<Field>(f)));
    }
    showSelection(rangeList_, logic_.rangeIndex());
    showSelection(sizeList_, logic_.sizeIndex());
}

}  // namespace xrv::gui
