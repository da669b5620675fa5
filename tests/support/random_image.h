#pragma once

#include <random>

#include "core/settings_file_layout.h"
#include "core/settings_image.h"
#include "core/title_codec.h"
#include "core/working_values.h"

namespace xrv::testing {

// Every value of a random image, by the file's field names; values the model cannot use stay
// within what a send-all run sends for it.
inline SettingsImage randomImage(int model, unsigned seed) {
    SettingsImage image;
    image.model = model;
    resetImageToDefaults(image, kFactoryPassword);
    const int inputs = inputCount(image);
    struct Visitor {
        std::mt19937 rng;
        int inputs;
        int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
        void number(std::int32_t& v, int lo, int hi, const file_layout::FieldLabel& l) {
            const std::string_view f = l.field;
            if (f == "model") return;
            if (f == "outputPatterns") hi = inputs + kMaxSourceIndexSpan - 1;
            if (f == "alarmInputChannel") hi = inputs - 1;
            if (f == "sequencePatterns" && l.b == 0) lo = 1;  // never all SKIP
            v = pick(lo, hi);
        }
        void title(SjisString& t, const file_layout::FieldLabel&) {
            t.bytes.clear();
            for (int c = 0; c < kMaxTitleBytes / 2; ++c) {  // hiragana, full length
                t.bytes.push_back(static_cast<char>(0x82));
                t.bytes.push_back(static_cast<char>(pick(0x9F, 0xF1)));
            }
        }
        void password(std::string& p, const file_layout::FieldLabel&) {
            p.clear();
            for (int i = 0; i < kPasswordLength; ++i)
                p.push_back(static_cast<char>('0' + pick(0, 9)));
        }
    };
    file_layout::visitFields(image, Visitor{std::mt19937(seed), inputs});
    return image;
}

}  // namespace xrv::testing
