#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "catalogue/routes.h"
#include "core/session.h"
#include "core/working_values.h"
#include "dialogs/item_dialog.h"
#include "links/active_link.h"
#include "links/tcp_client_link.h"
#include "tests/support/recording.h"
#include "tests/support/sim_process.h"

namespace xrv::testing {

// The virtual switcher on a loopback port of its own, with a log of every line.
class LoggedTcpSim {
  public:
    explicit LoggedTcpSim(const QStringList& extraArguments = {})
        : logPath_(dir_.filePath(QStringLiteral("sim.log"))),
          sim_(QStringList{"--listen", "127.0.0.1:0", "--log", logPath_} + extraArguments) {}

    quint16 port() const { return sim_.tcpPort(); }
    // The lines it received, in order, without their line end ("PMON").
    QStringList received() const {
        QFile file(logPath_);
        if (!file.open(QIODevice::ReadOnly)) return {};
        QStringList lines;
        for (const QString& entry : QString::fromUtf8(file.readAll()).split('\n')) {
            const qsizetype at = entry.indexOf(QStringLiteral(" < "));
            if (at < 0) continue;
            QString line = entry.mid(at + 3);
            if (line.endsWith(QStringLiteral("\\r\\n"))) line.chop(4);
            lines << line;
        }
        return lines;
    }

  private:
    QTemporaryDir dir_;
    QString logPath_;
    SimProcess sim_;
};

inline constexpr char kPeerAddress[] = "192.168.10.7";

// One program's state connected to the switcher by the TCP client link, its boxes recorded.
// The dialogs are given a destination peer's address, which only XRVNET shows.
struct TcpSwitcherSession {
    TcpSwitcherSession(quint16 port, const Edition& e, int model = 0)
        : edition(e), session(image, work, edition, notifier, router), client(session) {
        router.attachClient(&client);
        installReplyRoutes(session);
        image.model = model;
        resetToDefaults(image, work, edition, kFactoryPassword);
        work.interfaceKind = kInterfaceTcp;
        work.tcpPort = std::to_string(port);
        client.connectHost(QStringLiteral("127.0.0.1"));
        connected = QTest::qWaitFor([this] { return work.tcpConnected == 1; }, 5000);
        notifier.boxes.clear();  // the connection's own box
    }

    Edition edition;
    SettingsImage image;
    WorkingValues work;
    RecordingNotifier notifier;
    ActiveLink router;
    Session session;
    TcpClientLink client;
    gui::DialogEnv env{session, {}, [] { return std::string(kPeerAddress); }};
    bool connected = false;
};

// An edition whose runs go at `intervalMs`.
inline Edition paced(const Edition& base, int intervalMs) {
    Edition e = base;
    e.outputPatternSetAllMs = intervalMs;
    e.sequencePatternSetAllMs = intervalMs;
    e.titleSetAllMs = intervalMs;
    e.allItemsMs = intervalMs;
    e.readBackMs = intervalMs;
    e.statusPollMs = intervalMs;
    return e;
}

}  // namespace xrv::testing
