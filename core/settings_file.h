#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/settings_image.h"

namespace xrv {

struct Edition;

inline constexpr int kSettingsFileLines = 7181;

// Consecutive fields of the file, [first, end) in file order; field n stands on line n + 1.
struct FieldRange {
    int first = 0;
    int end = kSettingsFileLines;
    bool operator==(const FieldRange&) const = default;
};

// What reading a settings file found. `opened` false: nothing was read (image unchanged).
// `complete` false: the file was short or damaged; what could be read was taken, and
// `problems` names each place ("line 6502: ..."). `fieldsHeld`: how many of the fields read,
// from the first on, the text held before it ended.
struct FileReport {
    bool opened = false;
    bool complete = true;
    std::vector<std::string> problems;
    int fieldsHeld = 0;
};

// The lines of `fields` (the whole file, 7181 lines, unless told), each ending in CR LF.
std::string formatSettingsFile(const SettingsImage& image, FieldRange fields = {});

// Reads `text` as the lines of `fields` (the whole file unless told) into those fields, in file
// order; the other fields are left alone. A value outside its field's range, an over-long title
// or password token, is not taken; the field keeps what it had. Line numbers in `problems`
// count from the start of `text`.
FileReport parseSettingsFile(std::string_view text, SettingsImage& image, const Edition& edition,
                             FieldRange fields = {});
// The fields of `fields` whose values differ between `a` and `b`, as runs of consecutive fields
// in file order.
std::vector<FieldRange> differingFields(const SettingsImage& a, const SettingsImage& b,
                                        FieldRange fields = {});

FileReport readSettingsFile(const std::string& path, SettingsImage& image, const Edition& edition);

// Writes to a temporary file beside `path` and renames it over the target, so an interrupted
// save never destroys the old file. False (and `error` set) when it could not be written.
bool writeSettingsFile(const std::string& path, const SettingsImage& image, std::string* error);

inline constexpr std::string_view kCantOpenText = "Can't file open";

}  // namespace xrv
