#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <string>
#include <vector>

#include "catalogue/routes.h"
#include "core/session.h"
#include "links/active_link.h"
#include "tests/support/recording.h"

namespace xrv::testing {

// One program's state with a router in front of the links, recording boxes and handled replies.
struct LinkWorld {
    explicit LinkWorld(const Edition& edition) : session(image, work, edition, notifier, router) {
        installReplyRoutes(session);
        session.onReply = [this](const ReplyOutcome& o) { replies.emplace_back(o.line); };
    }
    SettingsImage image;
    WorkingValues work;
    RecordingNotifier notifier;
    ActiveLink router;
    Session session;
    std::vector<std::string> replies;
};

// Runs the event loop until `done` holds or the bound is over.
template <typename Pred>
bool waitFor(Pred done, int boundMs = 3000) {
    return QTest::qWaitFor(done, boundMs);
}

inline bool hasBox(const RecordingNotifier& n, const std::string& text) {
    for (const auto& b : n.boxes) {
        if (b.text == text) return true;
    }
    return false;
}

}  // namespace xrv::testing
