#include "core/settings_file.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "core/atomic_file.h"
#include "core/edition.h"
#include "core/regular_file.h"
#include "core/settings_file_layout.h"

namespace xrv {

namespace file_layout {

std::string describe(const FieldLabel& label) {
    std::string out(label.field);
    if (label.a >= 0) {
        out += ' ';
        out += label.unitA;
        out += ' ' + std::to_string(label.a + label.shownBaseA);
    }
    if (label.b >= 0) {
        out += ' ';
        out += label.unitB;
        out += ' ' + std::to_string(label.b + 1);
    }
    return out;
}

}  // namespace file_layout

namespace {

using file_layout::describe;
using file_layout::FieldLabel;

// The bytes that formatted input treats as white space.
bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');  // TAB, LF, VT, FF, CR
}

class Writer {
  public:
    void number(std::int32_t value, int, int, const FieldLabel&) {
        out_ += std::to_string(value);
        out_ += "\r\n";
    }
    void title(const SjisString& title, const FieldLabel&) {
        // The stored text ends at a NUL, as the programs' own title buffers do.
        const std::string_view bytes(title.bytes.c_str());
        if (bytes.empty()) {
            out_ += 's';
        } else {
            // A white-space byte would split the line into two tokens and shift every later
            // field; it becomes the full-width space, as the title field itself would type it.
            // No code page 932 trail byte is white space, so no character is cut.
            for (char c : bytes) {
                if (isSpace(c)) {
                    out_ += "\x81\x40";
                } else {
                    out_ += c;
                }
            }
        }
        out_ += "\r\n";
    }
    void password(const std::string& text, const FieldLabel&) {
        out_ += text;
        out_ += "\r\n";
    }
    std::string take() { return std::move(out_); }

  private:
    std::string out_;
};

// Reads the file as formatted input would: white-space separated tokens, one per field.
class Reader {
  public:
    Reader(std::string_view text, const Edition& edition, FileReport& report)
        : text_(text), edition_(edition), report_(report) {}

    void number(std::int32_t& field, int lo, int hi, const FieldLabel& label) {
        std::string_view token;
        int line = 0;
        if (!next(label, token, line)) return;
        std::int64_t value = 0;
        if (!parseNumber(token, value)) {
            problem(FileProblemKind::NotANumber, line, [&] {
                return describe(label) + ": \"" + shown(token) + "\" is not a number; kept " +
                       std::to_string(field);
            });
            return;
        }
        if (value < lo || value > hi) {
            problem(FileProblemKind::OutOfRange, line, [&] {
                return describe(label) + ": " + std::string(token) + " is outside " +
                       std::to_string(lo) + ".." + std::to_string(hi) + "; kept " +
                       std::to_string(field);
            });
            return;
        }
        field = static_cast<std::int32_t>(value);
    }

    void title(SjisString& title, const FieldLabel& label) {
        std::string_view token;
        int line = 0;
        if (!next(label, token, line)) {
            title.bytes.clear();
            return;
        }
        if (token.size() > static_cast<std::size_t>(kMaxTitleBytes) ||
            token.find('\0') != std::string_view::npos) {
            problem(FileProblemKind::TitleTooLong, line, [&] {
                return describe(label) + ": " + std::to_string(token.size()) +
                       " bytes, more than " + std::to_string(kMaxTitleBytes) +
                       " or not text; kept the title it had";
            });
            return;
        }
        title.bytes = token == "s" ? std::string() : std::string(token);
    }

    void password(std::string& text, const FieldLabel& label) {
        // An empty number is written as an empty last line: the file is whole, the number empty.
        if (onlyEmptyLinesFollow()) {
            ++fields_;
            text.clear();
            return;
        }
        std::string_view token;
        int line = 0;
        if (!next(label, token, line)) {
            // How a missing line is read, not a value: XRVSET empties the number, XRVNET keeps it.
            if (!isNet(edition_)) text.clear();
            return;
        }
        if (token.size() > static_cast<std::size_t>(kPasswordLength) ||
            token.find('\0') != std::string_view::npos) {
            problem(FileProblemKind::PasswordTooLong, line, [&] {
                return describe(label) + ": more than " + std::to_string(kPasswordLength) +
                       " characters; kept the number it had";
            });
            return;
        }
        text = std::string(token);
    }

    bool atEnd() const { return atEnd_; }

    // The most fields the rest of the text can hold: each takes a token and a separator, and
    // the password number may be an empty last line.
    int mostFieldsLeft() const {
        const std::size_t tokens = (text_.size() - pos_ + 1) / 2;
        return static_cast<int>(std::min<std::size_t>(tokens, kSettingsFileLines)) + 1;
    }

    void finish() {
        if (!atEnd_) report_.fieldsHeld = fields_;
        skipSpace();
        if (!atEnd_ && pos_ < text_.size()) {
            problem(FileProblemKind::ExtraData, line_, [&] {
                return "more data after the last field (" + std::to_string(fields_) +
                       " fields read); the file's lines may be shifted";
            });
        }
    }

  private:
    static constexpr std::size_t kMaxProblems = 40;

    // The next token, or false at the end of the file (reported once, naming the first field
    // that the file does not hold).
    bool next(const FieldLabel& label, std::string_view& token, int& line) {
        ++fields_;
        skipSpace();
        if (pos_ >= text_.size()) {
            if (!atEnd_) {
                atEnd_ = true;
                report_.fieldsHeld = fields_ - 1;
                problem(FileProblemKind::Truncated, fields_, [&] {
                    return "the file ends before " + describe(label) + " (" +
                           std::to_string(kSettingsFileLines) +
                           " lines expected); the rest was not read";
                });
            }
            return false;
        }
        line = line_;
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !isSpace(text_[pos_])) ++pos_;
        token = text_.substr(start, pos_ - start);
        return true;
    }

    // The rest holds nothing but white space, with the previous line ended and at least one
    // more line end after it. A text that starts with the number has no previous line.
    bool onlyEmptyLinesFollow() const {
        int lineEnds = pos_ == 0 ? 1 : 0;
        for (std::size_t i = pos_; i < text_.size(); ++i) {
            if (!isSpace(text_[i])) return false;
            if (text_[i] == '\n') ++lineEnds;
        }
        return !atEnd_ && lineEnds >= 2;
    }

    void skipSpace() {
        while (pos_ < text_.size() && isSpace(text_[pos_])) {
            if (text_[pos_] == '\n') ++line_;
            ++pos_;
        }
    }

    static bool parseNumber(std::string_view token, std::int64_t& value) {
        if (!token.empty() && token.front() == '+') token.remove_prefix(1);
        if (token.empty() || token.front() == '+' || (token.front() == '-' && token.size() == 1))
            return false;
        const char* end = token.data() + token.size();
        const auto [ptr, ec] = std::from_chars(token.data(), end, value);
        return ec == std::errc() && ptr == end &&
               value >= std::numeric_limits<std::int32_t>::min() &&
               value <= std::numeric_limits<std::int32_t>::max();
    }

    static std::string shown(std::string_view token) {
        constexpr std::size_t kShown = 20;
        std::string out;
        for (char c : token.substr(0, kShown)) {
            const auto u = static_cast<unsigned char>(c);
            out += (u >= 0x20 && u < 0x7F) ? c : '?';
        }
        if (token.size() > kShown) out += "...";
        return out;
    }

    // `text` builds the message, only when it is listed: a garbage file has a problem per field.
    template <typename Text>
    void problem(FileProblemKind kind, int line, Text&& text) {
        report_.complete = false;
        if (report_.firstProblem == FileProblemKind::None) {
            report_.firstProblem = kind;
            report_.firstProblemLine = line;
        }
        ++problemCount_;
        if (problemCount_ <= kMaxProblems) {
            report_.problems.push_back("line " + std::to_string(line) + ": " + text());
        } else if (problemCount_ == kMaxProblems + 1) {
            report_.problems.push_back("further problems not listed");
        }
    }

    std::string_view text_;
    const Edition& edition_;
    FileReport& report_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int fields_ = 0;
    bool atEnd_ = false;
    std::size_t problemCount_ = 0;
};

// Field numbers gathered into runs of consecutive fields, in the order they come.
class FieldRuns {
  public:
    void add(int field) {
        if (runs_.empty() || runs_.back().end != field) runs_.push_back({field, field});
        runs_.back().end = field + 1;
    }
    std::vector<FieldRange> take() { return std::move(runs_); }

  private:
    std::vector<FieldRange> runs_;
};

// The fields that still change when the text ends before them: the titles (they become empty)
// and the password number (by edition). Found once from the layout.
const std::vector<FieldRange>& fieldsChangedWhenMissing() {
    static const std::vector<FieldRange> ranges = [] {
        struct Probe {
            int at = 0;
            FieldRuns runs;
            void number(const std::int32_t&, int, int, const FieldLabel&) { ++at; }
            void title(const SjisString&, const FieldLabel&) { runs.add(at++); }
            void password(const std::string&, const FieldLabel&) { runs.add(at++); }
        };
        const SettingsImage image;
        Probe probe;
        file_layout::visitFields(image, probe);
        return probe.runs.take();
    }();
    return ranges;
}

class Differences {
  public:
    explicit Differences(int first) : at_(first) {}
    void number(std::int32_t a, std::int32_t b, int, int, const FieldLabel&) { note(a != b); }
    void title(const SjisString& a, const SjisString& b, const FieldLabel&) { note(a != b); }
    void password(const std::string& a, const std::string& b, const FieldLabel&) { note(a != b); }
    std::vector<FieldRange> take() { return runs_.take(); }

  private:
    void note(bool differs) {
        if (differs) runs_.add(at_);
        ++at_;
    }
    int at_;
    FieldRuns runs_;
};

// A settings file is about 20 kB; anything far larger is not one, and is not read whole.
constexpr std::size_t kMaxFileBytes = 1 << 20;

}  // namespace

std::string formatSettingsFile(const SettingsImage& image, FieldRange fields) {
    Writer writer;
    file_layout::visitFields(image, writer, fields);
    return writer.take();
}

FileReport parseSettingsFile(std::string_view text, SettingsImage& image, const Edition& edition,
                             FieldRange fields) {
    FileReport report;
    report.opened = true;
    Reader reader(text, edition, report);
    // Each pass takes one field more than the rest of the text can hold at most, so the reader
    // meets the end of a short text without a call for every field after it; of the fields
    // after the end, only the ones that change when missing are walked.
    int at = fields.first;
    while (at < fields.end && !reader.atEnd()) {
        const int to = std::min(fields.end, at + reader.mostFieldsLeft());
        file_layout::visitFields(image, reader, {at, to});
        at = to;
    }
    for (const FieldRange& changing : fieldsChangedWhenMissing()) {
        file_layout::visitFields(
            image, reader, {std::max(at, changing.first), std::min(fields.end, changing.end)});
    }
    reader.finish();
    return report;
}

std::vector<FieldRange> differingFields(const SettingsImage& a, const SettingsImage& b,
                                        FieldRange fields) {
    Differences differences(fields.first);
    file_layout::visitFieldsOf(differences, fields, a, b);
    return differences.take();
}

FileReport readSettingsFile(const std::string& path, SettingsImage& image, const Edition& edition) {
    std::string text;
    std::string error;
    if (!readRegularFile(path, kMaxFileBytes + 1, text, &error)) {
        FileReport report;
        report.complete = false;
        report.problems.push_back(std::string(kCantOpenText) + ": " + path + ": " + error);
        return report;
    }
    const bool tooLarge = text.size() > kMaxFileBytes;
    if (tooLarge) text.resize(kMaxFileBytes);
    FileReport report = parseSettingsFile(text, image, edition);
    if (tooLarge) {
        report.complete = false;
        if (report.firstProblem == FileProblemKind::None)
            report.firstProblem = FileProblemKind::TooLarge;
        report.problems.push_back("the file is larger than " + std::to_string(kMaxFileBytes) +
                                  " bytes; only its beginning was read");
    }
    return report;
}

Message damagedFileNotice(const FileReport& report, std::string_view path) {
    const std::string line = std::to_string(report.firstProblemLine);
    Message first;
    switch (report.firstProblem) {
        case FileProblemKind::NotANumber:
            first = {XRV_MESSAGE("Messages", "%1 行目が数値ではありません。"), {line}};
            break;
        case FileProblemKind::OutOfRange:
            first = {XRV_MESSAGE("Messages", "%1 行目の値が範囲外です。"), {line}};
            break;
        case FileProblemKind::TitleTooLong:
            first = {XRV_MESSAGE("Messages", "%1 行目のタイトルが28バイトを超えています。"), {line}};
            break;
        case FileProblemKind::PasswordTooLong:
            first = {XRV_MESSAGE("Messages", "%1 行目のパスワード番号が６文字を超えています。"), {line}};
            break;
        case FileProblemKind::ExtraData:
            first = {XRV_MESSAGE("Messages", "%1 行目以降に余分なデータがあります。"), {line}};
            break;
        case FileProblemKind::Truncated:
            first = {XRV_MESSAGE("Messages", "ファイルが%1 行目の前で終わっています。"), {line}};
            break;
        case FileProblemKind::TooLarge:
            first = XRV_MESSAGE("Messages", "ファイルが大きすぎるため、先頭だけを読み込みました。");
            break;
        case FileProblemKind::None:
            return Message::joined({kDamagedFileText, path});
    }
    return Message::joined({kDamagedFileText, path, first});
}

bool writeSettingsFile(const std::string& path, const SettingsImage& image, std::string* error) {
    return replaceFileContents(path, formatSettingsFile(image), error);
}

}  // namespace xrv
