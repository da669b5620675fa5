/*
 * Lists the places where a file's settings and a switcher's differ, and lets the user copy or save
 * them. The constructor turns the rows into text once, filling both the tree on screen and rows_,
 * the flat table behind copying and saving. rowsText() writes that table for both uses, with tabs
 * for the clipboard and commas for the file. The caller's rows are not needed after construction.
 */
#include "dialogs/difference_dialog.h"

#include <QCoreApplication>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSaveFile>
#include <QVBoxLayout>

#include "dialogs/message_box.h"
#include "dialogs/qt_text.h"
#include "dialogs/title_text.h"

namespace xrv::gui {

namespace {

// The title, if there is one, comes before the message. Padding is stripped before the two are
// joined, so characters at the end of the message are never chopped.
QString valueText(const CheckValue& value) {
    QString text = value.title ? titleText(*value.title) : QString();
    // A title travels padded to its full length; the padding shows nothing.
    while (text.endsWith(QChar(u'\0')) || text.endsWith(QChar(u'\u3000'))) text.chop(1);
    return text + shownMessage(value.text);
}

QString pickCsvPath(QWidget* owner) {
    return QFileDialog::getSaveFileName(owner, QCoreApplication::translate("DifferenceDialog", "確認結果の保存"),
                                        QDir::homePath() + QCoreApplication::translate("DifferenceDialog", "/確認結果.csv"),
                                        QStringLiteral("CSV (*.csv)"));
}

// Quotes a cell only when it holds the separator, a quote or a line break, which would otherwise
// break up the row. The cell a"b becomes "a""b", while a,b is quoted for commas but left plain for
// tabs.
QString cellText(QString cell, QChar separator) {
    if (!cell.contains(separator) && !cell.contains(u'"') && !cell.contains(u'\n') &&
        !cell.contains(u'\r')) {
        return cell;
    }
    // Inner quotes are doubled before the outer pair is added; the other way round, the outer pair
    // would be doubled too.
    cell.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + cell + u'"';
}

}  // namespace

// Every row, the last included, ends with `lineEnd`, and no rows give an empty text.
QString rowsText(const std::vector<QStringList>& rows, QChar separator, const QString& lineEnd) {
    QString text;
    for (const QStringList& row : rows) {
        QStringList cells;
        for (const QString& cell : row) cells << cellText(cell, separator);
        text += cells.join(separator) + lineEnd;
    }
    return text;
}

DifferenceDialog::DifferenceDialog(const std::vector<CheckRow>& rows, QWidget* parent,
                                   PickPath pickSavePath)
    : QDialog(parent),
      pickSavePath_(pickSavePath ? std::move(pickSavePath) : PickPath(pickCsvPath)),
      summary_(new QLabel(this)),
      table_(new QTreeWidget(this)),
      copy_(new QPushButton(QCoreApplication::translate("DifferenceDialog", "コピー"), this)),
      save_(new QPushButton(QCoreApplication::translate("DifferenceDialog", "保存..."), this)) {
    setModal(true);
    setWindowTitle(QCoreApplication::translate("DifferenceDialog", "送信後の確認"));
    QStringList header;
    for (const char* column : kCheckColumns) header << shownText("DifferenceDialog", column);
    // The header is the first row of rows_, so copied and saved tables carry column names.
    rows_.push_back(header);

    table_->setColumnCount(header.size());
    table_->setHeaderLabels(header);
    table_->setRootIsDecorated(true);
    table_->setUniformRowHeights(true);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    int items = 0;
    // The loop has no step of its own, because the inner loop moves `r` up to `end`. Rows of one
    // item must be adjacent, or the item is counted and shown more than once. With items A, A, B
    // the first pass finds end = 2 and makes a group of two places, and the second adds B as a
    // single line: 2 items, 3 places.
    for (std::size_t r = 0; r < rows.size();) {
        std::size_t end = r;
        // Items are compared by their Japanese text, so the grouping doesn't depend on the
        // language shown.
        const std::string name = rows[r].item.japanese();
        while (end < rows.size() && rows[end].item.japanese() == name) ++end;
        ++items;
        const QString item = shownMessage(rows[r].item);
        // An item of one place is one line; the places of a larger one stand under it.
        QTreeWidgetItem* group = nullptr;
        if (end - r > 1) {
            group = new QTreeWidgetItem(
                table_, {item, QCoreApplication::translate("DifferenceDialog", "%1 箇所").arg(end - r), QString(), QString()});
        }
        for (; r < end; ++r) {
            const QStringList cells{item, shownMessage(rows[r].place), valueText(rows[r].file),
                                    valueText(rows[r].switcher)};
            // rows_ keeps the item's name in each row, since a flat table has no parent line to
            // carry it; only the tree's child lines leave it blank.
            rows_.push_back(cells);
            if (group) {
                QStringList shown = cells;
                shown[0].clear();
                new QTreeWidgetItem(group, shown);
            } else {
                new QTreeWidgetItem(table_, cells);
            }
        }
    }
    // The columns are measured after expanding, so that the child lines count towards their width.
    table_->expandAll();
    for (int c = 0; c < header.size(); ++c) table_->resizeColumnToContents(c);
    table_->setVisible(!rows.empty());
    summary_->setText(rows.empty()
                          ? QCoreApplication::translate("DifferenceDialog", "スイッチャーの設定はファイルと同じです。")
                          : QCoreApplication::translate("DifferenceDialog", "%1 項目の %2 箇所がファイルと違います。")
                                .arg(items)
                                .arg(rows.size()));
    copy_->setEnabled(!rows.empty());
    save_->setEnabled(!rows.empty());
    // Neither button may become the default by taking focus, so Enter stays with OK.
    copy_->setAutoDefault(false);
    save_->setAutoDefault(false);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(copy_, &QPushButton::clicked, this, &DifferenceDialog::copyRows);
    connect(save_, &QPushButton::clicked, this, &DifferenceDialog::saveRows);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy_);
    buttons->addWidget(save_);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);
    if (!rows.empty()) resize(640, 420);
}

void DifferenceDialog::copyRows() const {
    QApplication::clipboard()->setText(rowsText(rows_, u'\t', QStringLiteral("\n")));
}

// QSaveFile writes to a temporary file and replaces the target only in commit(). A failed write
// makes commit() return false and leaves an existing file as it was, so the single writes need no
// check.
bool DifferenceDialog::saveTo(const QString& path) const {
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    // The UTF-8 byte order mark lets spreadsheet programs recognise the encoding of the Japanese
    // text.
    out.write("\xEF\xBB\xBF");
    out.write(rowsText(rows_, u',', QStringLiteral("\r\n")).toUtf8());
    return out.commit();
}

void DifferenceDialog::saveRows() {
    const QString path = pickSavePath_(this);
    // An empty path means the choice was cancelled and ends quietly, like a successful save; only
    // a failed save reaches the warning.
    if (path.isEmpty() || saveTo(path)) return;
    MessageBox(QMessageBox::Warning, windowTitle(),
               QCoreApplication::translate("DifferenceDialog", "ファイルに書き込めません。\n") + QDir::toNativeSeparators(path),
               QMessageBox::Ok, this)
        .exec();
}

// Returns only once the dialog has been closed.
void showDifferences(const std::vector<CheckRow>& rows, QWidget* parent) {
    DifferenceDialog dialog(rows, parent);
    dialog.exec();
}

}  // namespace xrv::gui
