#include "dialogs/server_dialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/item_lists.h"
#include "dialogs/qt_text.h"
#include "dialogs/read_back_target_dialog.h"
#include "dialogs/room_run_dialog.h"

namespace xrv::gui {

namespace {

constexpr int kActivityRefreshMs = 1000;
// Room for about sixteen units before the list scrolls; the dialog grows with its window.
constexpr int kListRowsShown = 16;
constexpr std::string_view kOverwriteCaption = "XRV-NET";
constexpr std::string_view kOverwriteQuestion = "既存のファイルを上書きしますか？";

}  // namespace

ServerDialog::ServerDialog(Session& session, const LinkDialogsEdition& edition,
                           SettingsStore& store, TcpServerLink& server, QWidget* parent)
    : QDialog(parent),
      session_(session),
      edition_(edition),
      store_(store),
      server_(server),
      destination_(new QLineEdit(this)),
      units_(new UnitList(this)),
      occupancy_(new QLabel(this)),
      port_(new QLineEdit(this)),
      connect_(new QPushButton(QCoreApplication::translate("ServerDialog", "接続"), this)),
      disconnect_(new QPushButton(QCoreApplication::translate("ServerDialog", "切断"), this)),
      close_(new QPushButton(QCoreApplication::translate("ServerDialog", "閉じる"), this)),
      tickAll_(new QPushButton(QCoreApplication::translate("ServerDialog", "すべて選択"), this)),
      untickAll_(new QPushButton(QCoreApplication::translate("ServerDialog", "選択解除"), this)),
      sendTicked_(new QPushButton(QCoreApplication::translate("ServerDialog", "選択した装置へ送信"), this)),
      readTicked_(new QPushButton(QCoreApplication::translate("ServerDialog", "選択した装置から読み込み"), this)) {
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    setWindowTitle(editionText("XRVNET", edition_.serverTitle));  // the server is XRVNET's alone

    destination_->setReadOnly(true);
    destination_->setMinimumWidth(destination_->fontMetrics().horizontalAdvance(
                                      QCoreApplication::translate("ServerDialog", "#96 000.000.000.000:00000 切断")) +
                                  16);
    units_->setMinimumHeight(units_->fontMetrics().height() * kListRowsShown);
    units_->setMinimumWidth(units_->header()->length() + 24);
    port_->setMaxLength(kTcpPortTextLength);
    port_->setFixedWidth(port_->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    connect_->setDefault(true);
    for (QPushButton* button :
         {disconnect_, close_, tickAll_, untickAll_, sendTicked_, readTicked_})
        button->setAutoDefault(false);

    auto* listBox = new QGroupBox(QStringLiteral("Client List"), this);
    auto* listLayout = new QVBoxLayout(listBox);
    listLayout->addWidget(units_, 1);
    listLayout->addWidget(occupancy_);
    auto* tickRow = new QHBoxLayout;
    tickRow->addWidget(tickAll_);
    tickRow->addWidget(untickAll_);
    tickRow->addStretch(1);
    tickRow->addWidget(sendTicked_);
    tickRow->addWidget(readTicked_);
    listLayout->addLayout(tickRow);

    auto* layout = new QGridLayout(this);
    layout->addWidget(groupAround(QStringLiteral("Transmission place "), destination_, this), 0, 0);
    layout->addWidget(listBox, 1, 0, 4, 1);
    layout->addWidget(groupAround(QStringLiteral("Port No."), port_, this), 1, 1);
    layout->addWidget(connect_, 2, 1);
    layout->addWidget(disconnect_, 3, 1);
    auto* closing = new QVBoxLayout;
    closing->addStretch(1);
    closing->addWidget(close_);
    layout->addLayout(closing, 4, 1);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(4, 1);

    connect(port_, &QLineEdit::textChanged, this,
            [this](const QString& text) { session_.work.tcpPort = text.toStdString(); });
    connect(connect_, &QPushButton::clicked, this, [this] {
        server_.startServer();
        showListening();
    });
    connect(disconnect_, &QPushButton::clicked, this, [this] {
        server_.stopServer();
        showListening();
    });
    connect(units_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { server_.chooseDestination(units_->slotAt(item)); });
    connect(units_, &UnitList::ticksChanged, this, &ServerDialog::showTicks);
    connect(tickAll_, &QPushButton::clicked, this, [this] { units_->tickAll(true); });
    connect(untickAll_, &QPushButton::clicked, this, [this] { units_->tickAll(false); });
    connect(sendTicked_, &QPushButton::clicked, this, &ServerDialog::sendToTicked);
    connect(readTicked_, &QPushButton::clicked, this, &ServerDialog::readFromTicked);
    connect(close_, &QPushButton::clicked, this, &ServerDialog::reject);
    connect(&server_, &TcpServerLink::peersChanged, this, &ServerDialog::showPeers);
    connect(&server_, &TcpServerLink::destinationChanged, this, &ServerDialog::showPeers);
    connect(&activity_, &QTimer::timeout, this, [this] { units_->refreshUnits(server_.peers()); });
    activity_.setInterval(kActivityRefreshMs);
    showTicks();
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
    units_->showUnits(server_.peers(), server_.destinationPeer());
    occupancy_->setText(server_.occupancyText());
    showDestination();
}

void ServerDialog::showDestination() {
    const QString chosen = server_.peerText(server_.destinationPeer());
    if (!chosen.isEmpty()) {
        destination_->setText(chosen);
    } else if (!server_.lostDestination().isEmpty()) {
        destination_->setText(server_.lostDestination() + QCoreApplication::translate("ServerDialog", " 切断"));
    } else {
        destination_->clear();
    }
}

void ServerDialog::showTicks() {
    const bool any = !units_->tickedSlots().empty();
    sendTicked_->setEnabled(any);
    readTicked_->setEnabled(any);
}

void ServerDialog::sendToTicked() {
    RoomRunDialog(session_, server_, units_->tickedSlots(), PeerRun::Kind::Send, session_.image, {},
                  this)
        .exec();
}

void ServerDialog::readFromTicked() {
    const std::vector<int> ticked = units_->tickedSlots();
    const QString open = QString::fromStdString(session_.work.filePath);
    const QString start = open.isEmpty() ? QDir::homePath() : QFileInfo(open).absolutePath();
    ReadBackTargetDialog target(start, session_.image.model, this);
    if (target.exec() != QDialog::Accepted) return;
    const QString folder = target.folder();
    bool exists = false;
    for (const PeerEntry& unit : server_.peers()) {
        if (std::find(ticked.begin(), ticked.end(), unit.slot) == ticked.end()) continue;
        exists = exists || QFileInfo::exists(RoomRunDialog::readBackPath(folder, unit));
    }
    if (exists && !session_.notifier.ask(kOverwriteCaption, kOverwriteQuestion)) return;
    SettingsImage model;
    model.model = target.model();
    RoomRunDialog(session_, server_, ticked, PeerRun::Kind::ReadBack, model, folder, this).exec();
}

// The close box, Escape and the close button end here, so the port is saved whether or not the
// server was started.
void ServerDialog::reject() {
    store_.writeText(edition_.tcpPortKey, session_.work.tcpPort);
    QDialog::reject();
}

void ServerDialog::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        port_->setText(QString::fromStdString(session_.work.tcpPort));
        showListening();
        showPeers();
        server_.setUnrequestedDataShown(true);
        activity_.start();
    }
    QDialog::showEvent(event);
}

void ServerDialog::hideEvent(QHideEvent* event) {
    if (!event->spontaneous()) {
        server_.setUnrequestedDataShown(false);
        activity_.stop();
    }
    QDialog::hideEvent(event);
}

}  // namespace xrv::gui
