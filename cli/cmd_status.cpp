/*
 * Asks a switcher for the state of its outputs with two commands and prints one table row per
 * output. runStatus opens the link, sends ROCD and then ROS through fetch, and starts the table
 * only when both have brought a reply of the expected kind. Input numbers come from the session's
 * outputStatus, source codes straight from the text of the second reply.
 */
#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/online_link.h"

namespace xrv::cli {

namespace {

// "I05" or "S03" of output k in an "OS" reply; "???" when the reply does not hold it.
QString sourceCodeAt(const std::string& line, int k) {
    // Two characters come first, then three for each output: k = 0 starts at 2 and k = 15 at 47,
    // so a full line needs at least 50 characters.
    const std::size_t at = 2 + 3 * static_cast<std::size_t>(k);
    if (line.size() < at + 3) return "???";
    return QString::fromLatin1(line.data() + at, 3);
}

bool fetch(OnlineSession& online, std::string_view command, ReplyKind expected, const QString& name,
           std::string& line) {
    QString error;
    const std::optional<HandledReply> reply = online.exchange(command, error);
    if (!reply) {
        err() << name << ": " << error << "\n";
        return false;
    }
    // A reply of another kind is a failure too, and leaves line unchanged.
    if (reply->kind != expected) {
        err() << name << ": " << shownReply(*reply) << " does not answer " << shownLine(command)
              << "\n";
        return false;
    }
    line = reply->line;
    return true;
}

}  // namespace

int runStatus(const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Prints what each of the 16 outputs shows: the input from ROCD and the source from ROS.");
    addLinkOptions(parser);
    if (auto code = parseArguments(parser, args, 0)) return *code;
    const Edition* edition = editionFrom(parser, args.first());
    if (edition == nullptr) return 2;
    const std::optional<LinkTarget> target = linkOption(parser, *edition, args.first());
    if (!target) return 2;
    OnlineSession online(*edition);
    if (!openLink(online, *target, args.first())) return 1;
    // The largest model, so that every input number a switcher names is taken.
    online.image().model = largestModel();
    // An output that gets no value keeps -1, fails the range test below and prints as "--".
    online.session().work.outputStatus.fill(-1);
    std::string crosspoints;
    std::string sources;
    // The || stops at the first failure, so ROS is not sent after a failed ROCD.
    if (!fetch(online, "ROCD\r\n", ReplyKind::OutputStatus, args.first(), crosspoints) ||
        !fetch(online, "ROS\r\n", ReplyKind::OutputSources, args.first(), sources)) {
        return 1;
    }
    const auto& status = online.session().work.outputStatus;
    out() << "output  input  source\n";
    for (int k = 0; k < kOutputs; ++k) {
        const int input = status[static_cast<std::size_t>(k)];
        // Inputs are held from 0, so a stored 4 prints as 05.
        const QString inputText = input >= 0 && input < inputCount(online.image())
                                      ? QString("%1").arg(input + 1, 2, 10, QLatin1Char('0'))
                                      : QString("--");
        out() << QString("%1").arg(k + 1, 2, 10, QLatin1Char('0')) << "      " << inputText
              << "     " << sourceCodeAt(sources, k) << "\n";
    }
    return 0;
}

}  // namespace xrv::cli
