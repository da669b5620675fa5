// xrvsim: the virtual switcher.
#include <stdio.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <memory>
#include <vector>

#include "core/edition.h"
#include "core/settings_file.h"
#include "endpoints.h"
#include "options.h"
#include "os_endpoints.h"
#include "sim_log.h"
#include "switcher/state_from_image.h"
#include "xrv_version.h"

namespace {

using namespace xrvsim;

// Gives milliseconds since its own construction. main passes the same clock to each Device it
// builds, so the units run on one time base. QElapsedTimer uses a monotonic source where the
// platform has one, which keeps wall-clock changes out of it.
class SteadyClock : public Clock {
  public:
    SteadyClock() { timer_.start(); }
    std::int64_t nowMs() const override { return timer_.elapsed(); }

  private:
    QElapsedTimer timer_;
};

// Returns the exit status as well as printing, so main can write `return fail(error)`. Start-up
// errors thus end with 2, which differs from the 1 used when a serial device is lost later.
int fail(const QString& message) {
    fprintf(stderr, "xrvsim: %s\n", message.toLocal8Bit().constData());
    return 2;
}

// Reads the initial state; the file must be complete, or the switcher would start from a state
// nobody chose.
bool loadState(const SimOptions& o, Model& model, DeviceState& state, QString& error) {
    if (o.stateFile.isEmpty()) {
        model = o.model.value_or(kFirstModel);
        state = factoryState();
        return true;
    }
    const xrv::Edition& edition = o.stateFromXrvnet ? xrv::kXrvnetEdition : xrv::kXrvsetEdition;
    xrv::SettingsImage image;
    const xrv::FileReport report = xrv::readSettingsFile(o.stateFile.toStdString(), image, edition);
    if (!report.opened || !report.complete) {
        error = "--state: " + o.stateFile +
                (report.opened ? " is incomplete or damaged" : " cannot be read");
        for (const std::string& problem : report.problems)
            error += "\n  " + QString::fromStdString(problem);
        return false;
    }
    model = o.model.value_or(static_cast<Model>(xrv::validModel(image.model) ? image.model : 0));
    std::vector<std::string> warnings;
    state = stateFromImage(image, model, edition.titlePositionTop, warnings);
    for (const std::string& w : warnings)
        fprintf(stderr, "xrvsim: --state: %s (factory value kept)\n", w.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("xrvsim");
    QCoreApplication::setApplicationVersion(
        QString::fromUtf8(xrv::kPackageVersion.data(), xrv::kPackageVersion.size()));

    SimOptions o;
    QString error;
    if (!parseOptions(app, o, error)) return fail(error);

    Model model = kFirstModel;
    DeviceState initial;
    if (!loadState(o, model, initial, error)) return fail(error);

    SimLog log;
    if (!o.logFile.isEmpty() && !log.open(o.logFile, error)) return fail(error);

    if (!watchStopSignals(error)) return fail(error);

    SteadyClock clock;
    auto makeUnit = [&](std::optional<int> address) {
        return std::make_unique<Unit>(
            std::make_unique<Device>(model, clock, initial, o.sequenceUnitMs), o.faults, address);
    };
    const Pacing pacing{o.delayMs, o.splitBytes, o.splitGapMs, o.baud};

    Bus bus(!o.rs485Addresses.empty());
    if (o.rs485Addresses.empty())
        bus.add(makeUnit({}));
    else
        for (int address : o.rs485Addresses) bus.add(makeUnit(address));

    std::vector<std::unique_ptr<QObject>> endpoints;
    for (const HostPort& where : o.listen) {
        auto listener = std::make_unique<TcpListener>(bus, pacing, log);
        if (!listener->listen(where, error)) return fail(error);
        endpoints.push_back(std::move(listener));
    }
    if (!openTerminalEndpoints(o, bus, pacing, log, endpoints, error)) return fail(error);
    if (o.dial) {
        for (int k = 1; k <= o.units; ++k) {
            auto own = std::make_unique<Bus>(false);
            own->add(makeUnit({}));
            auto dialer =
                std::make_unique<Dialer>(std::move(own), k, *o.dial, o.dialFrom, pacing, log);
            if (!dialer->start(error)) return fail(error);
            endpoints.push_back(std::move(dialer));
        }
    }
    announce("ready");
    const int status = app.exec();
    endpoints.clear();  // removes the pseudo-terminal's link
    return status;
}
