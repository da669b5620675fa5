#include "dialogs/item_dialog.h"

#include <QCoreApplication>
#include <QCloseEvent>
#include <QGroupBox>

#include "dialogs/item_lists.h"
#include "dialogs/message_box.h"
#include "dialogs/qt_text.h"

namespace xrv::gui {

ItemDialog::ItemDialog(DialogEnv& env, QWidget* parent)
    : QDialog(parent),
      env_(env),
      layout_(new QVBoxLayout(this)),
      captionRoom_(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed)) {
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The layout holds the dialog at its size hint, so the operator cannot resize it and it grows
    // by itself when the stop button appears.
    layout_->setSizeConstraint(QLayout::SetFixedSize);
    layout_->addSpacerItem(captionRoom_);
    connect(&runTimer_, &QTimer::timeout, this, &ItemDialog::onTick);
    followCaption(*this, [this] { return logic_ ? captionText() : windowTitle(); });
}

ItemDialog::~ItemDialog() {
    // A dialog destroyed by its owner mid-run must not leave the counter set. The run itself
    // belongs to the derived dialog and is gone by now.
    if (runTimer_.isActive()) session().work.setAllCounter = 0;
}

// The session's counter counts as well as this dialog's own run, so a dialog built without a run
// is also held open while the counter is not 0.
bool ItemDialog::runActive() const {
    return (run_ && run_->running()) || session().work.setAllCounter != 0;
}

QString dialogCaption(const DialogEnv& env, const CaptionSource& captionOf) {
    std::optional<std::string_view> peer;
    // `peer` is only a view, so the text it points to has to stay alive in `address` until
    // captionOf returns. An empty text becomes no peer at all.
    const std::string address = env.peerAddress ? env.peerAddress() : std::string();
    if (!address.empty()) peer = address;
    return QString::fromStdString(captionOf(peer));
}

QString dialogCaption(const DialogEnv& env, const Caption& texts, const std::string& filePath,
                      const std::function<QString(std::string_view)>& shown) {
    const std::string text = shown(texts.text).toStdString();
    const std::string peerText = shown(texts.peerText).toStdString();
    const Caption caption{text, texts.appendsFilePath, peerText};
    return dialogCaption(env, [&](auto peer) { return captionFor(caption, filePath, peer); });
}

void followCaption(QDialog& dialog, std::function<QString()> caption) {
    constexpr int kCaptionCheckMs = 500;
    // As a child of the dialog the timer dies with it, so the captured reference is not used after
    // the dialog is gone.
    auto* timer = new QTimer(&dialog);
    QObject::connect(timer, &QTimer::timeout, &dialog, [&dialog, caption = std::move(caption)] {
        const QString now = caption();
        if (now != dialog.windowTitle()) dialog.setWindowTitle(now);
    });
    timer->start(kCaptionCheckMs);
}

QString ItemDialog::captionText() const {
    if (!logic_) return {};
    return dialogCaption(env_, logic_->captionTexts(), logic_->filePath(),
                         [this](std::string_view text) { return shown(text); });
}

void ItemDialog::addGrid(const GridGeometry& geometry) {
    grid_ = new ItemGrid(ItemGrid::styleFor(edition()), geometry, this);
    layout_->addWidget(grid_);
}

void ItemDialog::setShownEntries(QComboBox* list, const std::vector<std::string>& entries) const {
    setEntries(list, entries, [this](std::string_view entry) { return shown(entry); });
}

void ItemDialog::redrawGrid(const std::vector<std::string>& cells) {
    QStringList texts;
    for (const std::string& cell : cells) texts << shown(cell);
    redrawGrid(texts);
}

void ItemDialog::redrawGrid(const QStringList& shownCells) {
    if (grid_) grid_->setCells(shownCells);
}

QHBoxLayout* ItemDialog::addRow() {
    auto* row = new QHBoxLayout;
    layout_->addLayout(row);
    lastRow_ = row;
    return row;
}

void ItemDialog::addSlaveList() {
    if (!logic_ || !logic_->hasSlaveAddressList()) return;
    // Beside the dialog's own lists, or on a row of its own when it has none.
    QHBoxLayout* listsRow = lastRow_ ? lastRow_ : addRow();
    QGroupBox* group = nullptr;
    slaveList_ = addListGroup(shown(logic_->slaveAddressCaption()), &group, this);
    listsRow->addStretch(1);
    listsRow->addWidget(group);
    onChoice(slaveList_, this, [this](int index) {
        logic_->chooseSlaveAddress(index);
        showSelection(slaveList_, logic_->slaveAddressIndex());
    });
}

QPushButton* ItemDialog::newButton(const QString& caption) {
    auto* button = new QPushButton(caption, this);
    // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter in a field
    // would then press one of them.
    button->setAutoDefault(false);
    return button;
}

QHBoxLayout* ItemDialog::addButtonRow(const QList<QPushButton*>& extraButtons) {
    // The slave list goes first because it joins lastRow_; after addRow() that would be the button
    // row.
    addSlaveList();
    auto* row = addRow();
    row->addStretch(1);
    for (QPushButton* button : extraButtons) {
        button->setParent(this);
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    return row;
}

void ItemDialog::addOkAndClose(QHBoxLayout* row, bool withOk) {
    if (withOk) {
        okButton_ = newButton(QStringLiteral("OK"));
        connect(okButton_, &QPushButton::clicked, this, &ItemDialog::accept);
        row->addWidget(okButton_);
    }
    closeButton_ = newButton(QStringLiteral("CLOSE"));
    connect(closeButton_, &QPushButton::clicked, this, &ItemDialog::reject);
    row->addWidget(closeButton_);
}

void ItemDialog::addButtons(const QList<QPushButton*>& extraButtons, TimedRun* run,
                            const QString& setAllCaption) {
    QHBoxLayout* row = addButtonRow(extraButtons);
    setButton_ = newButton(QCoreApplication::translate("ItemDialog", "設定"));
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
        setAllButton_ = newButton(setAllCaption);
        connect(setAllButton_, &QPushButton::clicked, this, &ItemDialog::onSetAll);
        row->addWidget(setAllButton_);
        // There from the start, greyed: nothing moves under a second click on Set all.
        stopButton_ = newButton(shownText("RunDialog", kStopRunText));
        connect(stopButton_, &QPushButton::clicked, this, &ItemDialog::onStop);
        row->addWidget(stopButton_);
        stopButton_->setEnabled(false);
        runTimer_.setInterval(run->intervalMs());
    }
    addOkAndClose(row, true);
}

void ItemDialog::addCloseButtons(const QList<QPushButton*>& extraButtons, bool withOk) {
    addOkAndClose(addButtonRow(extraButtons), withOk);
}

QComboBox* ItemDialog::addList(QHBoxLayout* row, std::string_view caption,
                               const std::vector<std::string>& entries,
                               std::function<void(int)> choose, QGroupBox** group) {
    QGroupBox* box = nullptr;
    QComboBox* list = addListGroup(shown(caption), &box, this);
    setShownEntries(list, entries);
    onChoice(list, this, [this, choose = std::move(choose)](int index) {
        choose(index);
        refresh();
    });
    row->addWidget(box);
    if (group) *group = box;
    return list;
}

QPushButton* ItemDialog::addGroupSetButton(QGroupBox* group, std::function<void()> set) {
    QPushButton* button = newButton(QCoreApplication::translate("ItemDialog", "設定"));
    group->layout()->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, set = std::move(set)] {
        set();
        refresh();
    });
    return button;
}

void ItemDialog::fillSlaveList() {
    if (!slaveList_) return;
    setShownEntries(slaveList_, logic_->slaveAddressEntries());
    const bool enabled = logic_->slaveAddressEnabled();
    slaveList_->setEnabled(enabled);
    if (enabled) showSelection(slaveList_, logic_->slaveAddressIndex());
}

void ItemDialog::showEvent(QShowEvent* event) {
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored, and must not count as a new opening.
    if (!event->spontaneous()) {
        fillSlaveList();
        setWindowTitle(captionText());
        // The title is set first because its width is measured here. A spacer changed after it was
        // added takes effect only once the layout is invalidated.
        captionRoom_->changeSize(titleBarWidth(*this, windowTitle()), 0, QSizePolicy::Minimum,
                                 QSizePolicy::Fixed);
        layout_->invalidate();
        layout_->activate();
        refresh();
        if (env_.onOpened) env_.onOpened();
    }
    QDialog::showEvent(event);
}

void ItemDialog::onSetAll() {
    if (!run_ || runActive()) return;
    // When start() returns false the timer stays off, yet the run's text and button states are
    // still shown.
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
    stopButton_->setEnabled(run_->running());
}

// The Set all ends where it is, as after a failure; nothing more is sent.
void ItemDialog::onStop() {
    run_->stop();
    showRunState();
    refresh();
}

// Escape also arrives here, so disabling the buttons alone would not keep the dialog open.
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
