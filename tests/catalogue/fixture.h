#pragma once

#include <string>

#include "catalogue/routes.h"
#include "core/edition.h"
#include "core/reply_handler.h"
#include "core/session.h"
#include "core/title_codec.h"
#include "core/working_values.h"
#include "tests/support/answering_switcher.h"
#include "tests/support/recording.h"

namespace xrv::testing {

// A program run's state with recording links and boxes, the routing table installed.
struct Program {
    explicit Program(const Edition& edition = kXrvsetEdition, int model = 0)
        : session(image, work, edition, notifier, link) {
        image.model = model;
        resetToDefaults(image, work, edition, kFactoryPassword);
        installReplyRoutes(session);
    }
    void reply(std::string_view line) { handleReplyLine(session, line); }
    // A switcher that answers every line of a run at once, as the virtual switcher does.
    void answerRunLines() {
        switcher = std::make_unique<AnsweringSwitcher>(image.model);
        link.afterWrite = [this] {
            if (work.setAllCounter != 0) reply(switcher->answer(link.serial.back()));
        };
    }

    SettingsImage image;
    WorkingValues work;
    RecordingNotifier notifier;
    RecordingLink link;
    Session session;
    std::unique_ptr<AnsweringSwitcher> switcher;
};

inline std::string repeat(std::string_view text, int times) {
    std::string out;
    for (int k = 0; k < times; ++k) out.append(text);
    return out;
}

// "<first><first+1>..." two digits each, from first to last.
inline std::string numbers(int first, int last) {
    std::string out;
    for (int n = first; n <= last; ++n) out += twoDigits(n);
    return out;
}

}  // namespace xrv::testing
