#include "dialogs/room_run_dialog.h"

#include <QCoreApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "core/settings_file.h"
#include "dialogs/qt_text.h"

namespace xrv::gui {

namespace {

constexpr int kRowsShown = 16;

QString stateWord(UnitOutcome::State state) {
    switch (state) {
        case UnitOutcome::State::Running:
            return QCoreApplication::translate("RoomRunDialog", "実行中");
        case UnitOutcome::State::Done:
            return QCoreApplication::translate("RoomRunDialog", "完了");
        case UnitOutcome::State::Incomplete:
            return QCoreApplication::translate("RoomRunDialog", "一部未送信");
        case UnitOutcome::State::Failed:
            return QCoreApplication::translate("RoomRunDialog", "失敗");
        case UnitOutcome::State::Stopped:
            return QCoreApplication::translate("RoomRunDialog", "中止");
    }
    return {};
}

}  // namespace

QString RoomRunDialog::readBackPath(const QString& folder, const PeerEntry& unit) {
    return folder + QLatin1Char('/') + unit.address + QLatin1Char('-') +
           QString::number(unit.slot) + QStringLiteral(".dat");
}

RoomRunDialog::RoomRunDialog(Session& program, TcpServerLink& server,
                             const std::vector<int>& unitSlots, PeerRun::Kind kind,
                             const SettingsImage& image, QString folder, QWidget* parent)
    : QDialog(parent),
      program_(program),
      server_(server),
      kind_(kind),
      folder_(std::move(folder)),
      count_(new QLabel(this)),
      table_(new QTableWidget(this)),
      stop_(new QPushButton(shownText("RunDialog", kStopRunText), this)),
      close_(new QPushButton(QCoreApplication::translate("RoomRunDialog", "閉じる"), this)) {
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    setWindowTitle(kind == PeerRun::Kind::Send ? QCoreApplication::translate("RoomRunDialog", "選択した装置へ送信")
                                               : QCoreApplication::translate("RoomRunDialog", "選択した装置から読み込み"));

    const std::vector<PeerEntry> units = server.peers();
    for (int slot : unitSlots) {
        const auto unit = std::find_if(units.begin(), units.end(),
                                       [slot](const PeerEntry& u) { return u.slot == slot; });
        if (unit == units.end()) continue;
        runs_.push_back(std::make_unique<PeerRun>(server, slot, kind, image, program, this));
        paths_.push_back(kind == PeerRun::Kind::ReadBack ? readBackPath(folder_, *unit)
                                                         : QString());
    }
    ended_.assign(runs_.size(), false);
    saveFailures_.assign(runs_.size(), {});

    table_->setColumnCount(ColumnCount);
    table_->setHorizontalHeaderLabels({QCoreApplication::translate("RoomRunDialog", "装置"), QCoreApplication::translate("RoomRunDialog", "ステップ"),
                                       QCoreApplication::translate("RoomRunDialog", "項目"), QCoreApplication::translate("RoomRunDialog", "結果")});
    table_->setRowCount(static_cast<int>(runs_.size()));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setFocusPolicy(Qt::NoFocus);
    table_->verticalHeader()->setVisible(false);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setStretchLastSection(true);
    const QFontMetrics metrics = table_->fontMetrics();
    table_->setColumnWidth(
        Unit, metrics.horizontalAdvance(QStringLiteral("#96 000.000.000.000:00000")) + 16);
    table_->setColumnWidth(Step, metrics.horizontalAdvance(QStringLiteral("214/214")) + 24);
    table_->setColumnWidth(Item,
                           metrics.horizontalAdvance(QCoreApplication::translate("RoomRunDialog", "アラーム出力端子16")) + 24);
    for (std::size_t row = 0; row < runs_.size(); ++row) {
        for (int column = 0; column < ColumnCount; ++column)
            table_->setItem(static_cast<int>(row), column, new QTableWidgetItem);
        table_->item(static_cast<int>(row), Unit)->setText(runs_[row]->unitName());
        showUnit(row);
        connect(runs_[row].get(), &PeerRun::progressed, this, [this, row] {
            showUnit(row);
            if (runs_[row]->finished() && !ended_[row]) {
                unitEnded(row);
                showCount();
            }
        });
    }
    showCount();
    table_->setMinimumSize(
        table_->horizontalHeader()->length() +
            metrics.horizontalAdvance(
                QCoreApplication::translate("RoomRunDialog", "ステップ 214（アラーム出力端子16）: 3秒以内に応答がありません")),
        (metrics.height() + 6) * kRowsShown);

    stop_->setAutoDefault(false);
    close_->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(count_);
    layout->addWidget(table_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(stop_);
    buttons->addWidget(close_);
    layout->addLayout(buttons);
    close_->setEnabled(false);

    connect(stop_, &QPushButton::clicked, this, [this] {
        for (const auto& run : runs_) run->stop();
    });
    connect(close_, &QPushButton::clicked, this, &RoomRunDialog::reject);
}

RoomRunDialog::~RoomRunDialog() {
    for (const auto& run : runs_) run->disconnect(this);
}

bool RoomRunDialog::running() const {
    return started_ && !summed_;
}

void RoomRunDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!started_) {
        started_ = true;
        // Once the dialog stands, so that a unit ending at once finds its table.
        QTimer::singleShot(0, this, &RoomRunDialog::startAll);
    }
}

void RoomRunDialog::startAll() {
    for (const auto& run : runs_) run->start();
    if (runs_.empty()) allEnded();
}

void RoomRunDialog::showUnit(std::size_t row) {
    const PeerRun& run = *runs_[row];
    const UnitOutcome outcome = run.outcome();
    const int r = static_cast<int>(row);
    table_->item(r, Step)->setText(
        QStringLiteral("%1/%2").arg(run.lastStep()).arg(run.stepCount()));
    table_->item(r, Item)->setText(shownMessage(run.itemName()));
    QString text = outcome.state == UnitOutcome::State::Running && !started_
                       ? QString()
                       : shownMessage(outcome.text);
    if (!saveFailures_[row].empty()) text = QString::fromStdString(saveFailures_[row]);
    table_->item(r, Outcome)->setText(text);
}

void RoomRunDialog::showCount() {
    std::map<UnitOutcome::State, int> counts;
    for (std::size_t row = 0; row < runs_.size(); ++row) {
        const UnitOutcome::State state =
            !saveFailures_[row].empty() ? UnitOutcome::State::Failed : runs_[row]->outcome().state;
        ++counts[state];
    }
    QStringList parts;
    for (const auto& [state, n] : counts) parts << stateWord(state) + QStringLiteral(" %1").arg(n);
    count_->setText(QCoreApplication::translate("RoomRunDialog", "%1台: ").arg(runs_.size()) + parts.join(QCoreApplication::translate("RoomRunDialog", "、")));
}

void RoomRunDialog::unitEnded(std::size_t row) {
    ended_[row] = true;
    const PeerRun& run = *runs_[row];
    const UnitOutcome outcome = run.outcome();
    // A unit whose read-back did not complete writes nothing.
    if (kind_ == PeerRun::Kind::ReadBack && outcome.state == UnitOutcome::State::Done) {
        std::string error;
        if (!writeSettingsFile(paths_[row].toStdString(), run.image(), &error)) {
            saveFailures_[row] = std::string(kCantOpenText) + " " + paths_[row].toStdString() +
                                 (error.empty() ? "" : ": " + error);
            showUnit(row);
        }
    }
    if (std::all_of(ended_.begin(), ended_.end(), [](bool e) { return e; })) allEnded();
}

void RoomRunDialog::allEnded() {
    if (summed_) return;
    summed_ = true;
    stop_->setEnabled(false);
    close_->setEnabled(true);
    const QString when = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    const QString kindWord =
        kind_ == PeerRun::Kind::Send ? QCoreApplication::translate("RoomRunDialog", "送信") : QCoreApplication::translate("RoomRunDialog", "読み込み");
    std::vector<RoomUnit> units;
    bool allDone = true;
    for (std::size_t row = 0; row < runs_.size(); ++row) {
        UnitOutcome outcome = runs_[row]->outcome();
        if (!saveFailures_[row].empty()) {
            outcome.state = UnitOutcome::State::Failed;
            outcome.text = saveFailures_[row];
        }
        allDone = allDone && outcome.state == UnitOutcome::State::Done;
        const QString step = outcome.state == UnitOutcome::State::Done || outcome.step < 1
                                 ? QString()
                                 : QCoreApplication::translate("RoomRunDialog", "（ステップ %1）").arg(outcome.step);
        server_.setPeerOutcome(runs_[row]->arrival(), kindWord + QLatin1Char(' ') +
                                                          stateWord(outcome.state) + step +
                                                          QLatin1Char(' ') + when);
        units.push_back({runs_[row]->unitName().toStdString(), std::move(outcome)});
    }
    program_.notifier.show(allDone ? boxes::kNetNotice : boxes::kNetWarning, roomSummary(units));
    emit runEnded();
}

void RoomRunDialog::reject() {
    if (running()) return;
    QDialog::reject();
}

void RoomRunDialog::closeEvent(QCloseEvent* event) {
    if (running()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace xrv::gui
