/*
 * Keeps a message box wide enough for its caption: the caption's width is measured in the window's
 * font and goes, as a spacer of no height, into the box's grid just before the box appears.
 */
#include "dialogs/message_box.h"

#include <QGridLayout>
#include <QSpacerItem>

namespace xrv::gui {

namespace {

// Room the title bar takes besides the caption: icon and the close box.
constexpr int kTitleBarExtra = 120;

}  // namespace

int titleBarWidth(const QWidget& window, const QString& caption) {
    return window.fontMetrics().horizontalAdvance(caption) + kTitleBarExtra;
}

MessageBox::MessageBox(Icon icon, const QString& caption, const QString& text,
                       StandardButtons buttons, QWidget* owner)
    : QMessageBox(icon, caption, text, buttons, owner) {
    setWindowModality(Qt::ApplicationModal);
}

void MessageBox::showEvent(QShowEvent* event) {
    auto* grid = qobject_cast<QGridLayout*>(layout());
    // A box shown again finds its layout recorded and gains no second spacer row; a new layout
    // gets one of its own.
    if (grid && grid != roomedLayout_) {
        grid->addItem(new QSpacerItem(titleBarWidth(*this, windowTitle()), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
        roomedLayout_ = grid;
    }
    QMessageBox::showEvent(event);
}

}  // namespace xrv::gui
