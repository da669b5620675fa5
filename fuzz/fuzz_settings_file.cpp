// Random bytes as a settings file: reading never fails hard, never takes a value outside its
// field's range, and what it read is written back in the fixed layout.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/edition.h"
#include "core/settings_file.h"
#include "fuzz/image_invariants.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const xrv::Edition* edition : {&xrv::kXrvsetEdition, &xrv::kXrvnetEdition}) {
        xrv::SettingsImage image;
        xrv::WorkingValues work;
        xrv::resetImageToDefaults(image, xrv::kFactoryPassword);
        for (auto& s : work.outputStatus) s = 0;
        (void)xrv::parseSettingsFile(text, image, *edition);
        if (!xrv::fuzz::withinRanges(image, work)) std::abort();
        // Unused slots (outputs 17..32) are not in the file; both copies keep their defaults.
        xrv::SettingsImage again;
        xrv::resetImageToDefaults(again, xrv::kFactoryPassword);
        const xrv::FileReport report =
            xrv::parseSettingsFile(xrv::formatSettingsFile(image), again, *edition);
        if (!(again == image) || !report.complete) std::abort();
    }
    return 0;
}
