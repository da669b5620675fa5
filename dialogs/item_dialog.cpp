#include "dialogs/item_dialog.h"

#include <QCloseEvent>
#include <QGroupBox>

#include "dialogs/item_lists.h"

namespace xrv::gui {

namespace {

constexpr int kSlaveAddresses = 32;

}  // namespace

ItemDialog::ItemDialog(DialogEnv& env, DialogTitles titles, QWidget* parent)
    : QDialog(parent), env_(env), titles_(std::move(titles)), layout_(new QVBoxLayout(this)) {
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    layout_->setSizeConstraint(QLayout::SetFixedSize);
    connect(&runTimer_, &QTimer::timeout, this, &ItemDialog::onTick);
}

ItemDialog::~ItemDialog() {
    // A dialog destroyed by its owner mid-run must not leave the counter set.
    if (runTimer_.isActive()) session().work.setAllCounter = 0;
}

bool ItemDialog::runActive() const {
    return runTimer_.isActive() || session().work.setAllCounter != 0;
}

QString ItemDialog::captionText() const {
    if (!isNet(edition())) {
        return titles_.xrvsetPrefix + QString::fromStdString(session().work.filePath);
    }
    const std::string peer = env_.peerAddress ? env_.peerAddress() : std::string();
    return peer.empty() ? titles_.title : titles_.xrvnetText + QString::fromStdString(peer);
}

void ItemDialog::addGrid(int columnWidth) {
    auto* frame = new QWidget(this);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    grid_ = new ItemGrid(ItemGrid::styleFor(edition()), columnWidth, frame);
    frameLayout->addWidget(grid_);
    layout_->addWidget(frame);
}

QHBoxLayout* ItemDialog::addRow() {
    auto* row = new QHBoxLayout;
    layout_->addLayout(row);
    return row;
}

void ItemDialog::addButtons(const QList<QPushButton*>& extraButtons, bool withSetAll,
                            int intervalMs, const QString& setAllCaption) {
    auto* row = addRow();
    if (edition().hasSlaveAddress) {
        QGroupBox* group = nullptr;
        slaveList_ = addListGroup(QStringLiteral("Slave address"), &group, this);
        row->addWidget(group);
        connect(slaveList_, &QComboBox::currentIndexChanged, this,
                [this](int index) { session().work.slaveAddress = index; });
    }
    row->addStretch(1);
    for (QPushButton* button : extraButtons) {
        button->setParent(this);
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    setButton_ = new QPushButton(QStringLiteral("設定"), this);
    setButton_->setAutoDefault(false);
    connect(setButton_, &QPushButton::clicked, this, [this] {
        onSet();
        refresh();
    });
    row->addWidget(setButton_);
    if (withSetAll) {
        progressField_ = new QLineEdit(this);
        progressField_->setReadOnly(true);
        progressField_->setFixedWidth(36);
        progressField_->setFocusPolicy(Qt::NoFocus);
        row->addWidget(progressField_);
        setAllButton_ = new QPushButton(setAllCaption, this);
        setAllButton_->setAutoDefault(false);
        connect(setAllButton_, &QPushButton::clicked, this, &ItemDialog::onSetAll);
        row->addWidget(setAllButton_);
        runTimer_.setInterval(intervalMs);
    }
    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setAutoDefault(false);
    connect(okButton_, &QPushButton::clicked, this, &ItemDialog::accept);
    row->addWidget(okButton_);
    closeButton_ = new QPushButton(QStringLiteral("CLOSE"), this);
    closeButton_->setAutoDefault(false);
    connect(closeButton_, &QPushButton::clicked, this, &ItemDialog::reject);
    row->addWidget(closeButton_);
}

void ItemDialog::fillSlaveList() {
    if (!slaveList_) return;
    std::vector<std::string> addresses;
    for (int a = 0; a < kSlaveAddresses; ++a) addresses.push_back(twoDigits(a));
    setEntries(slaveList_, addresses);
    const bool rs485 = session().work.rsControl == 1;
    slaveList_->setEnabled(rs485);
    if (rs485) showSelection(slaveList_, session().work.slaveAddress);
}

void ItemDialog::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        fillSlaveList();
        setWindowTitle(captionText());
        refresh();
        if (env_.onOpened) env_.onOpened();
    }
    QDialog::showEvent(event);
}

void ItemDialog::onSetAll() {
    if (!run_.start || runActive()) return;
    if (!run_.start()) {
        refresh();
        return;
    }
    okButton_->setEnabled(false);
    closeButton_->setEnabled(false);
    runTimer_.start();
}

void ItemDialog::onTick() {
    // A box shown by a tick spins a nested event loop; the timer must not enter again.
    if (inTick_) return;
    inTick_ = true;
    const bool goesOn = run_.tick();
    if (progressField_ && run_.progress) {
        progressField_->setText(QString::fromStdString(run_.progress()));
    }
    inTick_ = false;
    if (!goesOn) endRun();
    refresh();
}

void ItemDialog::endRun() {
    runTimer_.stop();
    okButton_->setEnabled(true);
    closeButton_->setEnabled(true);
}

void ItemDialog::reject() {
    if (runActive()) return;
    QDialog::reject();
}

void ItemDialog::accept() {
    if (runActive()) return;
    QDialog::accept();
}

void ItemDialog::closeEvent(QCloseEvent* event) {
    if (runActive()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace xrv::gui
