#include "dialogs/item_dialog.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QSpacerItem>
#include <algorithm>

#include "dialogs/item_lists.h"
#include "dialogs/message_box.h"

namespace xrv::gui {

ItemDialog::ItemDialog(DialogEnv& env, QWidget* parent)
    : QDialog(parent), env_(env), layout_(new QVBoxLayout(this)) {
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    layout_->setSizeConstraint(QLayout::SetFixedSize);
    connect(&runTimer_, &QTimer::timeout, this, &ItemDialog::onTick);
}

ItemDialog::~ItemDialog() {
    // A dialog destroyed by its owner mid-run must not leave the counter set. The run itself
    // belongs to the derived dialog and is gone by now.
    if (runTimer_.isActive()) session().work.setAllCounter = 0;
}

bool ItemDialog::runActive() const {
    return (run_ && run_->running()) || session().work.setAllCounter != 0;
}

QString dialogCaption(const DialogEnv& env, const CaptionSource& captionOf) {
    std::optional<std::string_view> peer;
    const std::string address = env.peerAddress ? env.peerAddress() : std::string();
    if (!address.empty()) peer = address;
    return QString::fromStdString(captionOf(peer));
}

QString ItemDialog::captionText() const {
    if (!logic_) return {};
    return dialogCaption(env_, [this](auto peer) { return logic_->caption(peer); });
}

void ItemDialog::addGrid(int columnWidth) {
    grid_ = new ItemGrid(ItemGrid::styleFor(edition()), columnWidth, this);
    layout_->addWidget(grid_);
}

void ItemDialog::redrawGrid(const std::vector<std::string>& cells) {
    if (!grid_) return;
    QStringList shown;
    for (const std::string& cell : cells) shown << QString::fromStdString(cell);
    grid_->setCells(shown);
}

QHBoxLayout* ItemDialog::addRow() {
    auto* row = new QHBoxLayout;
    layout_->addLayout(row);
    lastRow_ = row;
    return row;
}

void ItemDialog::addButtons(const QList<QPushButton*>& extraButtons, TimedRun* run,
                            const QString& setAllCaption) {
    QHBoxLayout* row = addButtonRow();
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
    if (run) {
        run_ = run;
        progressField_ = new QLineEdit(this);
        progressField_->setReadOnly(true);
        progressField_->setFixedWidth(36);
        progressField_->setFocusPolicy(Qt::NoFocus);
        row->addWidget(progressField_);
        setAllButton_ = new QPushButton(setAllCaption, this);
        setAllButton_->setAutoDefault(false);
        connect(setAllButton_, &QPushButton::clicked, this, &ItemDialog::onSetAll);
        row->addWidget(setAllButton_);
        runTimer_.setInterval(run->intervalMs());
    }
    addCloseButtons(row);
}

void ItemDialog::addCloseButtons() {
    addCloseButtons(addButtonRow());
}

QHBoxLayout* ItemDialog::addButtonRow() {
    if (logic_ && logic_->hasSlaveAddressList()) {
        // Beside the dialog's own lists, or on a row of its own when it has none.
        QHBoxLayout* listsRow = lastRow_ ? lastRow_ : addRow();
        QGroupBox* group = nullptr;
        slaveList_ = addListGroup(QStringLiteral("Slave address"), &group, this);
        listsRow->addStretch(1);
        listsRow->addWidget(group);
        connect(slaveList_, &QComboBox::currentIndexChanged, this, [this](int index) {
            logic_->chooseSlaveAddress(index);
            showSelection(slaveList_, logic_->slaveAddressIndex());
        });
    }
    auto* row = addRow();
    row->addStretch(1);
    return row;
}

void ItemDialog::addCloseButtons(QHBoxLayout* row) {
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
    setEntries(slaveList_, logic_->slaveAddressEntries());
    const bool enabled = logic_->slaveAddressEnabled();
    slaveList_->setEnabled(enabled);
    if (enabled) showSelection(slaveList_, logic_->slaveAddressIndex());
}

void ItemDialog::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        fillSlaveList();
        setWindowTitle(captionText());
        keepRoomForCaption();
        refresh();
        if (env_.onOpened) env_.onOpened();
    }
    QDialog::showEvent(event);
}

// A narrow dialog grows to show its caption, up to the width of the grid dialogs; a caption
// longer than that is shortened by the title bar, as on any window.
void ItemDialog::keepRoomForCaption() {
    const int width = std::min(captionRoom(*this, windowTitle()), ItemGrid::kAreaWidth);
    if (!captionRoom_) {
        captionRoom_ = new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        layout_->addSpacerItem(captionRoom_);
    } else {
        captionRoom_->changeSize(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        layout_->invalidate();
    }
    layout_->activate();  // the window opens at its final size
}

void ItemDialog::onSetAll() {
    if (!run_ || runActive()) return;
    if (run_->start()) runTimer_.start();
    showRunState();
}

void ItemDialog::onTick() {
    run_->tick();
    showRunState();
    refresh();
}

void ItemDialog::showRunState() {
    if (!run_) return;
    if (!run_->running()) runTimer_.stop();
    const RunProgress& progress = run_->progress();
    progressField_->setText(QString::fromStdString(progress.stepText));
    okButton_->setEnabled(progress.closeEnabled);
    closeButton_->setEnabled(progress.closeEnabled);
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
