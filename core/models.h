#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace xrv {

// What differs between the switcher models. A model is its index in `kModels`, the number the
// settings file, the profiles and the image's `model` field hold; a new model is a new row at
// the end, and whatever else it needs the compiler points at.
struct ModelRow {
    char letter;            // 'A': what the captions and --model name it by
    std::string_view name;  // "XRV-A"
    int inputs;             // every model has the same 16 outputs
    int monitorWidth;       // the status monitor's width in pixels, for its rightmost labels
    int displayGridPitch;   // XRVSET's grids of the per-input display dialogs: column pitch
    int positionGridPitch;  // the same for the title position dialog, whose cells are wider
};

// clang-format off
inline constexpr ModelRow kModels[] = {
    {.letter = 'A', .name = "XRV-A", .inputs = 32, .monitorWidth = 600,
     .displayGridPitch = 160, .positionGridPitch = 160},
    {.letter = 'B', .name = "XRV-B", .inputs = 48, .monitorWidth = 860,
     .displayGridPitch = 120, .positionGridPitch = 118},
    {.letter = 'C', .name = "XRV-C", .inputs = 64, .monitorWidth = 1120,
     .displayGridPitch = 80, .positionGridPitch = 76},
};
// clang-format on

inline constexpr int kModelCount = static_cast<int>(std::size(kModels));

constexpr bool validModel(int model) {
    return model >= 0 && model < kModelCount;
}

// The row of `model`; an unknown one (which no reader lets into the image) as the first, so
// every table index stays in range even so.
constexpr const ModelRow& modelRow(int model) {
    return kModels[validModel(model) ? model : 0];
}

// The model whose letter is `letter`, in either case.
constexpr std::optional<int> modelWithLetter(char letter) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    for (int m = 0; m < kModelCount; ++m)
        if (kModels[m].letter == letter) return m;
    return std::nullopt;
}

// The model with the most inputs.
constexpr int largestModel() {
    int largest = 0;
    for (int m = 1; m < kModelCount; ++m)
        if (kModels[m].inputs > kModels[largest].inputs) largest = m;
    return largest;
}

// Whether `holds` is true of every model, for the static checks of the code that relies on it.
template <typename Predicate>
constexpr bool everyModel(Predicate holds) {
    return std::ranges::all_of(kModels, holds);
}

// The command-line tools' words for the models: what `word` makes of each model, joined with
// `between` and, before the last, `beforeLast`.
template <typename Word>
std::string joinModels(Word word, std::string_view between, std::string_view beforeLast) {
    std::string text;
    for (int m = 0; m < kModelCount; ++m) {
        if (m > 0) text += m + 1 == kModelCount ? beforeLast : between;
        text += word(m);
    }
    return text;
}
// "A|B|C" with ("|", "|"), "A, B or C" with (", ", " or ").
inline std::string modelLetters(std::string_view between, std::string_view beforeLast) {
    return joinModels([](int m) { return std::string(1, kModels[m].letter); }, between, beforeLast);
}
// "XRV-A, XRV-B and XRV-C" with (", ", " and ").
inline std::string modelNames(std::string_view between, std::string_view beforeLast) {
    return joinModels([](int m) { return std::string(kModels[m].name); }, between, beforeLast);
}
// "A (32 inputs), B (48) or C (64)", `firstNote` added inside the first brackets.
inline std::string modelInputs(std::string_view firstNote) {
    return joinModels(
        [firstNote](int m) {
            const std::string inputs = std::to_string(kModels[m].inputs);
            return kModels[m].letter + (" (" + inputs) +
                   (m == 0 ? " inputs" + std::string(firstNote) : "") + ")";
        },
        ", ", " or ");
}

namespace model_checks {

constexpr bool rowsComplete() {
    return everyModel([](const ModelRow& m) {
        return m.letter >= 'A' && m.letter <= 'Z' && !m.name.empty() && m.inputs > 0 &&
               m.monitorWidth > 0 && m.displayGridPitch > 0 && m.positionGridPitch > 0;
    });
}
constexpr bool lettersDistinct() {
    for (int m = 0; m < kModelCount; ++m)
        if (modelWithLetter(kModels[m].letter) != m) return false;
    return true;
}

}  // namespace model_checks

static_assert(model_checks::rowsComplete(), "every model row names all that differs");
static_assert(model_checks::lettersDistinct(), "each model has a letter of its own");

}  // namespace xrv
