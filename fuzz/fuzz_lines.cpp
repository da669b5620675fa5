// Random bytes through the links' line handling: the serial and TCP line assembly, both reply
// handlers and the answer wait. Every line is handled once, in order, however the bytes were
// split into receives; a line never outgrows its buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/routes.h"
#include "core/line_assembler.h"
#include "core/reply_handler.h"
#include "core/working_values.h"

namespace {

class QuietNotifier : public xrv::Notifier {
  public:
    void show(const xrv::BoxStyle&, const xrv::Message&) override {}
    void showNow(const xrv::BoxStyle&, const xrv::Message&) override {}
    bool ask(std::string_view, const xrv::Message&) override { return false; }
};

class NullLink : public xrv::LinkPort {
  public:
    void writeSerial(std::string_view) override {}
    bool sendTcp(std::string_view) override { return true; }
    xrv::AnswerWait awaitAnswer(int, const xrv::AnswerFilter&) override { return {}; }
};

constexpr const xrv::Edition* kEditions[] = {&xrv::kXrvsetEdition, &xrv::kXrvnetEdition};

std::vector<std::string> assemble(std::string_view bytes, std::size_t capacity, std::size_t step) {
    xrv::LineAssembler assembler(capacity);
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < bytes.size(); at += step) {
        assembler.feed(bytes.substr(at, step), [&](std::string_view line) {
            if (line.empty() || line.back() != '\n' || line.size() >= capacity ||
                line.find('\n') != line.size() - 1) {
                std::abort();
            }
            lines.emplace_back(line);
        });
    }
    return lines;
}

std::string_view withoutLineEnd(std::string_view line) {
    if (line.ends_with('\n')) line.remove_suffix(1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t mode = data[0];
    const std::size_t step = data[1] == 0 ? size : data[1];
    std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    // The request is what comes before the first NUL; the replies the rest.
    const std::size_t nul = rest.find('\0');
    const std::string_view request = nul == std::string_view::npos ? "" : rest.substr(0, nul);
    const std::string_view stream = nul == std::string_view::npos ? rest : rest.substr(nul + 1);

    const xrv::Edition& edition = *kEditions[mode & 1];
    const auto serialCap = static_cast<std::size_t>(edition.serialLineBufferSize);
    const auto tcpCap = static_cast<std::size_t>(edition.tcpLineBufferSize);
    const std::vector<std::string> whole = assemble(stream, serialCap, stream.size() + 1);
    if (assemble(stream, serialCap, step) != whole) std::abort();
    const std::vector<std::string> tcpLines = assemble(stream, tcpCap, stream.size() + 1);

    static xrv::SettingsImage image;
    static xrv::WorkingValues work;
    xrv::resetToDefaults(image, work, edition, xrv::kFactoryPassword);
    work.rsControl = (mode >> 1) & 1;
    work.slaveAddress = (mode >> 2) & 31;
    QuietNotifier notifier;
    NullLink link;
    xrv::Session session(image, work, edition, notifier, link);
    xrv::installReplyRoutes(session);
    std::size_t handled = 0;
    session.onReply = [&](const xrv::ReplyOutcome&) { ++handled; };

    // TCP: the receives as they came, one handling per assembled line.
    for (std::size_t at = 0; at < stream.size(); at += step) {
        xrv::handleTcpChunk(session, stream.substr(at, step));
    }
    if (handled != tcpLines.size()) std::abort();

    // Serial: each line the link assembled is handled once; over RS-485 one for another
    // address not at all.
    for (const std::string& line : whole) {
        const std::size_t before = handled;
        xrv::handleReplyLine(session, line);
        if (handled > before + 1 || (!work.rsControl && handled != before + 1)) std::abort();
        // A line end may follow a reply or not; the answer wait does not care.
        const std::string_view bare = withoutLineEnd(line);
        if (xrv::answersRequest(session, request, line) !=
                xrv::answersRequest(session, request, bare) ||
            xrv::endsAnswerWait(session, request, line) !=
                xrv::endsAnswerWait(session, request, bare)) {
            std::abort();
        }
        if (xrv::answersRequest(session, request, line) &&
            !xrv::endsAnswerWait(session, request, line)) {
            std::abort();
        }
    }
    return 0;
}
