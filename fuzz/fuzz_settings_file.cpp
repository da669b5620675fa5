// Random bytes as a settings file: reading never fails hard, never takes a value outside its
// field's range, and what it read is written back in the fixed layout.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "core/edition.h"
#include "core/settings_file.h"
#include "fuzz/image_invariants.h"

namespace {

using xrv::FieldRange;
using xrv::SettingsImage;

constexpr int kPasswordField = xrv::kSettingsFileLines - 1;
constexpr const xrv::Edition* kEditions[] = {&xrv::kXrvsetEdition, &xrv::kXrvnetEdition};

SettingsImage defaultImage() {
    SettingsImage image;
    xrv::resetImageToDefaults(image, xrv::kFactoryPassword);
    return image;
}

const SettingsImage kDefaults = defaultImage();

// The fields of `image` in `fields`, written and read back into the defaults, give `image`.
bool roundTrips(const SettingsImage& image, const xrv::Edition& edition,
                const std::vector<FieldRange>& fields) {
    static SettingsImage again;
    again = kDefaults;
    for (const FieldRange& range : fields) {
        const xrv::FileReport report =
            xrv::parseSettingsFile(xrv::formatSettingsFile(image, range), again, edition, range);
        if (!report.complete) return false;
    }
    return xrv::fuzz::sameImage(again, image);
}

// The fields a text changed. Past the ones it held only the password number can differ from
// the defaults (XRVSET empties it; a missing title becomes empty, as it is by default).
std::vector<FieldRange> changedFields(const SettingsImage& image, int held) {
    std::vector<FieldRange> changed = xrv::differingFields(image, kDefaults, {0, held});
    for (const FieldRange& range : xrv::differingFields(
             image, kDefaults, {std::max(held, kPasswordField), xrv::kSettingsFileLines})) {
        changed.push_back(range);
    }
    return changed;
}

}  // namespace

// The defaults go through the whole file once; an input then only through the fields it changed.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (const xrv::Edition* edition : kEditions) {
        if (!roundTrips(kDefaults, *edition, {FieldRange{}})) std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static SettingsImage image;
    static SettingsImage netImage;
    static const xrv::WorkingValues work;  // no part of a file; its defaults pass

    image = kDefaults;
    const xrv::FileReport report = xrv::parseSettingsFile(text, image, xrv::kXrvsetEdition);
    if (!xrv::fuzz::withinRanges(image, work)) std::abort();
    // The defaults' round trip was checked at start; only what the text changed is new.
    if (!roundTrips(image, xrv::kXrvsetEdition, changedFields(image, report.fieldsHeld))) {
        std::abort();
    }

    // XRVNET reads the same, but keeps its password number when the text ends before it.
    netImage = kDefaults;
    const xrv::FileReport netReport = xrv::parseSettingsFile(text, netImage, xrv::kXrvnetEdition);
    const bool heldPassword = report.fieldsHeld == xrv::kSettingsFileLines;
    const std::string& expected = heldPassword ? image.passwordNumber : kDefaults.passwordNumber;
    if (netImage.passwordNumber != expected || netReport.problems != report.problems) std::abort();
    netImage.passwordNumber = image.passwordNumber;
    if (!xrv::fuzz::sameImage(netImage, image)) std::abort();

    // The file reader takes the same text from disk and reads it alike.
    static const std::string path = "/tmp/fuzz_settings_file." + std::to_string(::getpid());
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        std::abort();
    }
    static SettingsImage fromFile;
    fromFile = kDefaults;
    const xrv::FileReport fileReport = xrv::readSettingsFile(path, fromFile, xrv::kXrvsetEdition);
    if (!fileReport.opened && fileReport.problems.empty()) std::abort();
    if (fileReport.complete != report.complete || fileReport.problems != report.problems ||
        !xrv::fuzz::sameImage(fromFile, image)) {
        std::abort();
    }
    return 0;
}
