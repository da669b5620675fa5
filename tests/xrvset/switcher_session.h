#pragma once

#include "catalogue/routes.h"
#include "core/session.h"
#include "core/working_values.h"
#include "dialogs/item_dialog.h"
#include "links/active_link.h"
#include "links/serial_link.h"
#include "tests/support/recording.h"

namespace xrv::testing {

// XRVSET's session on the serial link to a switcher at `device` (as COM1), under an edition of
// the caller's (shortened intervals), counting the replies it has handled.
struct SwitcherSession {
    SwitcherSession(const QString& device, int model, const Edition& e)
        : edition(e), session(image, work, edition, notifier, link), serial(session, com1(device)) {
        link.attachSerial(&serial);
        installReplyRoutes(session);
        session.onReply = [this](const ReplyOutcome&) { ++replies; };
        image.model = model;
        resetToDefaults(image, work, edition, kFactoryPassword);
        serial.openSerialLink();
    }

    static ComDevices com1(const QString& device) {
        ComDevices devices = defaultComDevices();
        devices[0] = device;
        return devices;
    }

    Edition edition;
    SettingsImage image;
    WorkingValues work;
    RecordingNotifier notifier;
    ActiveLink link;
    Session session;
    SerialLink serial;
    gui::DialogEnv env{session, {}, {}};
    int replies = 0;
};

}  // namespace xrv::testing
