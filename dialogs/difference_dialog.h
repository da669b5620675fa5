#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTreeWidget>
#include <functional>
#include <vector>

#include "catalogue/check_table.h"

namespace xrv::gui {

// "送信後の確認": every place whose value on the switcher differs from what was sent, grouped
// by item with a count (item, place, file value, switcher value, as the item dialogs show
// them), or that none does. コピー puts the rows on the clipboard as tab-separated text;
// 保存... writes them as a CSV file that spreadsheets read in Japanese.
class DifferenceDialog : public QDialog {
    Q_OBJECT
  public:
    using PickPath = std::function<QString(QWidget* owner)>;
    DifferenceDialog(const std::vector<CheckRow>& rows, QWidget* parent,
                     PickPath pickSavePath = {});

    QLabel* summary() const { return summary_; }
    QTreeWidget* table() const { return table_; }
    QPushButton* copyButton() const { return copy_; }
    QPushButton* saveButton() const { return save_; }

    // The rows as shown, one list of four cells each, the header first.
    const std::vector<QStringList>& rows() const { return rows_; }
    // The CSV file: UTF-8 with a byte order mark, CR LF line ends. False when it was not written.
    bool saveTo(const QString& path) const;

  private:
    void copyRows() const;
    void saveRows();

    std::vector<QStringList> rows_;
    PickPath pickSavePath_;
    QLabel* summary_;
    QTreeWidget* table_;
    QPushButton* copy_;
    QPushButton* save_;
};

// The rows as text: one line a row, cells separated by `separator`; a cell holding the
// separator, a quote or a line end is quoted, its quotes doubled.
QString rowsText(const std::vector<QStringList>& rows, QChar separator, const QString& lineEnd);

// Shows the dialog and returns once the operator has closed it.
void showDifferences(const std::vector<CheckRow>& rows, QWidget* parent);

}  // namespace xrv::gui
