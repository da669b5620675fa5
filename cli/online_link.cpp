/*
 * Turns a --link text into a target, opens the TCP or serial link it names, and sends single
 * command lines to get their replies. Parsing comes first and opens nothing; opening fills the
 * working values, builds the link object from the session and attaches it to the router. An
 * outgoing line passes from the session through the counting link to the router. Each handled
 * reply is appended to replies_, which only grows, so a caller notes its size before sending and
 * then waits for it to pass that size. The wait is a nested event loop that a reply or the loss of
 * the link ends early.
 */
#include "cli/online_link.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <utility>

#include "catalogue/routes.h"
#include "cli/cli_support.h"
#include "core/password_mask.h"
#include "core/send_path.h"
#include "core/wire_fields.h"
#include "links/tcp_common.h"

namespace xrv::cli {

namespace {

constexpr int kConnectBoundMs = 5000;
constexpr int kMaxSlaveAddress = 31;

// Plain decimal digits only: no sign, no white space, nothing after them.
bool allDigits(const QString& text) {
    if (text.isEmpty()) return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') return false;
    }
    return true;
}

// Leaves `out` untouched on failure. A number too big for int, such as 99999999999, clears `ok` in
// toInt and is refused just as 0 is.
bool parsePositive(const QString& text, int& out) {
    bool ok = false;
    const int value = allDigits(text) ? text.toInt(&ok) : 0;
    if (!ok || value <= 0) return false;
    out = value;
    return true;
}

// A line end or other control character (a LINK pasted with its newline) is never part of a
// host, a device path or a number.
std::optional<qsizetype> controlCharacterAt(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).unicode() < 0x20 || text.at(i).unicode() == 0x7F) return i;
    }
    return std::nullopt;
}

// The boxes of the send path that say why a command did not go out; a run's box has its step
// on a second line.
struct NotSentBox {
    std::string_view text;
    const char* reason;
};
// Each text is compared whole with the first line of a box's Japanese text, so a box that is not
// listed here leaves no reason behind.
constexpr NotSentBox kNotSentBoxes[] = {
    {kNotConnectedText, "the link is not connected"},
    {kSendFailedText, "the socket did not take it"},
    {kLineTooLongText, "it is longer than the program's line buffer"},
};

QString replyMeaning(const HandledReply& reply) {
    static const char* const kErrors[] = {"framing error", "parity error", "overrun error",
                                          "command error"};
    switch (reply.kind) {
        case ReplyKind::Error:
            // A code outside 0..3, such as the default -1, gives an empty meaning, and shownReply
            // then leaves out the brackets.
            return reply.errorCode >= 0 && reply.errorCode < 4 ? kErrors[reply.errorCode] : "";
        case ReplyKind::ModeDifference:
            return "the switcher is in another mode";
        case ReplyKind::Menu:
            return "the switcher is showing its menu";
        case ReplyKind::Alarm:
            return "the switcher is in alarm";
        default:
            return {};
    }
}

}  // namespace

// The same four kinds have wording in replyMeaning; keep the two in step. Damaged is not among
// them, so a caller that cares must test for it separately.
bool refuses(const HandledReply& reply) {
    return reply.kind == ReplyKind::Error || reply.kind == ReplyKind::ModeDifference ||
           reply.kind == ReplyKind::Menu || reply.kind == ReplyKind::Alarm;
}

QString shownLine(std::string_view line) {
    // Masking comes before the text is made, so no message built through here carries the password
    // number. Latin-1 maps every byte to one character, so even garbled bytes can be shown.
    const std::string masked = maskPasswordNumber(lineBody(line));
    return QString::fromLatin1(masked.data(), static_cast<qsizetype>(masked.size()));
}

QString shownReply(const HandledReply& reply) {
    const QString meaning = replyMeaning(reply);
    const QString quoted = "'" + shownLine(reply.line) + "'";
    return meaning.isEmpty() ? quoted : quoted + " (" + meaning + ")";
}

std::optional<LinkTarget> parseLinkTarget(const QString& text, QString& error) {
    LinkTarget target;
    // Tested before anything is split off, since a pasted newline would otherwise end up in the
    // host, port or device. For "tcp:host:23" with a newline behind it, the index is 11 and the
    // message says U+000A at position 12.
    if (const auto at = controlCharacterAt(text)) {
        const QString code = QString::number(text.at(*at).unicode(), 16).toUpper();
        error = QString("--link holds a control character (U+%1) at position %2")
                    .arg(code.rightJustified(4, u'0'))
                    .arg(*at + 1);
        return std::nullopt;
    }
    if (text.startsWith("tcp:")) {
        const QString rest = text.mid(4);
        // The last colon divides host from port, so a host may hold colons itself: "::1:23" gives
        // "::1" and "23". The test below refuses a missing colon (-1), an empty host (0) and an
        // empty port.
        const int colon = rest.lastIndexOf(':');
        if (colon <= 0 || colon == rest.size() - 1) {
            error = "--link tcp: takes HOST:PORT, not '" + rest + "'";
            return std::nullopt;
        }
        target.host = rest.left(colon);
        target.port = rest.mid(colon + 1);
        // Five digits at most keep toInt within range. Leading zeros count towards them, so
        // "000023" is refused.
        if (!allDigits(target.port) || target.port.size() > 5 || !validPort(target.port.toInt())) {
            error = "--link: the port must be 1..65535, not '" + target.port + "'";
            return std::nullopt;
        }
        return target;
    }
    if (text.startsWith("serial:")) {
        target.kind = LinkTarget::Kind::Serial;
        // Splitting at commas means that a device path cannot contain one. An empty text still
        // yields one empty part, so first() is valid and the test below catches it.
        const QStringList parts = text.mid(7).split(',');
        target.device = parts.first();
        if (target.device.isEmpty()) {
            error = "--link serial: needs a device path";
            return std::nullopt;
        }
        // Options may come in either order, and a repeated one overrides the earlier. A trailing
        // comma gives an empty option, which is refused as unknown.
        for (const QString& option : parts.mid(1)) {
            if (option.startsWith("baud=")) {
                if (!parsePositive(option.mid(5), target.baud)) {
                    error = "--link: baud= takes a positive number, not '" + option.mid(5) + "'";
                    return std::nullopt;
                }
            } else if (option.startsWith("rs485=")) {
                const QString value = option.mid(6);
                // The -1 makes text that is not all digits fail the range test: "+7" has two
                // characters but is refused. "07" gives 7, "7" fails on length and "32" on range.
                const int address = allDigits(value) ? value.toInt() : -1;
                if (value.size() != 2 || address < 0 || address > kMaxSlaveAddress) {
                    error = "--link: rs485= takes a two-digit address 00..31, not '" + value + "'";
                    return std::nullopt;
                }
                target.rs485 = address;
            } else {
                error = "--link: unknown serial option '" + option + "'";
                return std::nullopt;
            }
        }
        return target;
    }
    error = "--link takes tcp:HOST:PORT or serial:DEVICE[,baud=N][,rs485=NN], not '" + text + "'";
    return std::nullopt;
}

void addLinkOptions(QCommandLineParser& parser) {
    parser.addOption({"link", "tcp:HOST:PORT or serial:DEVICE[,baud=N][,rs485=NN].", "LINK"});
    addOnlineEditionOption(parser);
}

void addPacingOption(QCommandLineParser& parser) {
    parser.addOption({"pacing",
                      "ack (default): next command as soon as the reply was handled; timer: the "
                      "program's own fixed timer.",
                      "ack|timer", "ack"});
}

// A box that matches nothing leaves an earlier reason in place, so the reason lasts until it is
// taken. `first` is a view into `shown`, which must therefore stay a named string.
void QuietNotifier::show(const BoxStyle&, const Message& text) {
    const std::string shown = text.japanese();
    const std::string_view first = std::string_view(shown).substr(0, shown.find('\n'));
    for (const NotSentBox& box : kNotSentBoxes) {
        if (first == box.text) notSent_ = box.reason;
    }
}

bool QuietNotifier::ask(std::string_view, const Message&) {
    return false;
}

// Taking the reason also clears it. Callers do so before a send as well, to keep an old reason
// from being told for a new command.
QString QuietNotifier::takeNotSentReason() {
    return std::exchange(notSent_, QString());
}

// On a serial link these are the framed bytes, so the byte figures include the framing and last_
// needs the stripping done in OnlineSession::lastCommand.
void CountingLink::count(std::string_view bytes) {
    ++commands_;
    bytes_ += static_cast<long long>(bytes.size());
    last_.assign(bytes);
}

// The write gives no result, so a serial line counts as sent once it is handed over.
void CountingLink::writeSerial(std::string_view framed) {
    count(framed);
    inner_.writeSerial(framed);
}

bool CountingLink::sendTcp(std::string_view line) {
    if (!inner_.sendTcp(line)) return false;  // nothing went out, so no reply is awaited
    count(line);
    return true;
}

// session_ is built from the image, working values, notifier and counting link, so those members
// must stay declared before it.
OnlineSession::OnlineSession(const Edition& edition)
    : session_(image_, work_, edition, notifier_, counting_) {
    resetImageToDefaults(image_, kFactoryPassword);
    installReplyRoutes(session_);
    session_.onReply = [this](const ReplyOutcome& o) {
        // Stored before onReply and wake() run, so both the hook and a waiting caller already find
        // the reply in replies_.
        replies_.push_back({o.kind, o.errorCode, std::string(o.prefix), std::string(o.line)});
        replyBytes_ += static_cast<long long>(o.line.size());
        if (onReply) onReply(o);
        wake();
    };
}

OnlineSession::~OnlineSession() = default;

std::string OnlineSession::lastCommand() const {
    std::string_view command = counting_.lastCommand();
    if (work_.interfaceKind == kInterfaceSerial) {
        // Framing an empty line gives what stands in front of a command, which is then cut off. A
        // line without that prefix is returned as it was counted.
        const std::string prefix = frameSerialLine(session_, {});
        if (command.starts_with(prefix)) command.remove_prefix(prefix.size());
    }
    return std::string(command);
}

bool OnlineSession::sendWaitsForAnswer() const {
    return session_.edition.tcpWaitsForAnswer && work_.interfaceKind == kInterfaceTcp;
}

// The handlers that set lost_ are connected only after a successful open, so a failed one is told
// through `error` alone.
bool OnlineSession::open(const LinkTarget& target, QString& error) {
    if (target.kind == LinkTarget::Kind::Serial) {
        work_.interfaceKind = kInterfaceSerial;
        // The presence of the option decides, not its value: rs485=00 sets rsControl to 1 with
        // address 0.
        work_.rsControl = target.rs485 ? 1 : 0;
        work_.slaveAddress = target.rs485.value_or(0);
        serial_ = std::make_unique<SerialLink>(session_, defaultComDevices());
        router_.attachSerial(serial_.get());
        serial_->setBaudRate(target.baud);
        serial_->openDevice(target.device);
        if (!serial_->isOpen()) {
            error = "serial:" + target.device + ": " + serial_->errorString();
            return false;
        }
        QObject::connect(serial_.get(), &SerialLink::deviceLost, [this](const QString& why) {
            lost_ = "the serial device has gone (" + why + ")";
            wake();
        });
        return true;
    }
    work_.interfaceKind = kInterfaceTcp;
    work_.tcpPort = target.port.toStdString();
    client_ = std::make_unique<TcpClientLink>(session_);
    router_.attachClient(client_.get());
    // Remembers a connection that came up and dropped again before the final test, which gets a
    // message of its own.
    bool wasUp = false;
    const QMetaObject::Connection seen = QObject::connect(
        client_.get(), &TcpClientLink::connectionChanged, [&wasUp](bool up) { wasUp |= up; });
    client_->connectHost(target.host);
    QElapsedTimer clock;
    clock.start();
    // Runs events in slices of 20 ms and tests the bound between them, so the wait can pass 5000
    // ms by about one slice.
    while (client_->connecting() && clock.elapsed() < kConnectBoundMs) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // The handler refers to the local wasUp, so it must be removed before open() returns; the
    // client lives on.
    QObject::disconnect(seen);
    // This also covers an attempt still under way when the bound passed. disconnectHost() ends it,
    // and an empty connectFailure() is then told as no answer within 5 s.
    if (work_.tcpConnected != 1) {
        client_->disconnectHost();
        const QString why = client_->connectFailure();
        error = wasUp ? QString("%1:%2 closed the connection as soon as it was made")
                            .arg(target.host, target.port)
                      : QString("cannot connect to %1:%2: %3")
                            .arg(target.host, target.port,
                                 why.isEmpty()
                                     ? QString("no answer within %1 s").arg(kConnectBoundMs / 1000)
                                     : why);
        return false;
    }
    QObject::connect(client_.get(), &TcpClientLink::connectionChanged, [this](bool up) {
        if (up) return;
        lost_ = "the switcher closed the connection";
        wake();
    });
    return true;
}

bool OnlineSession::waitForReply(std::size_t seen, int boundMs) {
    // A reply may have been handled during the send, when there was no loop for wake() to end.
    // Without this test such a wait would run its full bound.
    if (replies_.size() > seen || !lost_.isEmpty()) return replies_.size() > seen;
    QEventLoop loop;
    QTimer::singleShot(boundMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    waiting_ = &loop;
    loop.exec();
    waiting_ = nullptr;
    // The count decides, not what ended the loop, so a timeout and a lost link both give false
    // unless a reply came too.
    return replies_.size() > seen;
}

// Outside a wait this does nothing; the reply or the loss stays recorded for the next test.
void OnlineSession::wake() {
    if (waiting_ != nullptr) waiting_->quit();
}

std::optional<HandledReply> OnlineSession::exchange(std::string_view line, QString& error) {
    // Both counts are taken before the send, because the reply can arrive inside sendLine. An
    // unchanged command count afterwards means that nothing went out.
    const std::size_t seen = replies_.size();
    const int sent = counting_.commands();
    takeNotSentReason();  // one of an earlier command
    sendLine(session_, line);
    if (counting_.commands() == sent) {
        const QString why = takeNotSentReason();
        error = "the command was not sent" + (why.isEmpty() ? QString() : ": " + why);
        return std::nullopt;
    }
    // Where the send itself waits for the answer, the reply is already in replies_ or has failed
    // to come, so no further 3000 ms are spent on it.
    if (!waitForReply(seen, sendWaitsForAnswer() ? 0 : kReplyBoundMs)) {
        // The "3 s" is kReplyBoundMs in words; change them together.
        error = lost_.isEmpty() ? QString("no reply within 3 s") : lost_;
        return std::nullopt;
    }
    return replies_[seen];
}

std::optional<LinkTarget> linkOption(const QCommandLineParser& parser, const Edition& edition,
                                   const QString& command) {
    QString error;
    std::optional<LinkTarget> target = parseLinkTarget(parser.value("link"), error);
    // The parser does not know the edition, so this rule is checked here. Resetting the target
    // sends it through the same message as a parse error.
    if (target && target->rs485 && !edition.hasSlaveAddress) {
        error = "rs485= needs --edition xrvset (XRVNET has no RS-485 mode)";
        target.reset();
    }
    if (!target) err() << command << ": " << error << "\n";
    return target;
}

bool openLink(OnlineSession& online, const LinkTarget& target, const QString& command) {
    QString error;
    if (online.open(target, error)) return true;
    err() << command << ": " << error << "\n";
    return false;
}

}  // namespace xrv::cli
