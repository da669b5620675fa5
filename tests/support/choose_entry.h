#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

namespace xrv::testing {

// Chosen as the operator chooses: the list's popup opened, `index` picked with Return, the
// entry the list already shows included.
inline void choose(QComboBox* list, int index) {
    list->showPopup();
    QAbstractItemView* view = list->view();
    view->setCurrentIndex(list->model()->index(index, list->modelColumn()));
    QTest::keyClick(view, Qt::Key_Return);
}

}  // namespace xrv::testing
