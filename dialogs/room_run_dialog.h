#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <memory>
#include <vector>

#include "links/peer_run.h"

namespace xrv::gui {

// The send-all or read-back run to several units at once, each unit on its own run: a table
// of the units with their step, item and outcome, one 中止 for all, and one summary box when
// every unit has ended. A read-back saves each unit that completed as "ADDRESS-SLOT.dat" in
// its folder. The open image and its modified flag are not touched.
class RoomRunDialog : public QDialog {
    Q_OBJECT
  public:
    enum Column { Unit, Step, Item, Outcome, ColumnCount };

    // Send: `image` is what every unit is sent. ReadBack: `image`'s model is the units' model,
    // and `folder` takes the files.
    RoomRunDialog(Session& program, TcpServerLink& server, const std::vector<int>& unitSlots,
                  PeerRun::Kind kind, const SettingsImage& image, QString folder, QWidget* parent);
    ~RoomRunDialog() override;

    QTableWidget* table() const { return table_; }
    // "24台: 実行中 12、完了 10、失敗 2"
    QLabel* countLabel() const { return count_; }
    QPushButton* stopButton() const { return stop_; }
    QPushButton* closeButton() const { return close_; }
    bool running() const;
    // "ADDRESS-SLOT.dat" in the folder, for the unit in `slot` as it is now.
    static QString readBackPath(const QString& folder, const PeerEntry& unit);

  public slots:
    void reject() override;

  signals:
    // Every unit has ended and the summary has been given.
    void runEnded();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void startAll();
    void showUnit(std::size_t row);
    void showCount();
    void unitEnded(std::size_t row);
    void allEnded();

    Session& program_;
    TcpServerLink& server_;
    PeerRun::Kind kind_;
    QString folder_;
    std::vector<std::unique_ptr<PeerRun>> runs_;
    std::vector<QString> paths_;  // read-back: each unit's file
    std::vector<bool> ended_;
    std::vector<std::string> saveFailures_;  // by row; empty where none
    QLabel* count_;
    QTableWidget* table_;
    QPushButton* stop_;
    QPushButton* close_;
    bool started_ = false;
    bool summed_ = false;
};

}  // namespace xrv::gui
