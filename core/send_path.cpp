/*
 * Puts command lines on the serial or TCP link and notices when an answer stays away. sendLine
 * picks the writer by interface kind; each writer checks the length, counts the line for a run and
 * tells the traffic log and onLineSent. A serial line leaves its answer to the tick-driven
 * watchdog, while a TCP line may instead wait in place and pass the answer on itself. Signs of a
 * lost link meet in reportLinkFailure, which shows them or holds the first for the run.
 */
#include "core/send_path.h"

#include "core/reply_handler.h"

namespace xrv {

namespace {

void armWatchdog(Session& s) { s.work.replyPending = 1; }

void countSent(Session& s) {
    if (s.runAnswers) ++s.runAnswers->sent;
}

// "No Connect" and, on RS-485, the slave asked and what else the line brought since.
Message noAnswerText(const Session& s) {
    if (!usesSlaveAddress(s)) return kNoConnectText;
    Message heard = XRV_MESSAGE("Messages", "応答がありません");
    // An unaddressed reply takes precedence over one from another slave. With slave 5 asked and
    // only 7 heard, the text names スレーブ 05 and then tells of the reply from スレーブ 07.
    if (s.strayReplies.unaddressed) {
        heard = XRV_MESSAGE("Messages", "アドレスのない応答が届きました（スイッチャーが RS-232C のままではありませんか）");
    } else if (s.strayReplies.otherAddress >= 0) {
        heard = {XRV_MESSAGE("Messages", "%1 からの応答が届きました"), {slaveText(s.strayReplies.otherAddress)}};
    }
    return Message::joined({kNoConnectText, Message::joined({slaveText(s.work.slaveAddress), heard}, ": ")});
}

}  // namespace

void sendLine(Session& session, std::string_view line) {
    // Set before sending, because the answer can be handled before either writer returns.
    session.lastLineFromRun = session.work.setAllCounter != 0;
    if (session.work.interfaceKind == kInterfaceTcp) {
        sendTcpLine(session, line);
    } else {
        writeSerialLine(session, line);
    }
}

bool linkReady(const Session& session) {
    if (session.work.interfaceKind == kInterfaceSerial) return !session.serialLost;
    return session.work.tcpConnected == 1;
}

bool usesSlaveAddress(const Session& session) {
    return session.edition.hasSlaveAddress && session.work.rsControl == 1;
}

Message slaveText(int address) {
    return {XRV_MESSAGE("Messages", "スレーブ %1"), {twoDigits(address)}};
}

std::string frameSerialLine(const Session& session, std::string_view line) {
    std::string framed;
    if (usesSlaveAddress(session)) {
        const int address = session.work.slaveAddress;
        // Address 5 goes out as "05"; one outside 0 to 99 becomes "00", so the prefix stays two
        // digits wide.
        framed = twoDigits(address >= 0 && address <= 99 ? address : 0);
    }
    framed.append(line);
    return framed;
}

void showNotConnected(Session& session) {
    if (session.work.interfaceKind == kInterfaceSerial && session.serialLost) {
        session.notifier.show(session.edition.errorBox, *session.serialLost);
        return;
    }
    session.notifier.show(session.edition.notSentBox, kNotConnectedText);
}

void reportLinkFailure(Session& session, const BoxStyle& style, const Message& text,
                       bool commandUnanswered) {
    if (!session.holdLinkFailures) {
        session.notifier.show(style, text);
        return;
    }
    // Only the first sign is kept and announced; later ones are dropped until linkFailure is
    // emptied.
    if (!session.linkFailure) {
        session.linkFailure = LinkFailure{style, text, commandUnanswered};
        if (session.onLinkFailure) session.onLinkFailure();
    }
}

bool tcpInUse(const Session& session) {
    return session.work.tcpConnected == 1 || session.tcpConnecting;
}

void writeSerialLine(Session& session, std::string_view line) {
    // The limit applies to the line with its address, and one byte of the buffer stays free: a
    // size of 80 lets 79 bytes through.
    const std::string framed = frameSerialLine(session, line);
    // The programs frame into a fixed buffer; nothing longer may reach the wire.
    if (framed.size() + 1 > static_cast<std::size_t>(session.edition.framedLineBufferSize)) {
        session.notifier.show(boxes::kWarning, kLineTooLongText);
        return;
    }
    // Armed before the write: the answer may be handled before the write returns.
    armWatchdog(session);
    // Forgets what earlier lines brought, so that a missing answer is explained only by replies
    // heard since this line.
    session.strayReplies = {};
    countSent(session);
    session.link.writeSerial(framed);
    tellTraffic(session, TrafficDirection::Out, framed);
    if (session.onLineSent) session.onLineSent(line);
}

void sendTcpLine(Session& session, std::string_view line) {
    const BoxStyle& failBox = session.edition.notSentBox;
    if (!linkReady(session) || session.work.tcpConnected != 1) {
        reportLinkFailure(session, failBox, kNotConnectedText, false);
        return;
    }
    if (line.size() + 1 > static_cast<std::size_t>(session.edition.framedLineBufferSize)) {
        session.notifier.show(failBox, kLineTooLongText);
        return;
    }
    if (!session.link.sendTcp(line)) {
        reportLinkFailure(session, failBox, kSendFailedText, false);
        return;
    }
    // Counted only once the link has taken the line, so a failed send adds nothing for a run to
    // pair answers with.
    countSent(session);
    tellTraffic(session, TrafficDirection::Out, line);
    if (session.onLineSent) session.onLineSent(line);
    // Without a wait here the watchdog looks after the answer; a run paced by replies must not be
    // blocked in this call.
    if (!session.edition.tcpWaitsForAnswer || session.pacedByReplies) {
        armWatchdog(session);
        return;
    }

    // The wait passes over a late read-back reply to an earlier request, so that it is not taken
    // for this line's answer.
    AnswerWait answer =
        session.link.awaitAnswer(session.edition.answerWaitMs, [&session, line](std::string_view reply) {
            return endsAnswerWait(session, line, reply);
        });
    switch (answer.result) {
        case AnswerWait::Result::Received:
            if (session.postAnswer) {
                session.postAnswer(std::move(answer.bytes));
            } else {
                // The flag covers just the handling done inside this call; a posted answer is
                // handled without it.
                session.handlingAnswer = true;
                handleTcpChunk(session, answer.bytes);
                session.handlingAnswer = false;
            }
            break;
        case AnswerWait::Result::TimedOut:
            reportLinkFailure(session, boxes::kNetWarning, kNoAnswerText, true);
            break;
        case AnswerWait::Result::PeerGone:
            reportLinkFailure(session, boxes::kNetWarning, kPeerGoneText, true);
            break;
    }
}

void tellTraffic(Session& session, TrafficDirection direction, std::string_view line) {
    if (session.traffic == nullptr) return;
    // Any kind other than TCP counts as serial, matching the choice in sendLine.
    const bool serial = session.work.interfaceKind != kInterfaceTcp;
    session.traffic->onLine(direction, session.link.peerText(serial), line);
}

void tellLinkEvent(Session& session, std::string_view peer, const Message& event) {
    if (session.traffic != nullptr) session.traffic->onEvent(peer, event);
}

bool replyWatchdogTick(Session& session) {
    WorkingValues& w = session.work;
    if (!w.replyPending) return false;
    const int before = w.replyPendingTicks;
    ++w.replyPendingTicks;
    // Compares the count from before this tick: starting at 0, six ticks pass quietly and the
    // seventh gives up.
    if (before <= 5) return false;
    // Cleared before reporting, so that one missing answer is reported once and the next command
    // starts counting from 0.
    w.replyPending = 0;
    w.replyPendingTicks = 0;
    reportLinkFailure(session, boxes::kError, noAnswerText(session), true);
    return true;
}

}  // namespace xrv
