/*
 * Turns a list of differences into a read-only table with one row for each, or into a single
 * sentence when the list is empty. Two helpers choose the text of the file and switcher columns by
 * the kind of difference, so that secret values stay out of the table.
 */
#include "dialogs/difference_dialog.h"

#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>


namespace xrv::gui {

namespace {

// A secret becomes a fixed run of six marks, so not even its length shows. An unsent value keeps
// its text and gains a note; a plain difference leaves the switch and is returned as it is.
QString sentValue(const ImageDifference& d) {
    switch (d.kind) {
        case ImageDifference::Kind::Secret:
            return QStringLiteral("＊＊＊＊＊＊");
        case ImageDifference::Kind::NotSent:
            return QString::fromStdString(d.imageValue) + QStringLiteral("（未送信）");
        case ImageDifference::Kind::Differs:
            break;
    }
    return QString::fromStdString(d.imageValue);
}

QString switcherValue(const ImageDifference& d) {
    // For a secret the cell tells only that the two sides differ, not what the switcher holds.
    if (d.kind == ImageDifference::Kind::Secret) return QStringLiteral("（違います）");
    return QString::fromStdString(d.switcherValue);
}

}  // namespace

DifferenceDialog::DifferenceDialog(const std::vector<ImageDifference>& differences,
                                   QWidget* parent)
    : QDialog(parent), summary_(new QLabel(this)), table_(new QTableWidget(this)) {
    setModal(true);
    setWindowTitle(QStringLiteral("送信後の確認"));
    // %1 takes the count: three differences give "3 項目がファイルと違います。".
    summary_->setText(differences.empty()
                          ? QStringLiteral("スイッチャーの設定はファイルと同じです。")
                          : QStringLiteral("%1 項目がファイルと違います。").arg(differences.size()));
    table_->setColumnCount(4);
    table_->setHorizontalHeaderLabels(
        {QStringLiteral("項目"), QStringLiteral("位置"), QStringLiteral("ファイル"),
         QStringLiteral("スイッチャー")});
    // setItem needs a row and column that exist, so both counts are set before the cells are
    // filled.
    table_->setRowCount(static_cast<int>(differences.size()));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    for (std::size_t row = 0; row < differences.size(); ++row) {
        const ImageDifference& d = differences[row];
        const QString cells[] = {QString::fromStdString(d.item), QString::fromStdString(d.field),
                                 sentValue(d), switcherValue(d)};
        for (int column = 0; column < 4; ++column) {
            // The table takes ownership of the item.
            table_->setItem(static_cast<int>(row), column, new QTableWidgetItem(cells[column]));
        }
    }
    // Called after the loop, because the widths are measured from the cells' contents.
    table_->resizeColumnsToContents();
    table_->setMinimumWidth(480);
    // A hidden table takes no room in the layout, which leaves just the sentence and OK.
    table_->setVisible(!differences.empty());
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(table_);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

void showDifferences(const std::vector<ImageDifference>& differences, QWidget* parent) {
    DifferenceDialog dialog(differences, parent);
    dialog.exec();
}

}  // namespace xrv::gui
