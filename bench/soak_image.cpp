// Writes a settings file of random values in every field's range, for bench/soak.sh:
//   soak_image MODEL(0..2) SEED FILE
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "core/settings_file.h"
#include "core/settings_file_layout.h"
#include "core/working_values.h"

namespace {

class Randomizer {
  public:
    Randomizer(unsigned seed, int model) : rng_(seed), inputs_(xrv::inputCountOf(model)) {}
    void number(std::int32_t& field, int lo, int hi, const xrv::file_layout::FieldLabel& label) {
        if (label.field == "model") return;  // the model is chosen, not drawn
        // Sources and channels the model has, so that most of the image can be sent.
        if (label.field == "outputPatterns") hi = std::min(hi, inputs_ + xrv::kMaxSourceIndexSpan - 1);
        if (label.field == "alarmInputChannel") hi = std::min(hi, inputs_ - 1);
        field = std::uniform_int_distribution<int>(lo, hi)(rng_);
    }
    // Full-width Latin capitals and hiragana: JIS X 0208 level 1, two bytes each.
    void title(xrv::SjisString& title, const xrv::file_layout::FieldLabel&) {
        const int length = std::uniform_int_distribution<int>(0, xrv::kMaxTitleBytes / 2)(rng_);
        title.bytes.clear();
        for (int i = 0; i < length; ++i) {
            const bool kana = std::uniform_int_distribution<int>(0, 1)(rng_);
            const int trail = kana ? std::uniform_int_distribution<int>(0x9F, 0xF1)(rng_)
                                   : std::uniform_int_distribution<int>(0x60, 0x79)(rng_);
            title.bytes += static_cast<char>(0x82);
            title.bytes += static_cast<char>(trail);
        }
    }
    void password(std::string& text, const xrv::file_layout::FieldLabel&) {
        text.clear();
        for (int i = 0; i < xrv::kPasswordLength; ++i) {
            text += static_cast<char>('0' + std::uniform_int_distribution<int>(0, 9)(rng_));
        }
    }

  private:
    std::mt19937 rng_;
    int inputs_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: soak_image MODEL SEED FILE\n");
        return 2;
    }
    xrv::SettingsImage image;
    xrv::resetImageToDefaults(image, xrv::kFactoryPassword);
    image.model = std::atoi(argv[1]);
    if (!xrv::validModel(image.model)) return 2;
    Randomizer randomizer(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)), image.model);
    xrv::file_layout::visitFields(image, randomizer);
    std::string error;
    if (!xrv::writeSettingsFile(argv[3], image, &error)) {
        std::fprintf(stderr, "soak_image: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
