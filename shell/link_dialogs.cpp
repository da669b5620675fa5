/*
 * Gives five window commands the functions that open their link dialogs. Each run builds a fresh
 * form over the session, edition and store, shows it modally and drops it on return, so a form
 * starts from the state at that moment. The hooks keep references to the window and the app, which
 * must therefore outlive them, while the local restart helper is captured by copy because it ends
 * with this function.
 */
#include "shell/link_dialogs.h"

#include <algorithm>

#include "catalogue/link_forms.h"
#include "core/send_path.h"
#include "dialogs/choice_dialog.h"
#include "dialogs/server_dialog.h"
#include "dialogs/tcp_ip_dialog.h"
#include "shell/main_window.h"

namespace xrv::shell {

void installLinkDialogs(MainWindow& window, ShellApp& app) {
    const ShellEdition& shell = app.shell;
    const LinkDialogsEdition& edition = shell.edition.linkDialogs;
    // The gesture's count starts again when the dialog opens, where the edition says so.
    const auto restart = [&window, &shell](Command command) -> std::function<void()> {
        const auto& listed = shell.gestureRestartingLinkDialogs;
        // With the general switch on, each command asked about gets the callback; otherwise just
        // the listed ones do. An empty function means the dialog leaves the count alone.
        if (!shell.dialogsRestartGesture &&
            std::find(listed.begin(), listed.end(), command) == listed.end()) {
            return {};
        }
        return [&window] { window.restartGesture(); };
    };
    window.setDialogHook(Command::Interface, [&window, &app, &shell, &edition, restart] {
        // Checked at each opening, because the connection can come and go after the hook is set.
        if (shell.interfaceRefusedWhileConnected && tcpInUse(app.session)) {
            app.session.notifier.show(boxes::kWarning, kDisconnectFirstText);
            return;
        }
        InterfaceForm logic(app.session, edition, app.store, app.links);
        gui::ChoiceDialog(logic, restart(Command::Interface), &window).exec();
        // Runs however the dialog was closed, so the links follow whatever the form has changed.
        app.applyTcpMode();
    });
    window.setDialogHook(Command::Serial, [&window, &app, &edition, restart] {
        SerialForm logic(app.session, edition, app.store, app.links);
        gui::ChoiceDialog(logic, restart(Command::Serial), &window).exec();
    });
    window.setDialogHook(Command::ClientServer, [&window, &app, &edition, restart] {
        ClientServerForm logic(app.session, edition, app.store, app.clientServerMode(),
                               [&app](int mode) { app.setClientServerMode(mode); });
        gui::ChoiceDialog(logic, restart(Command::ClientServer), &window).exec();
        app.applyTcpMode();
    });
    window.setDialogHook(Command::TcpIp, [&window, &app, &edition, restart] {
        // The mode is looked up at each opening: the same menu item leads to the server dialog or
        // to the client's form.
        if (app.serverMode()) {
            gui::ServerDialog(app.session, edition, app.store, app.server, &window).exec();
            return;
        }
        TcpIpForm logic(app.session, edition, app.store, app.links, app.hosts);
        gui::TcpIpDialog(logic, restart(Command::TcpIp), &window).exec();
    });
    window.setDialogHook(Command::Model, [&window, &app, &edition, restart] {
        ModelForm logic(app.session, edition, app.store);
        gui::ChoiceDialog(logic, restart(Command::Model), &window).exec();
    });
}

}  // namespace xrv::shell
