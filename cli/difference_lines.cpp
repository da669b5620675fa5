/*
 * Formats each difference that `imageDifferences` finds between two images as one line of text,
 * keeping the order in which they were found.
 */
#include "cli/difference_lines.h"

#include "catalogue/image_diff.h"

namespace xrv::cli {

namespace {

std::string line(const ImageDifference& d) {
    const std::string where = d.field.empty() ? d.item : d.item + " " + d.field;
    // A secret field returns here with its place alone, so neither value ends up in the output.
    if (d.kind == ImageDifference::Kind::Secret) return where + ": differs";
    const std::string sent = d.kind == ImageDifference::Kind::NotSent ? "not sent, file " : "sent ";
    return where + ": " + sent + d.imageValue + ", read " + d.switcherValue;
}

}  // namespace

std::vector<std::string> differenceLines(const SettingsImage& sent, const SettingsImage& read,
                                         const Edition& edition) {
    std::vector<std::string> lines;
    for (const ImageDifference& d : imageDifferences(sent, read, edition)) lines.push_back(line(d));
    return lines;
}

}  // namespace xrv::cli
