#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/settings_image.h"

namespace xrv {

struct Edition;

inline constexpr int kSettingsFileLines = 7181;

enum class FileProblemKind { None, NotANumber, OutOfRange, TitleTooLong, PasswordTooLong, ExtraData,
                             Truncated, TooLarge };

// What reading a settings file found. `opened` false: nothing was read (image unchanged).
// `complete` false: the file was short or damaged; what could be read was taken, and
// `problems` names each place ("line 6502: ..."). `firstProblem` and `firstProblemLine` say
// what and where the first one was, for the window programs to word.
struct FileReport {
    bool opened = false;
    bool complete = true;
    std::vector<std::string> problems;
    FileProblemKind firstProblem = FileProblemKind::None;
    int firstProblemLine = 0;
};

// The window programs' notice of a damaged file: what was done, then the first problem.
std::string damagedFileNotice(const FileReport& report);
inline constexpr std::string_view kDamagedFileText =
    "ファイルが不完全か壊れています。読み込めた値だけを取り込みました。";

// The 7181 lines, each ending in CR LF.
std::string formatSettingsFile(const SettingsImage& image);

// Reads the fields in file order into `image`. A value outside its field's range, an
// over-long title or password token, is not taken; the field keeps what it had.
FileReport parseSettingsFile(std::string_view text, SettingsImage& image, const Edition& edition);
FileReport readSettingsFile(const std::string& path, SettingsImage& image, const Edition& edition);

// Writes the file whole by replaceFileContents, so an interrupted save never destroys the old
// file where the file system lets it be replaced. False (and `error` set) when it could not be
// written, or when `path` is a file the user may not write.
bool writeSettingsFile(const std::string& path, const SettingsImage& image, std::string* error);

inline constexpr std::string_view kCantOpenText = "Can't file open";

}  // namespace xrv
