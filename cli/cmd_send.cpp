#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/online_link.h"

namespace xrv::cli {

namespace {

// Room for CR LF within the programs' 400-byte line buffer and its terminator.
constexpr int kMaxSendLength = 397;

// Only printable ASCII reaches the wire; a CR, LF, NUL or any other byte could end the line
// early or smuggle in a second command.
std::optional<QString> lineProblem(const QString& text) {
    if (text.isEmpty()) return QString("the line is empty");
    if (text.size() > kMaxSendLength) {
        return QString("the line has %1 characters; at most %2 are sent")
            .arg(text.size())
            .arg(kMaxSendLength);
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x20 || c > 0x7E) {
            return QString("character %1 (U+%2) is not printable ASCII")
                .arg(i + 1)
                .arg(static_cast<int>(c), 4, 16, QLatin1Char('0'));
        }
    }
    return std::nullopt;
}

}  // namespace

int runSend(const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Sends one command line (CR LF is added) and prints the switcher's reply.");
    addLinkOptions(parser);
    parser.addPositionalArgument("LINE", "The command, printable ASCII, without its line end.");
    if (auto code = parseArguments(parser, args, 1)) return *code;
    const Edition* edition = editionFrom(parser, args.first());
    if (edition == nullptr) return 2;
    const QString text = parser.positionalArguments().first();
    if (auto problem = lineProblem(text)) {
        err() << args.first() << ": " << *problem << "; nothing was sent\n";
        return 2;
    }
    const std::optional<LinkSpec> target = linkOption(parser, args.first());
    if (!target) return 2;
    OnlineSession online(*edition);
    if (!openLink(online, *target, args.first())) return 1;
    const std::string line = text.toStdString() + "\r\n";
    QString error;
    const std::optional<HandledReply> reply = online.exchange(line, error);
    if (!reply) {
        err() << args.first() << ": " << error << "\n";
        return 1;
    }
    std::string shown = reply->line;
    while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r')) shown.pop_back();
    out() << QString::fromLatin1(shown.data(), static_cast<qsizetype>(shown.size())) << "\n";
    return reply->kind == ReplyKind::Error ? 1 : 0;
}

}  // namespace xrv::cli
