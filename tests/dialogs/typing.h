#pragma once

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

namespace xrv::testing {

// Typed as the keyboard delivers it: one key event per character.
inline void type(QLineEdit* field, const QString& text) {
    for (const QChar c : text) {
        const int key = c == ' ' ? Qt::Key_Space : Qt::Key_unknown;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
    }
}

// What the Japanese input method commits at once.
inline void commit(QLineEdit* field, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(field, &event);
}

inline void paste(QLineEdit* field, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    field->paste();
}

}  // namespace xrv::testing
