#include "catalogue/titles.h"

#include "catalogue/wire.h"
#include "core/title_codec.h"

namespace xrv {

namespace {

Encoded finePosition(std::string_view mnemonic, int index, MessageTemplate item) {
    const std::optional<std::string> step = twoDigitsIn(index + 1, 1, 16);
    if (!step) return Encoded::refused(outOfRange(item, index, 0, 15));
    return Encoded::of(std::string(mnemonic) + *step + "\r\n");
}

// The digits follow a four-letter mnemonic, hence offset 4. "CTAT16" stores 15; a missing number
// or a step outside 1..16 leaves the field unchanged.
void parseFine(std::string_view line, std::int32_t& field) {
    const std::optional<int> step = twoDigitsAt(lineBody(line), 4);
    if (step && *step >= 1 && *step <= 16) field = *step - 1;
}

}  // namespace

Encoded SendTitle(const SettingsImage& image, const Edition& edition, int input) {
    if (input < 0 || input >= kMaxInputs) {
        return Encoded::refused(outOfRange(XRV_MESSAGE("Items", "タイトルの入力番号"), input, 0, kMaxInputs - 1));
    }
    const std::optional<PaddedTitle> padded = PadTitle(image.titles[input], edition);
    if (!padded) return Encoded::refused(kTitleRefusedText);
    std::optional<std::string> line = EncodeTitleCommand(input, *padded);
    if (!line) return Encoded::refused(kTitleRefusedText);
    return Encoded::of(std::move(*line));
}

Encoded SendInputTitleDisplay(const SettingsImage& image) {
    return flagLine("CTI", std::span(image.inputTitleDisplay).first(inputCount(image)), 'N', 'F',
                    XRV_MESSAGE("Items", "入力タイトル表示 入力"));
}

Encoded SendOutputTitleDisplay(const SettingsImage& image) {
    return flagLine("CTO", std::span(image.outputTitleDisplay).first(kOutputs), 'N', 'F',
                    XRV_MESSAGE("Items", "出力タイトル表示 出力"));
}

Encoded SendTitlePosition(const SettingsImage& image, const Edition& edition) {
    std::string line = "CTPI";
    const int inputs = inputCount(image);
    for (int k = 0; k < inputs; ++k) {
        const int position = image.inputTitlePosition[k];
        if (position == edition.titlePositionTop) {
            line.push_back('T');
        } else if (position == titlePositionBottom(edition)) {
            line.push_back('B');
        } else {
            return Encoded::refused(
                outOfRange({XRV_MESSAGE("Items", "タイトル表示位置 入力%1"), {twoDigits(k + 1)}}, position, 0, 1));
        }
    }
    line.append(kLineEnd);
    return Encoded::of(std::move(line));
}

Encoded SendTitleFineTop(const SettingsImage& image) {
    return finePosition("CTAT", image.titleFineTop, XRV_MESSAGE("Items", "上段タイトルの表示位置微調整"));
}

Encoded SendTitleFineBottom(const SettingsImage& image) {
    return finePosition("CTAB", image.titleFineBottom, XRV_MESSAGE("Items", "下段タイトルの表示位置微調整"));
}

void ParseInputTitleDisplay(Session& session, std::string_view line) {
    readFlags(lineBody(line), 3, session.image.inputTitleDisplay, session.inputs(), 'F');
}

void ParseOutputTitleDisplay(Session& session, std::string_view line) {
    readFlags(lineBody(line), 3, session.image.outputTitleDisplay, kOutputs, 'F');
}

void ParseTitlePosition(Session& session, std::string_view line) {
    const std::string_view body = lineBody(line);
    const int inputs = session.inputs();
    for (int k = 0; k < inputs; ++k) {
        const std::optional<char> c = charAt(body, 4 + static_cast<std::size_t>(k));
        // A short reply leaves the remaining inputs at their previous positions.
        if (!c) break;
        session.image.inputTitlePosition[k] =
            *c == 'T' ? session.edition.titlePositionTop : titlePositionBottom(session.edition);
    }
}

void ParseTitleFineTop(Session& session, std::string_view line) {
    parseFine(line, session.image.titleFineTop);
}

void ParseTitleFineBottom(Session& session, std::string_view line) {
    parseFine(line, session.image.titleFineBottom);
}

void ParseTitle(Session& session, std::string_view line) {
    DecodeTitleReply(line, session.image);
}

}  // namespace xrv
