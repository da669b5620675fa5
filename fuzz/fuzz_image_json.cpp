// Random bytes as `xrvctl import`'s JSON: what is taken holds every field in range, and
// exporting it and importing that again gives the same JSON.
#include <QJsonDocument>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "cli/image_json.h"
#include "core/working_values.h"
#include "fuzz/image_invariants.h"

namespace {

// As the import reads it; false when it refuses.
bool import(const QByteArray& bytes, xrv::SettingsImage& image) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return false;
    if (!xrv::cli::duplicateKeyError(bytes).isEmpty()) return false;
    QStringList errors;
    const bool taken = xrv::cli::imageFromJson(doc.object(), image, errors);
    if (taken != errors.isEmpty()) std::abort();
    return taken;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    static xrv::SettingsImage image;
    static const xrv::WorkingValues work;
    xrv::resetImageToDefaults(image, xrv::kFactoryPassword);
    if (!import(bytes, image)) return 0;
    if (!xrv::fuzz::withinRanges(image, work)) std::abort();
    const QByteArray exported = xrv::cli::imageToJson(image);
    static xrv::SettingsImage again;
    xrv::resetImageToDefaults(again, xrv::kFactoryPassword);
    if (!import(exported, again) || !xrv::fuzz::sameImage(again, image)) std::abort();
    if (xrv::cli::imageToJson(again) != exported) std::abort();
    return 0;
}
