#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <string>
#include <vector>

namespace xrv::gui {

// The one way lists are built: the entries come in the order of their stored values, so the
// list index is always the value.
void setEntries(QComboBox* list, const std::vector<std::string>& entries);

// Shows `index` selected without running the list's change handler; -1 shows no selection,
// an index beyond the list its last entry.
void showSelection(QComboBox* list, int index);

// `content` inside a group box captioned `title`.
QGroupBox* groupAround(const QString& title, QWidget* content, QWidget* parent);

// A drop-down list inside a group box captioned `title`.
QComboBox* addListGroup(const QString& title, QGroupBox** group, QWidget* parent);

}  // namespace xrv::gui
