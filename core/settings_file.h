#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/message.h"
#include "core/settings_image.h"
#include "core/text_mark.h"

namespace xrv {

struct Edition;

inline constexpr int kSettingsFileLines = 7181;

enum class FileProblemKind {
    None,
    NotANumber,
    OutOfRange,
    TitleTooLong,
    PasswordTooLong,
    ExtraData,
    Truncated,
    TooLarge
};

// Consecutive fields of the file, [first, end) in file order; field n stands on line n + 1.
struct FieldRange {
    int first = 0;
    int end = kSettingsFileLines;
    bool operator==(const FieldRange&) const = default;
};

// What reading a settings file found. `opened` false: nothing was read (image unchanged).
// `complete` false: the file was short or damaged; what could be read was taken, and
// `problems` names each place ("line 6502: ..."). `firstProblem` and `firstProblemLine` say
// what and where the first one was, for the window programs to word. `fieldsHeld`: how many of
// the fields read, from the first on, the text held before it ended.
struct FileReport {
    bool opened = false;
    bool complete = true;
    std::vector<std::string> problems;
    FileProblemKind firstProblem = FileProblemKind::None;
    int firstProblemLine = 0;
    int fieldsHeld = 0;
};

// The window programs' notice of a damaged file: what was done, the file, then the first
// problem.
Message damagedFileNotice(const FileReport& report, std::string_view path);
inline constexpr std::string_view kDamagedFileText =
    XRV_TEXT("Messages", "ファイルが不完全か壊れています。読み込めた値だけを取り込みました。");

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

// `path` must lead to a regular file; anything else (a FIFO, a device, a folder) is not read,
// as a file that cannot be opened is not, so the reader never waits on it.
FileReport readSettingsFile(const std::string& path, SettingsImage& image, const Edition& edition);

// Writes the file whole by replaceFileContents, so an interrupted save never destroys the old
// file where the file system lets it be replaced. False (and `error` set) when it could not be
// written, or when `path` is a file the user may not write.
bool writeSettingsFile(const std::string& path, const SettingsImage& image, std::string* error);

inline constexpr std::string_view kCantOpenText = "Can't file open";

}  // namespace xrv
