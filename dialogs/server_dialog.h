#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "catalogue/link_forms.h"
#include "core/session.h"
#include "dialogs/unit_list.h"
#include "links/tcp_server_link.h"

namespace xrv::gui {

// XRVNET's "TCP/IPの設定（Server）": the destination unit, the list of the switchers that have
// dialled in, the port field, 接続 (listen), 切断 (stop) and 閉じる; the ticked units can be
// sent the open image or read back into a folder, all at once. The list and the destination
// follow the server whether or not the dialog is open; while it is open, data that arrives
// unasked is shown.
class ServerDialog : public QDialog {
    Q_OBJECT
  public:
    ServerDialog(Session& session, const LinkDialogsEdition& edition, SettingsStore& store,
                 TcpServerLink& server, QWidget* parent);
    ~ServerDialog() override;

    QLineEdit* destinationField() const { return destination_; }
    UnitList* unitList() const { return units_; }
    // How many units are in, "満杯" when every slot is taken, and how many were refused.
    QLabel* occupancyLabel() const { return occupancy_; }
    QLineEdit* portField() const { return port_; }
    QPushButton* connectButton() const { return connect_; }
    QPushButton* disconnectButton() const { return disconnect_; }
    QPushButton* closeButton() const { return close_; }
    QPushButton* tickAllButton() const { return tickAll_; }
    QPushButton* untickAllButton() const { return untickAll_; }
    QPushButton* sendTickedButton() const { return sendTicked_; }
    QPushButton* readTickedButton() const { return readTicked_; }

  public slots:
    // 閉じる, the close box and Escape: the port is stored.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void showListening();
    void showPeers();
    void showDestination();
    void showTicks();
    // "選択した装置へ送信": the open image to every ticked unit.
    void sendToTicked();
    // "選択した装置から読み込み": every ticked unit into a file of its own in a folder.
    void readFromTicked();

    Session& session_;
    const LinkDialogsEdition& edition_;
    SettingsStore& store_;
    TcpServerLink& server_;
    QLineEdit* destination_;
    UnitList* units_;
    QLabel* occupancy_;
    QLineEdit* port_;
    QPushButton* connect_;
    QPushButton* disconnect_;
    QPushButton* close_;
    QPushButton* tickAll_;
    QPushButton* untickAll_;
    QPushButton* sendTicked_;
    QPushButton* readTicked_;
    QTimer activity_;  // the last-activity column follows the traffic
};

}  // namespace xrv::gui
