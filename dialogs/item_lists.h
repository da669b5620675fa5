#pragma once

#include <functional>
#include <string_view>

#include <QComboBox>
#include <QGroupBox>
#include <string>
#include <utility>
#include <vector>

namespace xrv::gui {

// The one way lists are built: the entries come in the order of their stored values, so the
// list index is always the value.
// `shown` gives each entry's text in the chosen language; none: the entry as it stands.
void setEntries(QComboBox* list, const std::vector<std::string>& entries,
                const std::function<QString(std::string_view)>& shown = {});

// The one way a list acts: on the operator's choice, the entry it already shows included;
// the program filling or selecting it runs nothing.
template <typename Act>
void onChoice(QComboBox* list, QObject* context, Act act) {
    QObject::connect(list, &QComboBox::activated, context, std::move(act));
}

// Shows `index` selected without running the list's change handler; -1 shows no selection,
// an index beyond the list its last entry.
void showSelection(QComboBox* list, int index);

// `content` inside a group box captioned `title`.
QGroupBox* groupAround(const QString& title, QWidget* content, QWidget* parent);

// A drop-down list inside a group box captioned `title`.
QComboBox* addListGroup(const QString& title, QGroupBox** group, QWidget* parent);

}  // namespace xrv::gui
