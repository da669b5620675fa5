/*
 * Fills drop-down lists, moves their selection and puts widgets into captioned group boxes. The
 * two functions that change a list block its signals meanwhile, so a dialog can refill or reselect
 * it from its own refresh without setting off a slot.
 */
#include "dialogs/item_lists.h"

#include "dialogs/qt_text.h"

#include <QSignalBlocker>
#include <QVBoxLayout>

namespace xrv::gui {

void setEntries(QComboBox* list, const std::vector<std::string>& entries,
                const std::function<QString(std::string_view)>& shown) {
    const QSignalBlocker quiet(list);
    list->clear();
    for (const std::string& entry : entries) list->addItem(shown ? shown(entry) : qtText(entry));
}

void showSelection(QComboBox* list, int index) {
    const QSignalBlocker quiet(list);
    // With 8 entries, index 9 shows entry 7; an empty list has count 0, so the result is -1, no
    // selection.
    list->setCurrentIndex(index < 0 ? -1 : std::min(index, list->count() - 1));
}

QGroupBox* groupAround(const QString& title, QWidget* content, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->addWidget(content);
    return box;
}

QComboBox* addListGroup(const QString& title, QGroupBox** group, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 4, 6, 4);
    auto* list = new QComboBox(box);
    list->setMaxVisibleItems(16);
    layout->addWidget(list);
    if (group) *group = box;
    return list;
}

}  // namespace xrv::gui
