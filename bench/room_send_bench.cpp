// How long XRVNET's server dialog takes to send the open image to 1, 8 and 24 ticked units at
// once, each unit a virtual switcher on an emulated 9600-baud line. Not a test: it prints the
// times and each one's ratio to the time of one unit. Waits on the event loop only.
//   QT_QPA_PLATFORM=offscreen build/bench/room_send_bench [ROUNDS]
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTcpServer>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "catalogue/routes.h"
#include "core/working_values.h"
#include "dialogs/room_run_dialog.h"
#include "links/active_link.h"
#include "links/tcp_server_link.h"
#include "tests/support/recording.h"

namespace {

using namespace xrv;

// Runs the event loop until `done` holds after one of `server`'s changes, or `boundMs` passed.
template <typename Done>
bool awaitPeers(TcpServerLink& server, Done done, int boundMs) {
    // Checked before waiting because the peers may already have satisfied it, in which case
    // peersChanged need not come again.
    if (done()) return true;
    QEventLoop loop;
    QObject::connect(&server, &TcpServerLink::peersChanged, &loop, [&] {
        if (done()) loop.quit();
    });
    // The loop is also the context of the connection and the timer, so a late timeout cannot fire
    // into it once this function has returned.
    QTimer::singleShot(boundMs, &loop, &QEventLoop::quit);
    loop.exec();
    // Asked once more because the loop also ends at the bound: this tells success from a timeout.
    return done();
}

// Seconds stay at -1 unless the run ended, and main() takes a negative time as failure. `done`
// counts the units whose row says the send completed.
struct Result {
    double seconds = -1;
    int done = 0;
};

Result sendTo(int units) {
    SettingsImage image;
    WorkingValues work;
    testing::RecordingNotifier notifier;
    ActiveLink link;
    Session session(image, work, kXrvnetEdition, notifier, link);
    TcpServerLink server(session);
    link.attachServer(&server);
    link.setTcpMode(ActiveLink::TcpMode::Server);
    installReplyRoutes(session);
    // Comes before the lines below, which replace some of the defaults with what the run needs.
    resetToDefaults(image, work, kXrvnetEdition, kFactoryPassword);
    for (auto& pattern : image.sequencePatterns) pattern.fill(3);  // nothing refused
    work.interfaceKind = kInterfaceTcp;
    server.setBindAddress(QStringLiteral("127.0.0.1"));
    {
        // Port 0 lets the system pick a free port. The inner scope closes the probe, so the number
        // is free again when startServer() listens on it.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        work.tcpPort = std::to_string(probe.serverPort());
    }
    if (!server.startServer()) return {};

    QProcess sim;
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sim.start(QStringLiteral(XRVSIM_PATH),
              {"--dial", QStringLiteral("127.0.0.1:%1").arg(server.serverPort()), "--units",
               QString::number(units), "--baud", "9600"});
    Result result;
    // The dialog needs the slots of connected units, so nothing is timed until all of them have
    // dialled in, or ten seconds have passed.
    if (awaitPeers(
            server, [&] { return server.peers().size() == std::size_t(units); }, 10000)) {
        std::vector<int> ticked;
        for (const PeerEntry& unit : server.peers()) ticked.push_back(unit.slot);
        gui::RoomRunDialog dialog(session, server, ticked, PeerRun::Kind::Send, image, {}, nullptr);
        QEventLoop loop;
        QObject::connect(&dialog, &gui::RoomRunDialog::runEnded, &loop, &QEventLoop::quit);
        QTimer::singleShot(600000, &loop, &QEventLoop::quit);
        QElapsedTimer clock;
        // Started before show(), so the time includes opening the dialog as well as the sending.
        clock.start();
        dialog.show();
        loop.exec();
        // The loop also ends at the ten-minute bound. A dialog still running then leaves the
        // seconds at -1.
        if (!dialog.running()) {
            result.seconds = static_cast<double>(clock.elapsed()) / 1000.0;
            for (int row = 0; row < dialog.table()->rowCount(); ++row) {
                // The comparison adds 1 or 0, so a unit that ended otherwise lowers the count but
                // not the time.
                result.done += dialog.table()->item(row, gui::RoomRunDialog::Outcome)->text() ==
                               QStringLiteral("完了");
            }
        }
    }
    server.stopServer();
    sim.terminate();
    sim.waitForFinished(5000);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    // The platform plugin is chosen when QApplication is constructed, so the variable must be set
    // before it. A value set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // atoi gives 0 for text that is no number, which becomes one round.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    std::printf("XRV-A send-all from the server dialog, each unit at 9600 baud, %d round(s)\n",
                rounds);
    std::printf("%6s %10s %8s %8s\n", "units", "seconds", "x one", "done");
    double one = 0;
    // One unit has to come first: its median is the divisor for every row.
    for (int units : {1, 8, 24}) {
        std::vector<double> times;
        int done = 0;
        for (int round = 0; round < rounds; ++round) {
            const Result r = sendTo(units);
            if (r.seconds < 0) {
                std::printf("%6d did not finish\n", units);
                return 1;
            }
            times.push_back(r.seconds);
            done = r.done;
        }
        std::sort(times.begin(), times.end());
        // With an even number of rounds this is the upper of the two middle times: of four, the
        // third smallest.
        const double median = times[times.size() / 2];
        if (units == 1) one = median;
        std::printf("%6d %10.2f %8.3f %5d/%d\n", units, median, median / one, done, units);
        std::fflush(stdout);
    }
    return 0;
}
