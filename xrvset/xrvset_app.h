#pragma once

#include "core/edition.h"
#include "core/session.h"
#include "links/active_link.h"
#include "links/serial_link.h"
#include "links/tcp_client_link.h"
#include "xrvset/main_frame.h"
#include "xrvset/profile.h"

namespace xrv::xrvset {

// One run of XRVSET without its window: the image, the working values taken from the
// profile, the session and the links it sends through.
class XrvsetApp {
  public:
    XrvsetApp(Profile profile, Notifier& notifier);

    // Start-up: the serial link runs from here when the interface is serial.
    void startLinks();

    Profile profile;
    SettingsImage image;
    WorkingValues work;
    ActiveLink link;
    Session session;
    SerialLink serial;
    TcpClientLink tcp;
    // The serial link has been started once (the interface dialog starts it otherwise).
    bool serialOpened = false;

    // What the frame starts and stops.
    class Serial : public SerialLinkControl {
      public:
        explicit Serial(XrvsetApp& app) : app_(app) {}
        void start() override;
        void stop() override { app_.serial.closeSerialLink(); }

      private:
        XrvsetApp& app_;
    };
    Serial serialControl{*this};
};

}  // namespace xrv::xrvset
