// Random bytes as switcher replies, through both handlers of both programs; afterwards every
// field must still lie in its range and everything built from the image must hold.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "catalogue/routes.h"
#include "catalogue/runs.h"
#include "catalogue/status.h"
#include "catalogue/title_forms.h"
#include "core/reply_handler.h"
#include "fuzz/image_invariants.h"

namespace {

using xrv::SettingsImage;
using xrv::WorkingValues;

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

// What an input starts from: an image and working values just reset, per edition and model.
struct Start {
    SettingsImage image;
    WorkingValues work;
};

using Starts = std::array<std::array<Start, xrv::kModelCount>, std::size(kEditions)>;

Starts makeStarts() {
    Starts starts;
    for (std::size_t e = 0; e < std::size(kEditions); ++e) {
        for (int model = 0; model < xrv::kModelCount; ++model) {
            Start& start = starts[e][model];
            start.image.model = model;
            xrv::resetToDefaults(start.image, start.work, *kEditions[e], xrv::kFactoryPassword);
        }
    }
    return starts;
}

const Starts kStarts = makeStarts();

// The send-all run's steps as runs.h lays them out: the sequence patterns, the memory patterns
// 1..64, the single items (every other field of the image), then one title per input. Each
// pattern and title step sends its own row or title alone.
constexpr int kPatternSteps = 64;
constexpr int kFirstSingleStep = 2 * kPatternSteps + 1;
constexpr int kFirstTitleStep = kFirstSingleStep + xrv::kAllItemsSingleSteps;

// The steps whose lines may differ from the ones built from `start`.
std::array<bool, kFirstTitleStep + xrv::kMaxInputs> stepsChanged(const SettingsImage& image,
                                                                 const SettingsImage& start) {
    std::array<bool, kFirstTitleStep + xrv::kMaxInputs> steps{};
    if (!xrv::fuzz::sameTable(image.sequencePatterns, start.sequencePatterns)) {
        for (int p = 0; p < kPatternSteps; ++p) {
            steps[1 + p] = image.sequencePatterns[p] != start.sequencePatterns[p];
        }
    }
    if (!xrv::fuzz::sameTable(image.outputPatterns, start.outputPatterns)) {
        for (int r = 1; r <= kPatternSteps; ++r) {  // row 0 ("Free") is no step
            steps[kPatternSteps + r] = image.outputPatterns[r] != start.outputPatterns[r];
        }
    }
    if (!xrv::fuzz::sameSingleItems(image, start)) {
        for (int s = kFirstSingleStep; s < kFirstTitleStep; ++s) steps[s] = true;
    }
    for (int t = 0; t < xrv::kMaxInputs; ++t) {
        steps[kFirstTitleStep + t] = image.titles[t] != start.titles[t];
    }
    return steps;
}

void checkStep(const xrv::Session& session, int step) {
    const xrv::Encoded command = xrv::allItemsCommand(session.image, session.edition, step);
    if (command && (command.line->size() > 400 || !command.line->ends_with("\r\n"))) {
        std::abort();
    }
}

void checkPicture(xrv::Session& session) {
    const xrv::StatusMonitor monitor(session);
    (void)monitor.picture();
}

void checkTitleGrid(xrv::Session& session) {
    const xrv::TitleForm titles(session);
    (void)titles.gridCells();
}

// Everything built from a start is checked once; an input then builds again only what its
// replies changed.
void checkEverythingBuilt(xrv::Session& session) {
    for (int s = 1; s <= xrv::allItemsStepCount(session.inputs()); ++s) checkStep(session, s);
    checkPicture(session);
    checkTitleGrid(session);
}

void checkChangesBuilt(xrv::Session& session, const Start& start) {
    const auto steps = stepsChanged(session.image, start.image);
    for (int s = 1; s <= xrv::allItemsStepCount(session.inputs()); ++s) {
        if (steps[s]) checkStep(session, s);
    }
    if (session.work.outputStatus != start.work.outputStatus ||
        session.work.statusReplyLine != start.work.statusReplyLine) {
        checkPicture(session);
    }
    if (session.image.titles != start.image.titles) checkTitleGrid(session);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (std::size_t e = 0; e < std::size(kEditions); ++e) {
        for (const Start& start : kStarts[e]) {
            SettingsImage image = start.image;
            WorkingValues work = start.work;
            QuietNotifier notifier;
            NullLink link;
            xrv::Session session(image, work, *kEditions[e], notifier, link);
            if (!xrv::fuzz::withinRanges(image, work)) std::abort();
            checkEverythingBuilt(session);
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t mode = data[0];
    const std::uint8_t chunk = data[1];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);

    const std::size_t e = mode & 1;
    const Start& start = kStarts[e][(mode >> 1) % 3];
    static SettingsImage image;
    static WorkingValues work;
    image = start.image;
    work = start.work;
    QuietNotifier notifier;
    NullLink link;
    xrv::Session session(image, work, *kEditions[e], notifier, link);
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
    checkChangesBuilt(session, start);
    return 0;
}
