/*
 * Keeps one fixed-width label per lock key in a status bar. The constructor creates the labels in
 * table order, and refresh relies on that: label i belongs to table entry i. Nothing here listens
 * for key presses, so the owner has to call refresh regularly.
 */
#include "shell/lock_indicators.h"

#include <array>

namespace xrv::shell {

namespace {

struct Indicator {
    platform::LockKey key;
    const char* text;
};

constexpr std::array kIndicators{
    Indicator{platform::LockKey::Kana, "ｶﾅ"}, Indicator{platform::LockKey::CapsLock, "CAP"},
    Indicator{platform::LockKey::NumLock, "NUM"}, Indicator{platform::LockKey::ScrollLock, "SCRL"}};

}  // namespace

LockIndicators::LockIndicators(QStatusBar* bar, Query query) : query_(std::move(query)) {
    for (const Indicator& indicator : kIndicators) {
        // The bar owns the labels; the vector's pointers hold as long as the bar lives.
        auto* pane = new QLabel(bar);
        pane->setAlignment(Qt::AlignCenter);
        // Sized for its text even while blank, so the row does not shift when a lock changes.
        pane->setFixedWidth(
            pane->fontMetrics().horizontalAdvance(QString::fromUtf8(indicator.text)) + 8);
        bar->addPermanentWidget(pane);
        panes_.push_back(pane);
    }
    refresh();
}

void LockIndicators::refresh() {
    for (std::size_t i = 0; i < panes_.size(); ++i) {
        const std::optional<bool> on = query_(kIndicators[i].key);
        // An unknown state is treated as off.
        panes_[i]->setText(on.value_or(false) ? QString::fromUtf8(kIndicators[i].text) : QString());
    }
}

}  // namespace xrv::shell
