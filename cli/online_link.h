#pragma once

#include <QCommandLineParser>
#include <QEventLoop>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/session.h"
#include "links/active_link.h"
#include "links/serial_link.h"
#include "links/tcp_client_link.h"

namespace xrv::cli {

// --link tcp:HOST:PORT or serial:DEVICE[,baud=N][,rs485=NN]
struct LinkTarget {
    enum class Kind { Tcp, Serial } kind = Kind::Tcp;
    QString host;
    QString port;
    QString device;
    int baud = 0;              // 0: the edition's rate
    std::optional<int> rs485;  // slave address 0..31
};
std::optional<LinkTarget> parseLinkTarget(const QString& text, QString& error);

// The options every online command shares: --link and --edition.
void addLinkOptions(QCommandLineParser& parser);
// --pacing ack|timer for the runs.
void addPacingOption(QCommandLineParser& parser);

// The window programs' boxes have no place in xrvctl's output, so none is shown. Kept, in
// English, is only why a command did not go out, for the message that tells of it; the
// commands word every other failure themselves. Questions are answered No.
class QuietNotifier : public Notifier {
  public:
    void show(const BoxStyle& style, const Message& text) override;
    void showNow(const BoxStyle& style, const Message& text) override { show(style, text); }
    bool ask(std::string_view caption, const Message& text) override;
    // The reason kept since the last call; empty when there is none.
    QString takeNotSentReason();

  private:
    QString notSent_;
};

// A complete reply line as handled, kept beyond the handler's call.
struct HandledReply {
    ReplyKind kind = ReplyKind::Other;
    int errorCode = -1;
    std::string prefix;
    std::string line;
};

// Whether the reply says the command was not carried out: an error, or the switcher's state.
bool refuses(const HandledReply& reply);

// A command or reply line as a message shows it: without its line end, the password number
// masked.
QString shownLine(std::string_view line);
// "'E3' (command error)": the reply as a message names it, with what an error or state reply
// means.
QString shownReply(const HandledReply& reply);
// What a damaged read-back reply is told as, after the reply.
inline constexpr char kDamagedReplyText[] =
    ", which is damaged: cut short, with bytes lost or a field out of its form";

// Counts what goes out, for the pacing and the byte figures.
class CountingLink : public LinkPort {
  public:
    explicit CountingLink(LinkPort& inner) : inner_(inner) {}
    void writeSerial(std::string_view framed) override;
    bool sendTcp(std::string_view line) override;
    AnswerWait awaitAnswer(int boundMs, const AnswerFilter& answers) override {
        return inner_.awaitAnswer(boundMs, answers);
    }

    int commands() const { return commands_; }
    long long bytes() const { return bytes_; }
    const std::string& lastCommand() const { return last_; }

  private:
    void count(std::string_view bytes);
    LinkPort& inner_;
    int commands_ = 0;
    long long bytes_ = 0;
    std::string last_;
};

// One switcher reached over one link: the image, the working values and the link in force.
class OnlineSession {
  public:
    explicit OnlineSession(const Edition& edition);
    ~OnlineSession();

    // Opens the link; false with a message when it cannot be used. `target` is as linkOption
    // took it (rs485 only for an edition with an RS-485 mode).
    bool open(const LinkTarget& target, QString& error);

    Session& session() { return session_; }
    SettingsImage& image() { return image_; }
    const std::vector<HandledReply>& replies() const { return replies_; }
    const CountingLink& counter() const { return counting_; }
    // The last command as its encoder built it: without the RS-485 slave address in front.
    std::string lastCommand() const;
    long long replyBytes() const { return replyBytes_; }
    // Set when the link went away; names what happened.
    const QString& lost() const { return lost_; }
    // Why the last command that did not go out stayed back; empty when there is none.
    QString takeNotSentReason() { return notifier_.takeNotSentReason(); }
    // Whether a TCP send already waits for its answer (XRVNET over TCP).
    bool sendWaitsForAnswer() const;

    // Runs the event loop until a reply beyond `seen` replies arrived, the link was lost or
    // `boundMs` passed; true when a reply is there.
    bool waitForReply(std::size_t seen, int boundMs);
    // Told of every complete reply line after it was handled and kept.
    std::function<void(const ReplyOutcome&)> onReply;
    // Sends one line and returns its reply, or nullopt after the bound (a message says why).
    std::optional<HandledReply> exchange(std::string_view line, QString& error);

  private:
    void wake();

    SettingsImage image_;
    WorkingValues work_;
    QuietNotifier notifier_;
    ActiveLink router_;
    CountingLink counting_{router_};
    Session session_;
    std::unique_ptr<SerialLink> serial_;
    std::unique_ptr<TcpClientLink> client_;
    std::vector<HandledReply> replies_;
    long long replyBytes_ = 0;
    QString lost_;
    QEventLoop* waiting_ = nullptr;
};

// --link as given, or nullopt after a message on standard error (also for rs485= with an
// edition that has no RS-485 mode).
std::optional<LinkTarget> linkOption(const QCommandLineParser& parser, const Edition& edition,
                                   const QString& command);
// Opens the link, or false after a message on standard error.
bool openLink(OnlineSession& online, const LinkTarget& target, const QString& command);

// No reply within this bound stops an exchange or a run paced by replies.
inline constexpr int kReplyBoundMs = 3000;

}  // namespace xrv::cli
