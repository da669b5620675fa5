#pragma once

#include <QAction>
#include <QWidget>

#include "dialogs/item_dialog.h"

namespace xrv::gui {

// Makes `action` open a modal `Dialog` owned by `owner`, built with `extra` between the
// environment and the owner.
template <typename Dialog, typename... Extra>
void bindDialog(QAction* action, DialogEnv& env, QWidget* owner, Extra... extra) {
    action->setEnabled(true);
    QObject::connect(action, &QAction::triggered, owner, [&env, owner, extra...] {
        Dialog dialog(env, extra..., owner);
        dialog.exec();
    });
}

}  // namespace xrv::gui
