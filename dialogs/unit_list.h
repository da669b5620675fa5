#pragma once

#include <QTreeWidget>
#include <set>
#include <vector>

#include "links/tcp_server_link.h"

namespace xrv::gui {

// The units that have dialled in, a row each: tick, slot, address:port, arrival, last activity
// and the outcome of its last run; sortable by every column. A tick stays with its unit across
// refreshes (a later unit in the same slot is another unit).
class UnitList : public QTreeWidget {
    Q_OBJECT
  public:
    enum Column { Slot, Address, Arrived, LastActivity, Outcome, ColumnCount };

    explicit UnitList(QWidget* parent);

    // Rows for exactly these units; the destination's row is the current one.
    void showUnits(const std::vector<PeerEntry>& units, int destinationSlot);
    // The last-activity and outcome columns of the rows shown, in place.
    void refreshUnits(const std::vector<PeerEntry>& units);

    void tickAll(bool ticked);
    // The slots of the ticked units, in slot order.
    std::vector<int> tickedSlots() const;
    int slotAt(const QTreeWidgetItem* item) const;

  signals:
    void ticksChanged();

  private:
    std::set<quint64> ticked_;  // by PeerEntry::arrival
    bool filling_ = false;
};

}  // namespace xrv::gui
