/*
 * Serves switchers that dial in: it checks how the options combine, loads the settings files,
 * opens the port and then leaves the work to ListenServer, whose events it turns into output.
 * runListen() waits in exec() until a stop request, a lost standard output or the last unit of
 * --once calls exit(). The callbacks share the locals `finished`, `worst` and `outputLost`, and
 * the exit status is the worst result seen. Result lines go to standard output; the counter,
 * cleared before each of them, goes to standard error.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/listen_server.h"
#include "cli/push_map.h"
#include "cli/stop_watch.h"
#include "core/regular_file.h"
#include "links/tcp_common.h"
#include "platform/terminal.h"

namespace xrv::cli {

namespace {

// Exit status of a push that left steps unsent when nothing worse happened. It ranks below 1
// although the number is higher.
constexpr int kIncompletePush = 3;

// On a terminal, one redrawn line on standard error counts the units; elsewhere nothing.
class UnitCount {
  public:
    // Asks about standard error, where the count is drawn, so redirecting only standard output
    // leaves it visible.
    UnitCount() : terminal_(platform::isTerminal(stderr)) {}
    void clear() {
        // drawn_ can be true only on a terminal, so no escape codes reach a redirected standard
        // error.
        if (!drawn_) return;
        err() << "\r\x1b[K";
        err().flush();
        drawn_ = false;
    }
    void draw(int underWay, int finished) {
        if (!terminal_) return;
        // Returns to the first column and erases the line before writing, or a shorter count would
        // leave the tail of a longer one. No line end follows, so the next draw or clear() finds
        // the cursor on the same line.
        err() << "\r\x1b[K" << underWay << " under way, " << finished << " finished";
        err().flush();
        drawn_ = true;
    }

  private:
    bool terminal_;
    bool drawn_ = false;
};

// A whole number in least..most, both ends included, else nullopt. For 0..65535, "65535" passes
// while "65536", "-1" and empty text do not; "+5" is refused although toInt() accepts it.
std::optional<int> countOption(const QString& text, int least, int most) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < least || value > most || text.startsWith('+')) return std::nullopt;
    return value;
}

// Every file the map names, loaded whole; else the exit status, the map's fault named.
std::optional<int> loadPushMap(const QString& command, const QString& mapPath,
                               const Edition& edition, std::vector<MappedPush>& map) {
    constexpr std::size_t kMapBytesMax = 1 << 20;
    // Prints the reason and yields 2, so that each failure below is a single return; the int
    // becomes the value of the optional.
    const auto refuse = [&](const QString& why) {
        err() << command << ": " << mapPath << ": " << why << "\n";
        err().flush();
        return 2;
    };
    std::string bytes;
    std::string error;
    if (!readRegularFile(mapPath.toStdString(), kMapBytesMax, bytes, &error))
        return refuse("cannot open: " + QString::fromStdString(error));
    QString why;
    // The map's own folder goes along as the base for relative paths, so a map does not depend on
    // the current directory.
    const auto entries =
        parsePushMap(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())),
                     QFileInfo(mapPath).absolutePath(), why);
    if (!entries) return refuse(why);
    if (entries->empty()) return refuse("names no unit");
    // Stops at the first file that fails. `map` may then already hold earlier entries, so the
    // caller must not use it after a returned status.
    for (const PushMapEntry& entry : *entries) {
        MappedPush mapped{entry.address, {}};
        const FileReport report = loadImage(entry.file, edition, mapped.image);
        // Stricter than a plain load: a file that opened but is incomplete is refused too, since
        // its gaps would be sent as defaults.
        if (!report.opened || !report.complete) {
            return refuse(QString("line %1: %2 %3; nothing was sent")
                              .arg(entry.line)
                              .arg(entry.file)
                              .arg(report.opened ? "is incomplete or damaged" : "cannot be read"));
        }
        map.push_back(std::move(mapped));
    }
    return std::nullopt;
}

}  // namespace

int runListen(const QStringList& args) {
    const QString command = args.first();
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Listens for switchers that dial in, as XRVNET's server does (at most 96 at a time), "
        "and serves every one at once, each paced by its own replies: --push sends the send-all "
        "run of FILE (with --verify, reads everything back and compares); --push-map gives each "
        "unit its own file by the address it dials from; --pull reads every "
        "item back into DIR/ADDRESS-K.dat, K counting the units from 1 in order of arrival. A "
        "unit that hangs up, answers an error or stays silent for 3 s fails alone. One line on "
        "standard output when a unit connects and one when it finishes. Serves until "
        "interrupted (SIGINT, SIGTERM), or with --once N until N units have finished. Exit "
        "status 0 when every unit completed; 1 when any failed, was interrupted or differs; "
        "2 for a usage error; 3 when none failed but a push had to leave steps unsent.");
    parser.addOption({"port", "TCP port to listen on (0: any free one, printed).", "N"});
    parser.addOption({"bind",
                      "Address to listen on, as the INI key bind_address: a numeric IPv4 "
                      "address or a name of this machine (default: any address).",
                      "ADDR"});
    parser.addOption({"allow",
                      "Addresses a switcher may dial in from, separated by commas, as the INI "
                      "key allowed_peers (default: any).",
                      "LIST"});
    parser.addOption({"push", "Send every item of the settings file FILE to each unit.", "FILE"});
    parser.addOption({"push-map",
                      "Send each unit the settings file that MAP names for the address it dials "
                      "from: lines ADDRESS,SETTINGS-FILE (UTF-8; '#' begins a comment line; "
                      "paths relative to MAP). With --push, FILE serves the units MAP does not "
                      "name; without it they are refused. Every file must load, or nothing "
                      "starts (exit status 2).",
                      "MAP"});
    parser.addOption({"verify", "With --push or --push-map: read everything back and compare."});
    parser.addOption({"pull", "Read every item back from each unit into a file in DIR.", "DIR"});
    addModelOption(parser);
    parser.addOption({"force", "With --pull: replace a file that exists."});
    parser.addOption({"once", "End after N units have finished.", "N"});
    parser.addOption({"edition",
                      "Reply texts and longest line of xrvnet (default) or xrvset; replies are "
                      "paced on the event loop with the 3 s bound either way.",
                      "name", "xrvnet"});
    if (auto code = parseArguments(parser, args, 0)) return *code;

    auto usage = [&](const QString& text) {
        err() << command << ": " << text << "\n";
        err().flush();
        return 2;
    };
    const Edition* edition = editionFrom(parser, command);
    if (edition == nullptr) return 2;
    if (!parser.isSet("port")) return usage("--port is required");
    const std::optional<int> port = countOption(parser.value("port"), 0, 65535);
    if (!port) return usage("--port takes 0..65535, not '" + parser.value("port") + "'");
    const bool pushing = parser.isSet("push") || parser.isSet("push-map");
    // Stands before the next test, which would also refuse this pair but with a less exact
    // message.
    if (parser.isSet("push-map") && parser.isSet("pull"))
        return usage("--push-map cannot stand with --pull");
    // The two sides are equal when both directions are asked for or neither is. --push together
    // with --push-map counts as one direction, and is allowed.
    if (pushing == parser.isSet("pull"))
        return usage("give either --push FILE (or --push-map MAP) or --pull DIR");
    if (parser.isSet("verify") && !pushing) return usage("--verify needs --push or --push-map");
    if (parser.isSet("force") && !parser.isSet("pull")) return usage("--force needs --pull");
    // isSet() tells a typed option from a default, so the default model does not trip this test in
    // a push.
    if (parser.isSet("model") && !parser.isSet("pull")) return usage("--model needs --pull");
    // 0 stands for no limit; it cannot be typed, since countOption() takes 1 or more.
    int once = 0;
    if (parser.isSet("once")) {
        const auto n = countOption(parser.value("once"), 1, 1'000'000);
        if (!n) return usage("--once takes a positive number, not '" + parser.value("once") + "'");
        once = *n;
    }
    const std::optional<QHostAddress> address = resolveBindAddress(parser.value("bind"));
    if (!address) {
        return usage("--bind takes a numeric IPv4 address or a name of this machine, not '" +
                     parser.value("bind") + "'");
    }

    ListenJob job;
    if (pushing) {
        job.mode = ListenJob::Mode::Push;
        job.verify = parser.isSet("verify");
        if (parser.isSet("push-map")) {
            // Runs before the port is opened, so a faulty map ends the command before a unit can
            // connect. The status here is 2, while a bad --push file gives 1.
            if (auto code = loadPushMap(command, parser.value("push-map"), *edition, job.map))
                return *code;
        }
        if (parser.isSet("push")) {
            const QString path = parser.value("push");
            // loadImage() fills an image that exists, so the optional needs its value first. With
            // --push-map alone it stays empty.
            job.image.emplace();
            const FileReport report = loadImage(path, *edition, *job.image);
            if (!report.opened) return 1;  // the loader has said why
            if (!report.complete) {
                err() << command << ": " << path << " is incomplete or damaged; nothing was sent\n";
                return 1;
            }
        }
    } else {
        job.mode = ListenJob::Mode::Pull;
        const std::optional<int> model = modelFrom(parser, command);
        if (!model) return 2;
        job.model = *model;
        job.force = parser.isSet("force");
        job.folder = QDir::cleanPath(parser.value("pull"));
        // The folder is not created, and a wrong name shows now rather than when the first unit
        // has been read.
        if (!QFileInfo(job.folder).isDir()) {
            err() << command << ": " << job.folder << " is not a folder\n";
            return 1;
        }
    }

    // The callbacks below hold references to these locals. They are declared before the listener
    // and so destroyed after it, which keeps them alive for as long as it can report.
    UnitCount count;
    int finished = 0;
    int worst = 0;  // 0, then 3, then 1
    ListenServer* server = nullptr;
    bool outputLost = false;
    // A result line that cannot be written ends the serving, as a request to stop does: the
    // runs under way are interrupted, and no file is left half written.
    auto line = [&](const QString& text) {
        count.clear();
        out() << text << "\n";
        if (!outputWritten(command)) {
            // Further lines fail as well once output is lost; the flag lets only the first of them
            // queue the stop.
            if (!outputLost) {
                outputLost = true;
                worst = 1;
                // Not from inside the unit that is reporting.
                QTimer::singleShot(0, QCoreApplication::instance(), [server] {
                    // Interrupts before ending the loop. The pointer was copied when the timer was
                    // set, so it must be valid by then.
                    server->interrupt();
                    QCoreApplication::exit(0);
                });
            }
            return;
        }
        count.draw(server->underWay(), finished);
    };
    ListenServer::Events events{
        .connected = [&](const QString& name) { line(name + " connected"); },
        .finished =
            [&](const QString& name, const UnitReport& report) {
                // Counted before line() runs, so the count redrawn under the result already
                // includes this unit.
                ++finished;
                using Outcome = UnitReport::Outcome;
                // The status only gets worse: 3 replaces 0, and 1 replaces both. Incomplete then
                // Failed ends at 1, and Failed then Incomplete stays at 1.
                if (report.outcome == Outcome::Failed || report.outcome == Outcome::Interrupted)
                    worst = 1;
                else if (report.outcome == Outcome::Incomplete && worst == 0)
                    worst = kIncompletePush;
                line(name + " " + report.text);
                // Comes after line(), so the last unit's result is printed before the loop is told
                // to end.
                if (once > 0 && finished >= once) QCoreApplication::exit(0);
            },
        .refused =
            [&](const QString& text) {
                // A refused caller is reported on standard error only; it changes neither
                // `finished` nor `worst`, so it does not use up --once.
                count.clear();
                err() << command << ": " << text << "\n";
                err().flush();
            },
    };
    ListenServer listener(job, *edition, PeerFilter::fromText(parser.value("allow")), once,
                          std::move(events));
    // line() dereferences this pointer, so it has to be set before listen() can lead to the first
    // event.
    server = &listener;
    QString error;
    // The cast loses nothing, as countOption() kept the port in 0..65535. For port 0 the system
    // picks one, and listener.port() below tells which.
    if (!listener.listen(*address, static_cast<quint16>(*port), error)) {
        err() << command << ": cannot listen on port " << *port << ": " << error << "\n";
        return 1;
    }
    // Must be a named local: a temporary would be destroyed before exec() starts, and with it the
    // reaction to a stop request.
    const StopWatch stop([&] {
        listener.interrupt();
        QCoreApplication::exit(0);
    });
    // Printed only once the port is open, so a script may wait for this line before dialling in. A
    // wildcard address shows as "*", as in "*:5000".
    line(QString("listening on %1:%2")
             .arg(address->protocol() == QAbstractSocket::AnyIPProtocol ? "*" : address->toString())
             .arg(listener.port()));
    // line() has only queued its stop, which needs a running event loop; leave before starting
    // one.
    if (outputLost) return 1;
    // The value given to exit() is not used; the status comes from `worst`.
    QCoreApplication::exec();
    // Removes the last count, so that the shell's prompt starts on an empty line.
    count.clear();
    return worst;
}

}  // namespace xrv::cli
