#pragma once

#include "catalogue/routes.h"
#include "core/edition.h"
#include "core/reply_handler.h"
#include "core/session.h"
#include "core/working_values.h"
#include "tests/support/answering_switcher.h"
#include "tests/support/recording.h"

namespace xrv::testing {

// One program's image, working values and session with recorded boxes and link.
struct SessionFixture {
    // `shown`: a notifier of the caller's (the real message boxes) instead of the recording one.
    explicit SessionFixture(const Edition& edition = kXrvsetEdition, int model = 0,
                            Notifier* shown = nullptr)
        : session(image, work, edition, shown ? *shown : notifier, link) {
        image.model = model;
        resetToDefaults(image, work, edition, kFactoryPassword);
        installReplyRoutes(session);
    }
    // A switcher that answers every line of a run at once, as the virtual switcher does.
    void answerRunLines() {
        switcher = std::make_unique<AnsweringSwitcher>(image.model);
        link.afterWrite = [this] {
            if (work.setAllCounter != 0) handleReplyLine(session, switcher->answer(link.serial.back()));
        };
    }
    SettingsImage image;
    WorkingValues work;
    RecordingNotifier notifier;
    RecordingLink link;
    Session session;
    std::unique_ptr<AnsweringSwitcher> switcher;
};

}  // namespace xrv::testing
