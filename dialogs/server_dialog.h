#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "catalogue/link_forms.h"
#include "core/session.h"
#include "links/tcp_server_link.h"

namespace xrv::gui {

// XRVNET's "TCP/IPの設定（Server）": the destination peer's address, the list of the switchers
// that have dialled in, the port field, 接続 (listen), 切断 (stop) and 閉じる. The list and the
// destination follow the server whether or not the dialog is open; while it is open, data that
// arrives unasked is shown.
class ServerDialog : public QDialog {
    Q_OBJECT
  public:
    ServerDialog(Session& session, const LinkDialogsEdition& edition, SettingsStore& store,
                 TcpServerLink& server, QWidget* parent);
    ~ServerDialog() override;

    QLineEdit* destinationField() const { return destination_; }
    QListWidget* clientList() const { return clients_; }
    QLineEdit* portField() const { return port_; }
    QPushButton* connectButton() const { return connect_; }
    QPushButton* disconnectButton() const { return disconnect_; }
    QPushButton* closeButton() const { return close_; }

  public slots:
    // 閉じる, the close box and Escape: the port is stored.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void showListening();
    void showPeers();

    Session& session_;
    const LinkDialogsEdition& edition_;
    SettingsStore& store_;
    TcpServerLink& server_;
    QLineEdit* destination_;
    QListWidget* clients_;
    QLineEdit* port_;
    QPushButton* connect_;
    QPushButton* disconnect_;
    QPushButton* close_;
};

}  // namespace xrv::gui
