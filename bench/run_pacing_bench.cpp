// How long an XRV-C send-all takes in the send-all dialog, at the fixed interval and "高速",
// over loopback and over an emulated 9600-baud line. Not a test: it prints the times.
//   QT_QPA_PLATFORM=offscreen build/bench/run_pacing_bench
#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

#include "catalogue/routes.h"
#include "core/working_values.h"
#include "dialogs/run_dialog.h"
#include "links/active_link.h"
#include "links/tcp_client_link.h"
#include "tests/support/recording.h"
#include "tests/support/sim_process.h"

namespace {

using namespace xrv;

// Runs the event loop until `done` holds or the bound is over. It waits for the next event
// itself, never sleeps between rounds (QTest::qWaitFor does, and a run paced by its replies
// would then be timed by those sleeps, not by the program).
template <typename Done>
bool waitOnEventLoop(Done done, int boundMs) {
    const QDeadlineTimer bound(boundMs);
    QTimer wake;  // so that a wait with nothing more to come ends at the bound
    wake.setSingleShot(true);
    wake.start(boundMs);
    while (!done()) {
        if (bound.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Seconds from start to the dialog closing itself; negative when it did not finish.
double sendAll(const Edition& edition, bool fast, bool slowLine) {
    QStringList args{"--listen", "127.0.0.1:0", "--model", "C"};
    if (slowLine) args << "--baud" << "9600";
    testing::SimProcess sim(args);
    SettingsImage image;
    WorkingValues work;
    testing::RecordingNotifier notifier;
    ActiveLink link;
    Session session(image, work, edition, notifier, link);
    TcpClientLink client(session);
    link.attachClient(&client);
    installReplyRoutes(session);
    image.model = 2;
    resetToDefaults(image, work, edition, kFactoryPassword);
    for (auto& pattern : image.sequencePatterns) pattern.fill(3);  // nothing refused
    work.interfaceKind = kInterfaceTcp;
    work.tcpPort = std::to_string(sim.tcpPort());
    client.connectHost(QStringLiteral("127.0.0.1"));
    if (!waitOnEventLoop([&] { return work.tcpConnected == 1; }, 5000)) return -1;
    gui::DialogEnv env{session, {}, {}};
    gui::AllItemsDialog dialog(env, nullptr);
    dialog.show();
    dialog.fastBox()->setChecked(fast);
    QElapsedTimer clock;
    clock.start();
    dialog.startButton()->click();
    if (!waitOnEventLoop([&] { return !dialog.isVisible(); }, 300000)) return -1;
    return static_cast<double>(clock.elapsed()) / 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::printf("XRV-C send-all, 212 steps: seconds\n");
    std::printf("%-8s %-10s %8s %8s\n", "program", "line", "fixed", "fast");
    for (const Edition* edition : {&kXrvsetEdition, &kXrvnetEdition}) {
        for (const bool slowLine : {false, true}) {
            const double fixed = sendAll(*edition, false, slowLine);
            const double fast = sendAll(*edition, true, slowLine);
            std::printf("%-8.*s %-10s %8.2f %8.2f\n", static_cast<int>(edition->programName.size()),
                        edition->programName.data(), slowLine ? "9600 baud" : "loopback", fixed,
                        fast);
            std::fflush(stdout);
        }
    }
    return 0;
}
