#pragma once

#include <string>
#include <vector>

#include "core/settings_image.h"

namespace xrv {

struct Edition;

// One field that differs between the image that was sent and what the switcher gave back.
struct ImageDifference {
    enum class Kind {
        Differs,
        NotSent,  // the push could not send it: `imageValue` is what the file holds
        Secret,   // the password number: only that it differs is told, no value
    };
    std::string item;        // the image's name for it: "outputPatterns", "title"
    std::string field;       // its place within the item, 1-based: "5/16", "3"; empty for one value
    std::string imageValue;  // a number in decimal, a title's bytes in hex: "[82A0]"
    std::string switcherValue;  // likewise
    Kind kind = Kind::Differs;
    // The place as indices into the item's table, 0-based; -1 where the item has none.
    int index = -1;
    int subIndex = -1;
    bool operator==(const ImageDifference&) const = default;
};

// Every field that a push and a read-back both carry and that differs between what was sent and
// what came back. Not compared: the "Free" row, output slots beyond the 16 outputs and entries
// beyond the model's inputs. Titles are compared as the title codec returns them after the round
// trip; one that the push cannot send, as the file holds it. A field of a step that sent nothing
// counts like any other.
std::vector<ImageDifference> imageDifferences(const SettingsImage& sent, const SettingsImage& read,
                                              const Edition& edition);

}  // namespace xrv
