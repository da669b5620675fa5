#include "dialogs/message_box.h"

#include <algorithm>

namespace xrv::gui {

namespace {

// Room the title bar takes besides the caption: icon and the close box.
constexpr int kTitleBarExtra = 120;

}  // namespace

MessageBox::MessageBox(Icon icon, const QString& caption, const QString& text,
                       StandardButtons buttons, QWidget* owner)
    : QMessageBox(icon, caption, text, buttons, owner) {
    setWindowModality(Qt::ApplicationModal);
}

void MessageBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);  // fixes the size the text needs
    const int captionWidth = fontMetrics().horizontalAdvance(windowTitle()) + kTitleBarExtra;
    if (width() < captionWidth) setFixedWidth(std::max(width(), captionWidth));
}

}  // namespace xrv::gui
