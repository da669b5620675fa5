#include "xrvset/xrvset_app.h"

#include "catalogue/routes.h"
#include "core/working_values.h"

namespace xrv::xrvset {

namespace {

ComDevices devicesOf(const Profile& profile) {
    ComDevices devices;
    for (int i = 0; i < kComPortCount; ++i) {
        devices[i] = QString::fromStdString(profile.comDevices[i]);
    }
    return devices;
}

}  // namespace

XrvsetApp::XrvsetApp(Profile p, Notifier& notifier)
    : profile(std::move(p)),
      session(image, work, kXrvsetEdition, notifier, link),
      serial(session, devicesOf(profile)),
      tcp(session) {
    link.attachSerial(&serial);
    link.attachClient(&tcp);
    installReplyRoutes(session);
    image.model = profile.model;
    resetToDefaults(image, work, kXrvsetEdition, profile.defaultPassword);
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
