#include "dialogs/tcp_ip_dialog.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QShowEvent>
#include <QVBoxLayout>

#include "dialogs/item_lists.h"
#include "dialogs/qt_text.h"

namespace xrv::gui {

namespace {

QPushButton* button(const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text field
    // would then click one.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TcpIpDialog::TcpIpDialog(xrv::TcpIpForm& logic, std::function<void()> onOpened, QWidget* parent)
    : QDialog(parent),
      logic_(logic),
      onOpened_(std::move(onOpened)),
      address_(new IpAddressField(this)),
      hostList_(new QListWidget(this)),
      port_(new QLineEdit(this)),
      add_(button(QCoreApplication::translate("TcpIpDialog", "追加"), this)),
      delete_(button(QCoreApplication::translate("TcpIpDialog", "削除"), this)),
      connect_(button(QCoreApplication::translate("TcpIpDialog", "接続"), this)),
      disconnect_(button(QCoreApplication::translate("TcpIpDialog", "切断"), this)),
      ok_(button(QStringLiteral("OK"), this)) {
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(dialogText(logic_.programName(), "TcpIpDialog", logic_.title()));

    hostList_->setSelectionMode(QAbstractItemView::SingleSelection);
    hostList_->setMinimumWidth(
        hostList_->fontMetrics().horizontalAdvance(QStringLiteral("000 .000 .000 .000")) + 40);
    hostList_->setFixedHeight(hostList_->fontMetrics().height() * 8);
    port_->setMaxLength(kTcpPortTextLength);
    port_->setFixedWidth(port_->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);

    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(groupAround(QStringLiteral("Host IP Address"), address_, this), 0, 0);
    layout->addWidget(groupAround(QStringLiteral("Host List"), hostList_, this), 1, 0, 4, 1);
    auto* edit = new QVBoxLayout;
    edit->addWidget(add_);
    edit->addWidget(delete_);
    layout->addLayout(edit, 0, 1);
    layout->addWidget(groupAround(dialogText(logic_.programName(), "TcpIpDialog", logic_.portGroup()), port_, this), 1, 1);
    layout->addWidget(connect_, 2, 1);
    layout->addWidget(disconnect_, 3, 1);
    auto* close = new QVBoxLayout;
    close->addStretch(1);
    close->addWidget(ok_);
    if (!logic_.closeText().empty()) {
        close_ = button(dialogText(logic_.programName(), "TcpIpDialog", logic_.closeText()), this);
        close->addWidget(close_);
        connect(close_, &QPushButton::clicked, this, &TcpIpDialog::reject);
    }
    layout->addLayout(close, 4, 1);

    connect(hostList_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        address_->setAddress(logic_.chooseRow(hostList_->row(item)));
    });
    connect(add_, &QPushButton::clicked, this, [this] {
        if (logic_.add(address_->address())) showRows();
    });
    connect(delete_, &QPushButton::clicked, this, &TcpIpDialog::onDelete);
    connect(port_, &QLineEdit::textChanged, this,
            [this](const QString& text) { logic_.editPort(text.toStdString()); });
    connect(connect_, &QPushButton::clicked, this, [this] {
        logic_.connectHost();
        showConnectionState();
    });
    connect(disconnect_, &QPushButton::clicked, this, [this] {
        logic_.disconnectHost();
        showConnectionState();
    });
    connect(ok_, &QPushButton::clicked, this, &TcpIpDialog::accept);
}

// The watcher captures this, while the form is only referenced and may outlive the dialog, so it
// must not keep the callback.
TcpIpDialog::~TcpIpDialog() {
    logic_.watchConnection({});
}

// Clearing the list also drops its current row; a caller that wants one selected has to set it
// afterwards.
void TcpIpDialog::showRows() {
    hostList_->clear();
    for (const std::string& row : logic_.rows()) hostList_->addItem(QString::fromStdString(row));
}

void TcpIpDialog::showConnectionState() {
    connect_->setEnabled(logic_.connectEnabled());
    disconnect_->setEnabled(logic_.disconnectEnabled());
}

void TcpIpDialog::onDelete() {
    const int row = hostList_->currentRow();
    // A row can be current without being selected, for instance after Ctrl+click, and is then not
    // deleted.
    if (row < 0 || !hostList_->currentItem()->isSelected()) return;
    const int shown = logic_.remove(row);
    showRows();
    // remove() names the row to select next in the refilled list: 2 selects the third row, a
    // negative value selects nothing.
    if (shown >= 0) hostList_->setCurrentRow(shown);
}

void TcpIpDialog::accept() {
    logic_.ok();
    QDialog::accept();
}

// Without a close button, the close box (and Escape) end the dialog as OK does.
void TcpIpDialog::reject() {
    if (close_ == nullptr) logic_.ok();
    QDialog::reject();
}

void TcpIpDialog::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        showRows();
        if (const std::optional<HostAddress> host = logic_.selectedHost())
            address_->setAddress(*host);
        port_->setText(QString::fromStdString(logic_.port()));
        showConnectionState();
        // Registered after the fields are filled, and only on a real show, to pair with the
        // removal in hideEvent().
        logic_.watchConnection([this] { showConnectionState(); });
        if (onOpened_) onOpened_();
    }
    QDialog::showEvent(event);
}

void TcpIpDialog::hideEvent(QHideEvent* event) {
    // Minimising hides spontaneously and keeps the watcher, because the matching restore would not
    // register it again.
    if (!event->spontaneous()) logic_.watchConnection({});
    QDialog::hideEvent(event);
}

}  // namespace xrv::gui
