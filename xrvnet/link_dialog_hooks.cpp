/*
 * Fills the window's hooks for the five link and model items, each with a lambda that builds a
 * dialog from the app's session and store when the item is chosen and runs it modally. The lambdas
 * hold the window and the app by reference, so both must live as long as the hooks can run. The
 * interface and client/server hooks end with applyTcpMode, because either choice can leave TCP/IP
 * server mode.
 */
#include "xrvnet/link_dialog_hooks.h"

#include "catalogue/link_dialogs.h"
#include "dialogs/choice_dialog.h"
#include "dialogs/server_dialog.h"
#include "dialogs/tcp_ip_dialog.h"
#include "xrvnet/main_window.h"
#include "xrvnet/xrvnet_app.h"

namespace xrv::xrvnet {

void installLinkDialogs(MainWindow& window, XrvnetApp& app) {
    const LinkDialogsEdition& edition = kXrvnetLinkDialogs;
    // Only the client/server and client TCP/IP dialogs start the gesture's count again.
    const auto restart = [&window] { window.restartGesture(); };
    window.setDialogHook(NetCommand::Interface, [&window, &app, &edition] {
        InterfaceDialog logic(app.session, edition, app.store, app.links);
        gui::ChoiceDialog(logic, {}, &window).exec();
        app.applyTcpMode();
    });
    window.setDialogHook(NetCommand::Serial, [&window, &app, &edition] {
        SerialDialog logic(app.session, edition, app.store, app.links);
        gui::ChoiceDialog(logic, {}, &window).exec();
    });
    // restart is captured by value: it is a local of this function and is gone when the hook runs.
    window.setDialogHook(NetCommand::ClientServer, [&window, &app, &edition, restart] {
        ClientServerDialog logic(app.session, edition, app.store, app.clientServerMode(),
                                 [&app](int mode) { app.setClientServerMode(mode); });
        gui::ChoiceDialog(logic, restart, &window).exec();
        app.applyTcpMode();
    });
    window.setDialogHook(NetCommand::TcpIp, [&window, &app, &edition, restart] {
        // The mode is read at each opening, so the one menu item follows a change made in the
        // client/server dialog.
        if (app.serverMode()) {
            gui::ServerDialog(app.session, edition, app.store, app.server, &window).exec();
            return;
        }
        TcpIpDialog logic(app.session, edition, app.store, app.links, app.hosts);
        gui::TcpIpDialog(logic, restart, &window).exec();
    });
    window.setDialogHook(NetCommand::Model, [&window, &app, &edition] {
        ModelDialog logic(app.session, edition, app.store);
        gui::ChoiceDialog(logic, {}, &window).exec();
    });
}

}  // namespace xrv::xrvnet
