#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>

#include "catalogue/link_forms.h"
#include "dialogs/ip_address_field.h"

namespace xrv::gui {

// "TCP/IPの設定" (XRVSET) and "TCP/IPの設定（Client）" (XRVNET): address field, host list, port
// field, 追加, 削除, 接続, 切断, OK and, in XRVSET, CLOSE. While it is open, the link's connection
// changes enable 接続 or 切断.
class TcpIpDialog : public QDialog {
    Q_OBJECT
  public:
    TcpIpDialog(xrv::TcpIpForm& logic, std::function<void()> onOpened, QWidget* parent);
    ~TcpIpDialog() override;

    IpAddressField* addressField() const { return address_; }
    QListWidget* hostList() const { return hostList_; }
    QLineEdit* portField() const { return port_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* connectButton() const { return connect_; }
    QPushButton* disconnectButton() const { return disconnect_; }
    QPushButton* okButton() const { return ok_; }
    // None in XRVNET.
    QPushButton* closeButton() const { return close_; }

  public slots:
    void accept() override;
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void showRows();
    void showConnectionState();
    void onDelete();

    xrv::TcpIpForm& logic_;
    std::function<void()> onOpened_;
    IpAddressField* address_;
    QListWidget* hostList_;
    QLineEdit* port_;
    QPushButton* add_;
    QPushButton* delete_;
    QPushButton* connect_;
    QPushButton* disconnect_;
    QPushButton* ok_;
    QPushButton* close_ = nullptr;
};

}  // namespace xrv::gui
