#include "options.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostAddress>
#include <algorithm>

namespace xrvsim {
namespace {

constexpr char kDescription[] =
    "\n"
    "Every complete line (ending in CR LF) gets exactly one reply line: GO for a setting\n"
    "command, the read-back reply (in the layout of the setting command, 1-based numbers)\n"
    "for an R command, E3 for anything unknown or malformed.\n"
    "\n"
    "Endpoints (any combination; none given means --listen 127.0.0.1:10001). Each prints one\n"
    "ready line on stdout once it is up, then 'ready' follows when all of them are:\n"
    "  listen HOST:PORT      (the port actually bound, also when 0 was asked for)\n"
    "  pty DEVICE            (the pseudo-terminal's device path)\n"
    "  tty DEVICE\n"
    "  dial HOST:PORT unit K (each time dial-out unit K has connected)\n"
    "\n"
    "Fault line numbers N count, per unit and from 1, every complete line the unit receives\n"
    "(malformed and over-long ones included). A line chosen by a silence, error, state,\n"
    "reply or hang-up fault is not carried out; an extra or stray answer is given besides the\n"
    "real one. MNEMONIC is the command's mnemonic as sent, the longest\n"
    "known one (RCTI, CTAT, ADT, AD, ROP, ...).";

// Takes `text` of `option` as HOST:PORT (HOST defaults to 127.0.0.1), the port from `lowest` to
// 65535; otherwise returns what is wrong with it.
QString parseHostPort(const QString& option, const QString& text, uint lowest, HostPort& out) {
    const int colon = text.lastIndexOf(':');
    const QString host = colon < 0 ? QStringLiteral("127.0.0.1") : text.left(colon);
    const QString digits = text.mid(colon + 1);
    const bool plainDigits = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(),
                                                              [](QChar c) { return c.isDigit(); });
    if (host.isEmpty() || !plainDigits) return option + " takes HOST:PORT, not " + text;
    bool ok = false;
    const qulonglong port = digits.toULongLong(&ok);
    if (!ok || port < lowest || port > 65535) {
        return QString("%1: port %2 is out of range (%3..65535)").arg(option, digits).arg(lowest);
    }
    out = {host, static_cast<quint16>(port)};
    return {};
}

// Reads a decimal number from lo to hi, both included. `out` is left alone on failure, so the
// caller's default stays in place. Leading zeros do not mean octal: "08" is 8.
bool parseCount(const QString& text, int lo, int hi, int& out) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < lo || value > hi) return false;
    out = value;
    return true;
}

}  // namespace

bool parseOptions(const QCoreApplication& app, SimOptions& o, QString& error) {
    QCommandLineParser p;
    p.setApplicationDescription(QString::fromStdString("Virtual " + xrv::modelNames(", ", " or ") +
                                                       " video matrix switcher for tests, demos "
                                                       "and training.\n") +
                                QString::fromUtf8(kDescription));
    const QCommandLineOption help = p.addHelpOption();
    const QCommandLineOption version = p.addVersionOption();
    const QCommandLineOption model(
        "model", QString::fromStdString("Switcher model: " + xrv::modelInputs("") + "."),
        QString::fromStdString(xrv::modelLetters("|", "|")));
    const QCommandLineOption listen(
        "listen",
        "Accept TCP connections on HOST:PORT (HOST defaults to 127.0.0.1; port 0 picks "
        "a free one). Repeatable.",
        "HOST:PORT");
    const QCommandLineOption pty("pty", "Serve a new pseudo-terminal (posix_openpt).");
    const QCommandLineOption link("link",
                                  "Also place a symbolic link to the pseudo-terminal at "
                                  "PATH (implies --pty; an existing link is replaced, any "
                                  "other file is refused). Removed on exit.",
                                  "PATH");
    const QCommandLineOption tty("tty",
                                 "Serve an existing serial device (8 data bits, even "
                                 "parity, 1 stop bit, raw; speed from --baud, else 9600).",
                                 "PATH");
    const QCommandLineOption rs485(
        "rs485",
        "RS-485 multi-drop: one unit per address (00..31) on the serial and listening "
        "endpoints; a unit answers only lines that begin with its two-digit address, "
        "with its address in front of the reply.",
        "ADDR[,ADDR...]");
    const QCommandLineOption dial("dial",
                                  "Connect out to an XRVNET server at HOST:PORT, as --units "
                                  "switchers of their own (retried every 250 ms until "
                                  "connected; not redialled after the connection ends).",
                                  "HOST:PORT");
    const QCommandLineOption dialFrom("dial-from",
                                      "With --dial: connect from this local IP address (such "
                                      "as 127.0.0.2), so that units can be told apart by the "
                                      "address they dial from.",
                                      "ADDRESS");
    const QCommandLineOption units("units", "Number of dial-out switchers (1..96, default 1).", "N",
                                   "1");
    const QCommandLineOption state("state",
                                   "Initial state of every unit from a settings file; "
                                   "the file's model applies unless --model is given.",
                                   "FILE");
    const QCommandLineOption stateEdition(
        "state-edition",
        "Which program wrote the --state file, for its title position "
        "numbering: xrvset (default) or xrvnet.",
        "xrvset|xrvnet", "xrvset");
    const QCommandLineOption log("log",
                                 "Log every line in and out, time-stamped (UTC), to FILE; "
                                 "password numbers are masked.",
                                 "FILE");
    const QCommandLineOption silentAt("silent-at", "Give no answer to line N. Repeatable.", "N");
    const QCommandLineOption silentFor(
        "silent-for", "Give no answer to any line with MNEMONIC. Repeatable.", "MNEMONIC");
    const QCommandLineOption errorAt("error-at",
                                     "Answer line N with the error reply E0..E3. "
                                     "Repeatable.",
                                     "N=E0|E1|E2|E3");
    const QCommandLineOption errorFor("error-for",
                                      "Answer every line with MNEMONIC with the error "
                                      "reply E0..E3. Repeatable.",
                                      "MNEMONIC=E0|E1|E2|E3");
    const QCommandLineOption stateAt("state-reply-at",
                                     "Answer line N with the state reply GN, "
                                     "MENU or ALARM. Repeatable.",
                                     "N=GN|MENU|ALARM");
    const QCommandLineOption stateFor("state-reply-for",
                                      "Answer every line with MNEMONIC with "
                                      "the state reply. Repeatable.",
                                      "MNEMONIC=GN|MENU|ALARM");
    const QCommandLineOption replyAt("reply-at",
                                     "Answer line N with TEXT (printable ASCII, empty for a "
                                     "bare line end) instead of its answer. Repeatable.",
                                     "N=TEXT");
    const QCommandLineOption extraAt("extra-at",
                                     "Answer line N twice, both answers in one write. "
                                     "Repeatable.",
                                     "N");
    const QCommandLineOption strayBefore("stray-before",
                                         "Write the line TEXT just before the answer to line "
                                         "N. Repeatable.",
                                         "N=TEXT");
    const QCommandLineOption ignoreFor("ignore-for",
                                       "Answer GO to every line with MNEMONIC but keep "
                                       "the unit's own value (a switcher that takes a "
                                       "setting and drops it). Repeatable.",
                                       "MNEMONIC");
    const QCommandLineOption hangupAt("hangup-at",
                                      "Close the connection instead of answering "
                                      "line N (TCP endpoints). Repeatable.",
                                      "N");
    const QCommandLineOption split("split",
                                   "Write every reply in pieces of at most N bytes, "
                                   "--split-gap apart.",
                                   "N");
    const QCommandLineOption splitGap("split-gap",
                                      "Pause between the pieces of a split reply "
                                      "(default 20 ms).",
                                      "MS", "20");
    const QCommandLineOption coalesce("coalesce",
                                      "Write replies in pairs, two in one write: the "
                                      "reply to line 1 with that to line 2, 3 with "
                                      "4, ...");
    const QCommandLineOption coalesceAt("coalesce-at",
                                        "Hold the reply to line K back and write "
                                        "it with the reply to line K+1. "
                                        "Repeatable.",
                                        "K");
    const QCommandLineOption delay("delay", "Wait MS milliseconds before answering.", "MS");
    const QCommandLineOption baud("baud",
                                  "Emulate the wire time of a serial line of N baud, "
                                  "11 bits a character, in both directions: a line counts "
                                  "as received when its last byte would have arrived, "
                                  "and replies leave at line speed.",
                                  "N");
    const QCommandLineOption sequenceUnit("sequence-unit",
                                          "Length of one sequence time unit "
                                          "(default 1000 ms).",
                                          "MS", "1000");
    p.addOptions({model,    listen,     pty,         link,      tty,          rs485,
                  dial,     dialFrom,   units,       state,     stateEdition, log,
                  silentAt, silentFor,  errorAt,     errorFor,  stateAt,      stateFor,
                  replyAt,  extraAt,    strayBefore, ignoreFor, hangupAt,     split,
                  splitGap, coalesce,   coalesceAt,  delay,     baud,         sequenceUnit});
    if (!p.parse(app.arguments())) {
        error = p.errorText();
        return false;
    }
    if (p.isSet(help)) p.showHelp(0);
    if (p.isSet(version)) p.showVersion();

    if (!p.positionalArguments().isEmpty()) {
        error = "unexpected argument: " + p.positionalArguments().first();
        return false;
    }
    if (p.isSet(model)) {
        o.model = modelNamed(p.value(model).toStdString());
        if (!o.model) {
            error = QString::fromStdString("--model takes " + xrv::modelLetters(", ", " or "));
            return false;
        }
    }
    for (const QString& v : p.values(listen)) {
        HostPort hp;
        error = parseHostPort("--listen", v, 0, hp);
        if (!error.isEmpty()) return false;
        o.listen.push_back(hp);
    }
    o.pty = p.isSet(pty) || p.isSet(link);
    o.ptyLink = p.value(link);
    o.tty = p.value(tty);
    if (o.pty && !o.tty.isEmpty()) {
        error = "--pty and --tty exclude each other";
        return false;
    }
    if (p.isSet(rs485)) {
        for (const QString& a : p.value(rs485).split(',')) {
            int address = 0;
            if (a.size() != 2 || !parseCount(a, 0, 31, address)) {
                error = "--rs485 takes two-digit addresses 00..31, not " + a;
                return false;
            }
            for (int known : o.rs485Addresses)
                if (known == address) {
                    error = "--rs485: address " + a + " given twice";
                    return false;
                }
            o.rs485Addresses.push_back(address);
        }
    }
    if (p.isSet(dial)) {
        HostPort hp;
        error = parseHostPort("--dial", p.value(dial), 1, hp);
        if (!error.isEmpty()) return false;
        o.dial = hp;
    }
    if (p.isSet(dialFrom)) {
        if (!o.dial) {
            error = "--dial-from needs --dial";
            return false;
        }
        if (QHostAddress(p.value(dialFrom)).isNull()) {
            error = "--dial-from takes an IP address, not " + p.value(dialFrom);
            return false;
        }
        o.dialFrom = p.value(dialFrom);
    }
    if (!parseCount(p.value(units), 1, 96, o.units)) {
        error = "--units takes 1..96";
        return false;
    }
    o.stateFile = p.value(state);
    const QString edition = p.value(stateEdition).toLower();
    if (edition != "xrvset" && edition != "xrvnet") {
        error = "--state-edition takes xrvset or xrvnet";
        return false;
    }
    o.stateFromXrvnet = edition == "xrvnet";
    o.logFile = p.value(log);

    auto lineNumbers = [&](const QCommandLineOption& option, auto apply) {
        for (const QString& v : p.values(option)) {
            const auto n = parseLineNumber(v.toStdString());
            if (!n) {
                error = "--" + option.names().first() + " takes a line number from 1, not " + v;
                return false;
            }
            apply(*n);
        }
        return true;
    };
    auto replies = [&](const QCommandLineOption& option, bool byLine,
                       const std::vector<std::string_view>& allowed) {
        for (const QString& v : p.values(option)) {
            const auto rule = parseFaultOption(v.toStdString(), byLine, allowed);
            if (!rule) {
                error = "--" + option.names().first() + ": " + v + " is not " + option.valueName();
                return false;
            }
            if (byLine)
                o.faults.replyAt(rule->line, rule->value);
            else
                o.faults.replyFor(rule->mnemonic, rule->value);
        }
        return true;
    };
    if (!lineNumbers(silentAt, [&](int n) { o.faults.silentAt(n); })) return false;
    for (const QString& m : p.values(silentFor)) o.faults.silentFor(m.toStdString());
    if (!replies(errorAt, true, kErrorReplies) || !replies(errorFor, false, kErrorReplies) ||
        !replies(stateAt, true, kStateReplies) || !replies(stateFor, false, kStateReplies))
        return false;
    auto lineTexts = [&](const QCommandLineOption& option, auto apply) {
        for (const QString& v : p.values(option)) {
            const auto rule = parseLineText(v.toStdString());
            if (!rule) {
                error = "--" + option.names().first() + ": " + v + " is not N=TEXT";
                return false;
            }
            apply(rule->line, rule->value);
        }
        return true;
    };
    if (!lineTexts(replyAt, [&](int n, std::string t) { o.faults.replyAt(n, std::move(t)); }) ||
        !lineTexts(strayBefore,
                   [&](int n, std::string t) { o.faults.strayBefore(n, std::move(t)); }))
        return false;
    if (!lineNumbers(extraAt, [&](int n) { o.faults.extraAt(n); })) return false;
    for (const QString& m : p.values(ignoreFor)) {
        const auto rule = parseFaultOption((m + "=GO").toStdString(), false, {"GO"});
        if (!rule) {
            error = "--ignore-for: " + m + " is not a MNEMONIC";
            return false;
        }
        o.faults.replyFor(rule->mnemonic, rule->value);
    }
    if (!lineNumbers(hangupAt, [&](int n) { o.faults.hangupAt(n); })) return false;
    if (p.isSet(coalesce)) o.faults.coalesceAll();
    if (!lineNumbers(coalesceAt, [&](int n) { o.faults.coalesceAt(n); })) return false;

    if ((p.isSet(split) && !parseCount(p.value(split), 1, 1000, o.splitBytes)) ||
        !parseCount(p.value(splitGap), 0, 10000, o.splitGapMs)) {
        error = "--split takes 1..1000 bytes, --split-gap 0..10000 ms";
        return false;
    }
    if (p.isSet(delay) && !parseCount(p.value(delay), 0, 600000, o.delayMs)) {
        error = "--delay takes 0..600000 ms";
        return false;
    }
    if (p.isSet(baud) && !parseCount(p.value(baud), 300, 4000000, o.baud)) {
        error = "--baud takes 300..4000000";
        return false;
    }
    if (!parseCount(p.value(sequenceUnit), 1, 3600000, o.sequenceUnitMs)) {
        error = "--sequence-unit takes 1..3600000 ms";
        return false;
    }
    if (o.listen.empty() && !o.pty && o.tty.isEmpty() && !o.dial)
        o.listen.push_back({QStringLiteral("127.0.0.1"), 10001});
    return true;
}

}  // namespace xrvsim
