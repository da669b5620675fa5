/*
 * Puts together the image, working values, session, links and profile store, and gives the dialogs
 * a narrow interface for moving the links. The serial link is opened by Serial::start, reached
 * from startLinks when the interface is serial, or from the dialogs through Links.
 */
#include "xrvset/xrvset_app.h"

#include "catalogue/routes.h"
#include "core/working_values.h"

namespace xrv::xrvset {

// profile is the first member, so the initialisers after it read the member and not the moved-from
// p.
XrvsetApp::XrvsetApp(Profile p, Notifier& notifier, const QString& profileFile)
    : profile(std::move(p)),
      session(image, work, kXrvsetEdition, notifier, link),
      serial(session, comDevicesOf(profile.comDevices)),
      tcp(session),
      hosts{profile.hosts, profile.selectedHost},
      store(profileFile, notifier) {
    link.attachSerial(&serial);
    link.attachClient(&tcp);
    installReplyRoutes(session);
    image.model = profile.model;
    resetToDefaults(image, work, kXrvsetEdition, profile.defaultPassword);
    // Copied after resetToDefaults has worked on work, so that the profile's values stand.
    work.comPort = profile.comPort;
    work.rsControl = profile.rsControl;
    work.interfaceKind = profile.interfaceKind;
    work.tcpPort = profile.tcpPort;
}

void XrvsetApp::startLinks() {
    if (work.interfaceKind == kInterfaceSerial) serialControl.start();
}

void XrvsetApp::Serial::start() {
    app_.serial.openSerialLink();
    app_.serialOpened = true;
}

}  // namespace xrv::xrvset

namespace xrv::xrvset {

XrvsetApp::Links::Links(XrvsetApp& app) : app_(app) {
    QObject::connect(&app_.tcp, &TcpClientLink::connectionChanged, &app_.tcp, [this] {
        // There is no callback until watchConnection sets one; a later call replaces it.
        if (changed_) changed_();
    });
}

void XrvsetApp::Links::restartSerial() {
    app_.serial.closeSerialLink();
    app_.serialControl.start();
}

void XrvsetApp::Links::connectHost(const std::string& address) {
    app_.tcp.connectHost(QString::fromStdString(address));
}

void XrvsetApp::Links::watchConnection(std::function<void()> changed) {
    changed_ = std::move(changed);
}

gui::LinkDialogEnv XrvsetApp::linkDialogEnv() {
    return {session, kXrvsetLinkDialogs, store, links, hosts};
}

}  // namespace xrv::xrvset
