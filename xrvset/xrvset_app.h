#pragma once

#include "catalogue/host_list.h"
#include "catalogue/link_dialogs.h"
#include "core/edition.h"
#include "core/session.h"
#include "links/active_link.h"
#include "links/serial_link.h"
#include "links/tcp_client_link.h"
#include "xrvset/main_frame.h"
#include "xrvset/profile.h"

namespace xrv::xrvset {

inline constexpr const char* kInstanceName = "XRVSET_Instance";
inline constexpr const char* kAlreadyRunningText = "既に起動しています。";

// One run of XRVSET without its window: the image, the working values taken from the
// profile, the session and the links it sends through. The link and model dialogs store into
// `profileFile`.
class XrvsetApp {
  public:
    XrvsetApp(Profile profile, Notifier& notifier, const QString& profileFile = profilePath());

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
    HostList hosts;
    ProfileStore store;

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

    // What the link dialogs move.
    class Links : public LinkControl {
      public:
        explicit Links(XrvsetApp& app);
        bool serialStarted() const override { return app_.serialOpened; }
        void startSerial() override { app_.serialControl.start(); }
        void restartSerial() override;
        void connectHost(const std::string& address) override;
        void disconnectHost() override { app_.tcp.disconnectHost(); }
        void watchConnection(std::function<void()> changed) override;

      private:
        XrvsetApp& app_;
        std::function<void()> changed_;
    };
    Links links{*this};

    // What the frame needs to open the link and model dialogs.
    gui::LinkDialogEnv linkDialogEnv();
};

}  // namespace xrv::xrvset
