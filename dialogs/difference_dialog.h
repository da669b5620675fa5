#pragma once

#include <QDialog>
#include <QLabel>
#include <QTableWidget>
#include <vector>

#include "catalogue/image_diff.h"

namespace xrv::gui {

// "送信後の確認": every item whose value on the switcher differs from what was sent, in a
// table (item, place, sent value, switcher value), or that none does.
class DifferenceDialog : public QDialog {
    Q_OBJECT
  public:
    DifferenceDialog(const std::vector<ImageDifference>& differences, QWidget* parent);

    QLabel* summary() const { return summary_; }
    QTableWidget* table() const { return table_; }

  private:
    QLabel* summary_;
    QTableWidget* table_;
};

// Shows the dialog and returns once the operator has closed it.
void showDifferences(const std::vector<ImageDifference>& differences, QWidget* parent);

}  // namespace xrv::gui
