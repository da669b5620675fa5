/*
 * Joins four frameless line edits inside one sunken frame into a single IPv4 entry, and converts
 * between their texts and a HostAddress. Focus moves forward by two routes, each field's
 * textEdited signal and the event filter installed on it, and both end in focusField(), which
 * selects the reached text so that typing replaces it.
 */
#include "dialogs/ip_address_field.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpressionValidator>

namespace xrv::gui {

IpAddressField::IpAddressField(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(0);
    // The validator matches the whole text, so 256 is refused: only the last branch is left for
    // it, and that takes three digits only when the first is 0 or 1. Leading zeros such as 007
    // pass.
    const QRegularExpression octet(QStringLiteral("25[0-5]|2[0-4][0-9]|[01]?[0-9]?[0-9]"));
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        auto* field = new QLineEdit(this);
        field->setFrame(false);
        field->setMaxLength(3);
        field->setAlignment(Qt::AlignCenter);
        field->setValidator(new QRegularExpressionValidator(octet, field));
        field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
        field->installEventFilter(this);
        // textEdited fires on typing but not on setText(), so setAddress() fills the fields
        // without moving the focus.
        connect(field, &QLineEdit::textEdited, this, [this, i](const QString& text) {
            if (text.size() == 3 && i + 1 < fields_.size()) focusField(static_cast<int>(i) + 1);
        });
        if (i > 0) layout->addWidget(new QLabel(QStringLiteral("."), this));
        layout->addWidget(field);
        fields_[i] = field;
    }
}

std::optional<HostAddress> IpAddressField::address() const {
    HostAddress address;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i]->text().isEmpty()) return std::nullopt;
        address.octets[i] = fields_[i]->text().toInt();
    }
    return address;
}

void IpAddressField::setAddress(const HostAddress& address) {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        fields_[i]->setText(QString::number(address.octets[i]));
}

void IpAddressField::focusField(int octet) {
    QLineEdit* field = octetField(octet);
    field->setFocus();
    field->selectAll();
}

bool IpAddressField::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress ||
        static_cast<QKeyEvent*>(event)->key() != Qt::Key_Period) {
        return QFrame::eventFilter(watched, event);
    }
    // A field just reached (its text all selected) takes the dot that follows three digits.
    for (std::size_t i = 0; i + 1 < fields_.size(); ++i) {
        QLineEdit* field = fields_[i];
        if (watched == field && !field->text().isEmpty() && !field->hasSelectedText())
            focusField(static_cast<int>(i) + 1);
    }
    // The dot is swallowed in the last field too, which the loop leaves out because nothing
    // follows it.
    return true;
}

}  // namespace xrv::gui
