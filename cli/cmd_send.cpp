/*
 * Sends a single line over a link and judges the answer. Options and text are checked first, so a
 * usage error returns 2 with no link opened; then comes one exchange(). The reply is printed
 * before it is judged, and the tests for a damaged, an unrelated and a refusing reply follow in
 * that order, each returning 1.
 */
#include "catalogue/paced_run.h"
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/online_link.h"

namespace xrv::cli {

namespace {

// The programs frame a line with its CR LF (and the RS-485 address in front) in a fixed buffer
// that keeps room for its terminator: 397 characters in XRVSET, 395 with the address, 597 in
// XRVNET.
int maxSendLength(const Edition& edition, const LinkTarget& target) {
    const int address = target.rs485 ? 2 : 0;
    // Takes off one place for the terminator, two for CR LF and two more for an address: a buffer
    // of 400 leaves 397, or 395 with rs485=.
    return edition.framedLineBufferSize - 1 - 2 - address;
}

// Only printable ASCII reaches the wire; a CR, LF, NUL or any other byte could end the line
// early or smuggle in a second command.
std::optional<QString> lineProblem(const QString& text, int maxLength, const LinkTarget& target) {
    // Returns the first problem found, or nullopt for a line that may go out.
    if (text.isEmpty()) return QString("the line is empty");
    // size() counts UTF-16 units. That equals the bytes on the wire only because the loop below
    // admits nothing but ASCII.
    if (text.size() > maxLength) {
        return QString("the line has %1 characters; at most %2 are sent%3")
            .arg(text.size())
            .arg(maxLength)
            .arg(target.rs485 ? " with rs485= (its address takes two)" : "");
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // Accepts space to tilde, both included. The position counts from 1 and the code has four
        // hex digits: a tab in third place reads "character 3 (U+0009)".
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
        "Sends one command line (CR LF is added) and prints the switcher's reply. Exit status 1 "
        "when the link fails, no reply comes within 3 s, the reply is an error (E0..E3) or "
        "a state reply (GN, MENU, ALARM), it does not answer the line sent (a setting "
        "command is answered by GO, a read-back request by its own item's reply), or it is a "
        "damaged read-back reply (cut short, bytes lost, a field out of its form for the "
        "model of --model); the reason goes to standard error, the reply to standard output "
        "still. 2 for a usage error; 0 otherwise.");
    addLinkOptions(parser);
    addModelOption(parser);
    parser.addPositionalArgument(
        "LINE",
        "The command, printable ASCII, without its line end: at most 397 characters, 395 with "
        "rs485= (its address takes two), 597 with --edition xrvnet.");
    if (auto code = parseArguments(parser, args, 1)) return *code;
    const Edition* edition = editionFrom(parser, args.first());
    if (edition == nullptr) return 2;
    const std::optional<int> model = modelFrom(parser, args.first());
    if (!model) return 2;
    const std::optional<LinkTarget> target = linkOption(parser, *edition, args.first());
    if (!target) return 2;
    const QString text = parser.positionalArguments().first();
    // The limit depends on edition and link, so both must be known by now. The text is checked
    // without its line end, which this test would refuse.
    if (auto problem = lineProblem(text, maxSendLength(*edition, *target), *target)) {
        err() << args.first() << ": " << *problem << "; nothing was sent\n";
        return 2;
    }
    OnlineSession online(*edition);
    online.image().model = *model;  // replies are judged by its layout
    if (!openLink(online, *target, args.first())) return 1;
    // toStdString() encodes as UTF-8, which for the ASCII admitted above is one byte per
    // character.
    const std::string line = text.toStdString() + "\r\n";
    QString error;
    const std::optional<HandledReply> reply = online.exchange(line, error);
    if (!reply) {
        err() << args.first() << ": " << error << "\n";
        return 1;
    }
    std::string shown = reply->line;
    while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r')) shown.pop_back();
    // Latin-1 gives each byte a character of its own, where decoding as UTF-8 would replace
    // invalid ones. The reply's line end was cut, so exactly one newline follows.
    out() << QString::fromLatin1(shown.data(), static_cast<qsizetype>(shown.size())) << "\n";
    if (reply->kind == ReplyKind::Damaged) {
        err() << args.first() << ": answered " << shownReply(*reply) << kDamagedReplyText << "\n";
        return 1;
    }
    const ReplyOutcome outcome{reply->kind, reply->errorCode, reply->prefix, reply->line};
    // A well-formed reply can still belong to another command, so it is compared with the line
    // that was sent.
    if (!canAnswer(online.session(), line, outcome)) {
        err() << args.first() << ": answered " << shownReply(*reply) << ", not a reply to "
              << shownLine(line) << "\n";
        return 1;
    }
    // Reached only by a reply that canAnswer() accepted: it does belong to the line, yet it may
    // say no, and without this test that would exit with 0.
    if (refuses(*reply)) {
        err() << args.first() << ": answered " << shownReply(*reply) << "\n";
        return 1;
    }
    return 0;
}

}  // namespace xrv::cli
