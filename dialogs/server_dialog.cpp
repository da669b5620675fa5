/*
 * Shows and controls a TcpServerLink: start and stop listening, edit the port, list the clients
 * and pick the destination among them. Buttons and double clicks call the server, whose signals
 * bring showPeers() to redraw the list, while showListening() rereads the listening state after
 * the connect and disconnect buttons. The port text lives in the session while it is edited and is
 * written to the settings store on closing.
 */
#include "dialogs/server_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QShowEvent>
#include <QVBoxLayout>

#include "dialogs/item_lists.h"
#include "dialogs/qt_text.h"

namespace xrv::gui {

ServerDialog::ServerDialog(Session& session, const LinkDialogsEdition& edition,
                           SettingsStore& store, TcpServerLink& server, QWidget* parent)
    : QDialog(parent),
      session_(session),
      edition_(edition),
      store_(store),
      server_(server),
      destination_(new QLineEdit(this)),
      clients_(new QListWidget(this)),
      port_(new QLineEdit(this)),
      connect_(new QPushButton(QStringLiteral("接続"), this)),
      disconnect_(new QPushButton(QStringLiteral("切断"), this)),
      close_(new QPushButton(QStringLiteral("閉じる"), this)) {
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(qtText(edition_.serverTitle));

    destination_->setReadOnly(true);
    const int addressWidth =
        destination_->fontMetrics().horizontalAdvance(QStringLiteral("000.000.000.000")) + 40;
    destination_->setMinimumWidth(addressWidth);
    clients_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The sample follows the rows showPeers() builds: peer text, two spaces, arrival time.
    clients_->setMinimumWidth(clients_->fontMetrics().horizontalAdvance(
                                  QStringLiteral("#96 000.000.000.000:00000  00:00:00")) +
                              40);
    clients_->setFixedHeight(clients_->fontMetrics().height() * 8);
    port_->setMaxLength(kTcpPortTextLength);
    port_->setFixedWidth(port_->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    connect_->setDefault(true);
    disconnect_->setAutoDefault(false);
    close_->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(groupAround(QStringLiteral("Transmission place "), destination_, this), 0, 0);
    layout->addWidget(groupAround(QStringLiteral("Client List"), clients_, this), 1, 0, 4, 1);
    layout->addWidget(groupAround(QStringLiteral("Port No."), port_, this), 1, 1);
    layout->addWidget(connect_, 2, 1);
    layout->addWidget(disconnect_, 3, 1);
    auto* closing = new QVBoxLayout;
    closing->addStretch(1);
    closing->addWidget(close_);
    layout->addLayout(closing, 4, 1);

    // setText() emits textChanged too, so filling the field in showEvent() writes the same text
    // back to the session.
    connect(port_, &QLineEdit::textChanged, this,
            [this](const QString& text) { session_.work.tcpPort = text.toStdString(); });
    connect(connect_, &QPushButton::clicked, this, [this] {
        server_.startServer();
        // The server is asked for its state, so after a failed start the connect button stays
        // enabled.
        showListening();
    });
    connect(disconnect_, &QPushButton::clicked, this, [this] {
        server_.stopServer();
        showListening();
    });
    // Rows stand in the order of server_.peers(), so the row number is enough to name the peer.
    connect(clients_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { server_.choosePeerAtRow(clients_->row(item)); });
    connect(close_, &QPushButton::clicked, this, &ServerDialog::reject);
    connect(&server_, &TcpServerLink::peersChanged, this, &ServerDialog::showPeers);
    connect(&server_, &TcpServerLink::destinationChanged, this, &ServerDialog::showPeers);
}

// A dialog destroyed while visible is hidden by a base destructor, where this class's hideEvent()
// no longer applies; the setting is taken back here.
ServerDialog::~ServerDialog() {
    server_.setUnrequestedDataShown(false);
}

void ServerDialog::showListening() {
    const bool listening = server_.listening();
    connect_->setEnabled(!listening);
    port_->setEnabled(!listening);
    disconnect_->setEnabled(listening);
}

// The list shows exactly the slots in use; the destination's row stands out.
void ServerDialog::showPeers() {
    clients_->clear();
    const std::vector<PeerEntry> peers = server_.peers();
    for (std::size_t row = 0; row < peers.size(); ++row) {
        clients_->addItem(peerEntryText(peers[row]) + QStringLiteral("  ") +
                          peers[row].arrived.toString(QStringLiteral("HH:mm:ss")));
        // Rebuilding the list loses the selection, so it is set again from the server's
        // destination; with no match nothing is set.
        if (peers[row].slot == server_.destinationPeer())
            clients_->setCurrentRow(static_cast<int>(row));
    }
    destination_->setText(server_.destinationAddress());
}

// The close box, Escape and the close button end here, so the port is saved whether or not the
// server was started.
void ServerDialog::reject() {
    store_.writeText(edition_.tcpPortKey, session_.work.tcpPort);
    QDialog::reject();
}

void ServerDialog::showEvent(QShowEvent* event) {
    // Spontaneous events come from the window system, as when a minimised window is restored; they
    // must not reset the fields or the display setting.
    if (!event->spontaneous()) {
        port_->setText(QString::fromStdString(session_.work.tcpPort));
        showListening();
        showPeers();
        server_.setUnrequestedDataShown(true);
    }
    QDialog::showEvent(event);
}

void ServerDialog::hideEvent(QHideEvent* event) {
    // Minimising keeps unrequested data shown; hiding by the program ends it.
    if (!event->spontaneous()) server_.setUnrequestedDataShown(false);
    QDialog::hideEvent(event);
}

}  // namespace xrv::gui
