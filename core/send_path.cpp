#include "core/send_path.h"

#include "core/reply_handler.h"

namespace xrv {

namespace {

bool usesSlavePrefix(const Session& s) {
    return s.edition.hasSlaveAddress && s.work.rsControl == 1;
}

void armWatchdog(Session& s) { s.work.replyPending = 1; }

}  // namespace

void sendLine(Session& session, std::string_view line) {
    if (session.work.interfaceKind == kInterfaceTcp) {
        sendTcpLine(session, line);
    } else {
        writeSerialLine(session, line);
    }
}

bool linkReady(const Session& session) {
    return session.work.interfaceKind == kInterfaceSerial || session.work.tcpConnected == 1;
}

std::string frameSerialLine(const Session& session, std::string_view line) {
    std::string framed;
    if (usesSlavePrefix(session)) {
        const int address = session.work.slaveAddress;
        framed = twoDigits(address >= 0 && address <= 99 ? address : 0);
    }
    framed.append(line);
    return framed;
}

void showNotConnected(Session& session) {
    session.notifier.show(isNet(session.edition) ? boxes::kNetWarning : boxes::kError,
                          kNotConnectedText);
}

void writeSerialLine(Session& session, std::string_view line) {
    const std::string framed = frameSerialLine(session, line);
    // The programs frame into a fixed buffer; nothing longer may reach the wire.
    if (framed.size() + 1 > static_cast<std::size_t>(session.edition.framedLineBufferSize)) {
        session.notifier.show(boxes::kWarning, kLineTooLongText);
        return;
    }
    session.link.writeSerial(framed);
    armWatchdog(session);
}

void sendTcpLine(Session& session, std::string_view line) {
    const bool net = isNet(session.edition);
    const BoxStyle& failBox = net ? boxes::kNetWarning : boxes::kError;
    if (!linkReady(session) || session.work.tcpConnected != 1) {
        showNotConnected(session);
        return;
    }
    if (line.size() + 1 > static_cast<std::size_t>(session.edition.framedLineBufferSize)) {
        session.notifier.show(failBox, kLineTooLongText);
        return;
    }
    if (!session.link.sendTcp(line)) {
        session.notifier.show(failBox, kSendFailedText);
        return;
    }
    if (session.edition.tcpArmsWatchdog) armWatchdog(session);
    if (!net) return;

    AnswerWait answer = session.link.awaitAnswer(session.edition.answerWaitMs);
    switch (answer.result) {
        case AnswerWait::Result::Received:
            if (session.postAnswer) {
                session.postAnswer(std::move(answer.bytes));
            } else {
                handleTcpChunk(session, answer.bytes);
            }
            break;
        case AnswerWait::Result::TimedOut:
            session.notifier.show(boxes::kNetWarning, kNoAnswerText);
            break;
        case AnswerWait::Result::PeerGone:
            session.notifier.show(boxes::kNetWarning, kPeerGoneText);
            break;
    }
}

bool replyWatchdogTick(Session& session) {
    WorkingValues& w = session.work;
    if (!w.replyPending) return false;
    const int before = w.replyPendingTicks;
    ++w.replyPendingTicks;
    if (before <= 5) return false;
    w.replyPending = 0;
    w.replyPendingTicks = 0;
    session.notifier.show(boxes::kError, kNoConnectText);
    return true;
}

}  // namespace xrv
