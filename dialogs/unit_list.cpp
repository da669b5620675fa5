/*
 * Fills a sortable tree with one row per unit and remembers which units are ticked. Rows carry
 * hidden data beside their text: a sort key, the slot and the arrival number that identifies the
 * unit. showUnits() rebuilds the rows and restores ticks from the remembered arrivals, while
 * refreshUnits() updates two columns of the rows already there. Both raise filling_ so that their
 * own changes are not taken for the operator's clicks.
 */
#include "dialogs/unit_list.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <algorithm>

#include "links/tcp_common.h"

namespace xrv::gui {

namespace {

// The sort key is set in every column; the slot and arrival roles are set in the Slot column only.
constexpr int kSortRole = Qt::UserRole;
constexpr int kSlotRole = Qt::UserRole + 1;
constexpr int kArrivalRole = Qt::UserRole + 2;
const QString kTimeFormat = QStringLiteral("HH:mm:ss");

// Numbers sort as numbers: slot 10 after slot 9, 192.0.2.10 after 192.0.2.9.
class UnitItem : public QTreeWidgetItem {
  public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget() != nullptr ? treeWidget()->sortColumn() : 0;
        const QVariant mine = data(column, kSortRole);
        const QVariant theirs = other.data(column, kSortRole);
        // Only the outcome column has text as its key; the others hold integers. The type on this
        // side decides for both, so a column must keep to one type.
        if (mine.typeId() == QMetaType::QString) return mine.toString() < theirs.toString();
        return mine.toLongLong() < theirs.toLongLong();
    }
};

qint64 addressKey(const PeerEntry& unit) {
    const quint32 ipv4 = QHostAddress(unit.address).toIPv4Address();
    return (static_cast<qint64>(ipv4) << 16) | unit.port;
}

void setTime(QTreeWidgetItem* item, int column, const QTime& time) {
    item->setText(column, time.toString(kTimeFormat));
    // The key keeps the milliseconds the text leaves out, so times within one second still sort
    // correctly.
    item->setData(column, kSortRole, static_cast<qint64>(time.msecsSinceStartOfDay()));
}

void setOutcome(QTreeWidgetItem* item, const QString& outcome) {
    item->setText(UnitList::Outcome, outcome);
    item->setData(UnitList::Outcome, kSortRole, outcome);
}

}  // namespace

UnitList::UnitList(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(ColumnCount);
    setHeaderLabels({QCoreApplication::translate("ServerDialog", "番号"), QCoreApplication::translate("ServerDialog", "アドレス:ポート"),
                     QCoreApplication::translate("ServerDialog", "接続時刻"), QCoreApplication::translate("ServerDialog", "最終通信"),
                     QCoreApplication::translate("ServerDialog", "前回の結果")});
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(true);
    sortByColumn(Slot, Qt::AscendingOrder);
    header()->setStretchLastSection(true);
    const QFontMetrics metrics = fontMetrics();
    // As wide as the widest of its heading and its values.
    const auto fit = [this, &metrics](int column, const QString& widest, int margin) {
        const int heading = header()->fontMetrics().horizontalAdvance(headerItem()->text(column));
        setColumnWidth(column, std::max(metrics.horizontalAdvance(widest), heading) + margin);
    };
    fit(Slot, QCoreApplication::translate("ServerDialog", "番号 96"), 40);
    fit(Address, QStringLiteral("000.000.000.000:00000"), 16);
    fit(Arrived, QStringLiteral("00:00:00"), 24);
    fit(LastActivity, QString(), 24);
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        // itemChanged also fires for changes made by the program, and for columns without a tick
        // box.
        if (filling_ || column != Slot) return;
        const quint64 arrival = item->data(Slot, kArrivalRole).toULongLong();
        if (item->checkState(Slot) == Qt::Checked)
            ticked_.insert(arrival);
        else
            ticked_.erase(arrival);
        emit ticksChanged();
    });
}

void UnitList::showUnits(const std::vector<PeerEntry>& units, int destinationSlot) {
    filling_ = true;
    // The item joins the tree as it is constructed, so with sorting on, rows would be reordered
    // while their cells are still being filled.
    setSortingEnabled(false);
    clear();
    std::set<quint64> stillHere;
    QTreeWidgetItem* destination = nullptr;
    for (const PeerEntry& unit : units) {
        auto* item = new UnitItem(this);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setData(Slot, kSlotRole, unit.slot);
        item->setData(Slot, kArrivalRole, unit.arrival);
        item->setText(Slot, QStringLiteral("#%1").arg(unit.slot));
        item->setData(Slot, kSortRole, unit.slot);
        item->setText(Address, QStringLiteral("%1:%2").arg(unit.address).arg(unit.port));
        item->setData(Address, kSortRole, addressKey(unit));
        setTime(item, Arrived, unit.arrived);
        setTime(item, LastActivity, unit.lastActivity);
        setOutcome(item, unit.outcome);
        // Matched by arrival, not slot. With arrivals 4 and 7 ticked and units 7 and 9 passed in,
        // 7 is ticked again, 9 starts unticked and 4 is forgotten.
        const bool ticked = ticked_.count(unit.arrival) > 0;
        if (ticked) stillHere.insert(unit.arrival);
        item->setCheckState(Slot, ticked ? Qt::Checked : Qt::Unchecked);
        if (unit.slot == destinationSlot) destination = item;
    }
    ticked_ = std::move(stillHere);
    setSortingEnabled(true);
    // If no unit has the destination's slot, no row is made current here.
    if (destination != nullptr) setCurrentItem(destination);
    filling_ = false;
    emit ticksChanged();
}

void UnitList::refreshUnits(const std::vector<PeerEntry>& units) {
    filling_ = true;
    setSortingEnabled(false);  // one sort at the end, not one a cell
    // Rows are walked by index, which holds only while sorting is off: a new value in the sorted
    // column could otherwise move a row past the loop. A row whose unit is not in the list keeps
    // its old values, and a unit without a row is passed over.
    for (int row = 0; row < topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = topLevelItem(row);
        const quint64 arrival = item->data(Slot, kArrivalRole).toULongLong();
        for (const PeerEntry& unit : units) {
            if (unit.arrival != arrival) continue;
            setTime(item, LastActivity, unit.lastActivity);
            setOutcome(item, unit.outcome);
        }
    }
    setSortingEnabled(true);
    filling_ = false;
}

void UnitList::tickAll(bool ticked) {
    // The itemChanged handler is silenced, so ticked_ is filled by hand below and ticksChanged
    // goes out once instead of once a row.
    filling_ = true;
    ticked_.clear();
    for (int row = 0; row < topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = topLevelItem(row);
        item->setCheckState(Slot, ticked ? Qt::Checked : Qt::Unchecked);
        if (ticked) ticked_.insert(item->data(Slot, kArrivalRole).toULongLong());
    }
    filling_ = false;
    emit ticksChanged();
}

std::vector<int> UnitList::tickedSlots() const {
    std::vector<int> ticked;
    for (int row = 0; row < topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = topLevelItem(row);
        if (item->checkState(Slot) == Qt::Checked) ticked.push_back(slotAt(item));
    }
    // The rows come in the order the operator sorted them by, which need not be slot order.
    std::sort(ticked.begin(), ticked.end());
    return ticked;
}

int UnitList::slotAt(const QTreeWidgetItem* item) const {
    // -1 stands for no row, such as when nothing is current.
    return item != nullptr ? item->data(Slot, kSlotRole).toInt() : -1;
}

}  // namespace xrv::gui
