// Random bytes as switcher replies, through both handlers of both programs; afterwards every
// field must still lie in its range and everything built from the image must hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "catalogue/routes.h"
#include "catalogue/runs.h"
#include "catalogue/status.h"
#include "catalogue/title_dialogs.h"
#include "core/reply_handler.h"
#include "fuzz/image_invariants.h"

namespace {

class QuietNotifier : public xrv::Notifier {
  public:
    void show(const xrv::BoxStyle&, std::string_view) override {}
    bool ask(std::string_view, std::string_view) override { return false; }
};

class NullLink : public xrv::LinkPort {
  public:
    void writeSerial(std::string_view) override {}
    bool sendTcp(std::string_view) override { return true; }
    xrv::AnswerWait awaitAnswer(int) override { return {}; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t mode = data[0];
    const std::uint8_t chunk = data[1];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);

    const xrv::Edition& edition = (mode & 1) ? xrv::kXrvnetEdition : xrv::kXrvsetEdition;
    xrv::SettingsImage image;
    xrv::WorkingValues work;
    QuietNotifier notifier;
    NullLink link;
    xrv::Session session(image, work, edition, notifier, link);
    image.model = (mode >> 1) % 3;
    xrv::resetToDefaults(image, work, edition, xrv::kFactoryPassword);
    xrv::installReplyRoutes(session);
    work.rsControl = (mode >> 3) & 1;
    work.slaveAddress = (mode >> 4) & 31;

    xrv::handleReplyLine(session, bytes);
    // The same bytes over TCP in receives of a chosen size.
    const std::size_t step = chunk == 0 ? bytes.size() : chunk;
    for (std::size_t at = 0; at < bytes.size(); at += step) {
        xrv::handleTcpChunk(session, bytes.substr(at, step));
    }
    if (!xrv::fuzz::withinRanges(image, work)) std::abort();

    // Everything built from the image afterwards stays well formed.
    const int inputs = session.inputs();
    for (int s = 1; s <= xrv::allItemsStepCount(inputs); ++s) {
        const xrv::Encoded command = xrv::allItemsCommand(image, edition, s);
        if (command && (command.line->size() > 400 || !command.line->ends_with("\r\n"))) {
            std::abort();
        }
    }
    xrv::StatusMonitor monitor(session);
    (void)monitor.picture();
    xrv::TitleDialog titles(session);
    (void)titles.gridCells();
    return 0;
}
