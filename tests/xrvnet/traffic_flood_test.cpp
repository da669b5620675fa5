#include <QElapsedTimer>
#include <QTest>
#include <random>

#include "core/traffic_store.h"
#include "tests/support/qt_test_registry.h"
#include "tests/support/scripted_peer.h"
#include "window_fixture.h"

namespace xrv::xrvnet {
namespace {

using testing::ScriptedPeer;
using testing::WindowFixture;

std::string garbage(std::size_t bytes) {
    std::mt19937 random(29);
    std::string out(bytes, '\0');
    for (char& c : out) c = static_cast<char>(random());
    return out;
}

bool holds(const TrafficStore& store, const std::string& ending) {
    for (std::uint64_t n = store.first(); n < store.end(); ++n) {
        if (store.at(n).ends_with(ending)) return true;
    }
    return false;
}

class TrafficFloodTest : public QObject {
    Q_OBJECT
  private slots:
    // A unit floods the server with garbage while the log's window is open: the log keeps its
    // bound in bytes, cuts the long lines with their length, and the window takes them in at
    // its own pace; the unit's arrival and departure are there too.
    void aFloodKeepsTheLogWithinItsBoundAndTheWindowAtItsPace() {
        WindowFixture f;
        f.app.work.interfaceKind = kInterfaceTcp;
        f.app.setClientServerMode(shell::kServerMode);
        f.app.work.tcpPort = std::to_string(testing::freePort());
        QVERIFY(f.app.server.startServer());
        f.window.action(shell::Command::TrafficLog)->trigger();
        gui::TrafficLogWindow* window = f.window.trafficLogWindow();
        const int refreshesBefore = window->refreshCount();

        constexpr std::size_t kFlood = 24 * 1024 * 1024;
        QElapsedTimer flooding;
        flooding.start();
        auto unit = ScriptedPeer::dialling(f.app.server.serverPort(),
                                           {ScriptedPeer::send(garbage(kFlood)), ScriptedPeer::close()});
        const TrafficStore& store = f.app.traffic.store();
        QVERIFY(QTest::qWaitFor([&] { return holds(store, "切断（スロット 1）"); }, 60000));
        const qint64 elapsed = flooding.elapsed();
        QVERIFY(unit.finish());

        QVERIFY(store.bytes() <= TrafficStore::kByteLimit);
        QVERIFY(store.size() <= TrafficStore::kLineLimit);
        // Nothing was lost on the way: every byte is counted in a cut line.
        QVERIFY(holds(store, " …（全 1024 バイト）"));
        const int refreshes = window->refreshCount() - refreshesBefore;
        QVERIFY2(refreshes <= elapsed / 100 * 3 / 2 + 3,
                 qPrintable(QStringLiteral("%1 refreshes in %2 ms").arg(refreshes).arg(elapsed)));
        QTRY_COMPARE(window->view()->blockCount(), static_cast<int>(store.size()));
    }

    // What happened before the window was opened is in it: the server's start and the unit's
    // arrival with its slot.
    void theLogHoldsWhatCameBeforeItsWindow() {
        WindowFixture f;
        f.app.work.interfaceKind = kInterfaceTcp;
        f.app.setClientServerMode(shell::kServerMode);
        f.app.work.tcpPort = std::to_string(testing::freePort());
        QVERIFY(f.app.server.startServer());
        auto unit = ScriptedPeer::dialling(f.app.server.serverPort(),
                                           {ScriptedPeer::send("GO\r\n"), ScriptedPeer::pause(3000)});
        QVERIFY(QTest::qWaitFor([&] { return holds(f.app.traffic.store(), " GO\\r\\n"); }, 5000));
        f.window.action(shell::Command::TrafficLog)->trigger();
        const QString shown = f.window.trafficLogWindow()->view()->toPlainText();
        QVERIFY2(shown.contains(QStringLiteral(" 通知 0.0.0.0:%1 待ち受け開始").arg(f.app.server.serverPort())),
                 qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral(" 通知 #1 127.0.0.1:")), qPrintable(shown));
        QVERIFY(shown.contains(QStringLiteral(" 着信（スロット 1）")));
        QVERIFY(shown.contains(QStringLiteral(" 受信 #1 127.0.0.1:")));
    }
};

XRV_REGISTER_TEST(TrafficFloodTest);

}  // namespace
}  // namespace xrv::xrvnet

#include "traffic_flood_test.moc"
