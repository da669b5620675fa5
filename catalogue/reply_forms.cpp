#include "catalogue/reply_forms.h"

#include <cstddef>

#include "catalogue/alarms.h"
#include "catalogue/calendar.h"
#include "core/settings_image.h"
#include "core/wire_fields.h"

namespace xrv {

namespace {

constexpr int kFineSteps = 16;
constexpr std::string_view kFlags = "NF";
constexpr std::string_view kDigits = "0123456789";

// Reads a reply's fields in order from just after its mnemonic; each read is false when the
// field is not there or not in its form.
class Fields {
  public:
    Fields(std::string_view body, std::size_t mnemonic) : body_(body), at_(mnemonic) {}

    bool number(int lo, int hi) {
        const std::optional<int> n = twoDigitsAt(body_, at_);
        if (!n || *n < lo || *n > hi) return false;
        at_ += 2;
        return true;
    }
    // `count` characters, each one of `allowed`.
    bool letters(std::string_view allowed, int count) {
        for (int k = 0; k < count; ++k) {
            if (at_ >= body_.size() || allowed.find(body_[at_]) == std::string_view::npos)
                return false;
            ++at_;
        }
        return true;
    }
    bool hex(std::size_t count) {
        for (std::size_t k = 0; k < count; ++k, ++at_) {
            if (at_ >= body_.size()) return false;
            const char c = body_[at_];
            if (!isDigit(c) && !(c >= 'A' && c <= 'F')) return false;
        }
        return true;
    }
    bool word(std::string_view a, std::string_view b) {
        const std::string_view here = body_.substr(at_, a.size());
        if (here != a && here != b) return false;
        at_ += a.size();
        return true;
    }
    // "I" and an input of the model, or "S" and a sequence pattern.
    bool source(int inputs) {
        if (at_ >= body_.size()) return false;
        const char kind = body_[at_++];
        if (kind == 'I') return number(1, inputs);
        if (kind == 'S') return number(1, kMaxSourceIndexSpan);
        return false;
    }
    bool atEnd() const { return at_ == body_.size(); }

  private:
    std::string_view body_;
    std::size_t at_;
};

bool onOff(std::string_view body, std::size_t mnemonic) {
    Fields f(body, mnemonic);
    return f.word("ON", "OF") && f.atEnd();
}

bool flags(std::string_view body, std::size_t mnemonic, std::string_view allowed, int count) {
    Fields f(body, mnemonic);
    return f.letters(allowed, count) && f.atEnd();
}

}  // namespace

bool WholeSequencePattern(std::string_view body, int inputs) {
    Fields f(body, 2);
    if (!f.number(1, kSequencePatterns)) return false;
    for (int k = 0; k < inputs; ++k) {
        if (!f.number(0, 99)) return false;
    }
    return f.atEnd();
}

// "OPFR" or "OP05" names the active pattern; "OP07" and 16 sources are a memory pattern.
bool WholePattern(std::string_view body, int inputs) {
    Fields f(body, 2);
    if (f.word("FR", "FR")) return f.atEnd();
    // Row 00 is the "Free" row, as the parsers take it.
    if (!f.number(0, kPatternRows - 1)) return false;
    if (f.atEnd()) return true;
    for (int k = 0; k < kOutputs; ++k) {
        if (!f.source(inputs)) return false;
    }
    return f.atEnd();
}

bool WholeInputTitleDisplay(std::string_view body, int inputs) {
    return flags(body, 3, kFlags, inputs);
}
bool WholeOutputTitleDisplay(std::string_view body, int) {
    return flags(body, 3, kFlags, kOutputs);
}
bool WholeTitlePosition(std::string_view body, int inputs) {
    return flags(body, 4, "TB", inputs);
}
bool WholeCalendarRange(std::string_view body, int) {
    return flags(body, 4, kDigits.substr(1, kCalendarRanges), 1);
}
bool WholeCalendarSize(std::string_view body, int) {
    return flags(body, 4, "NS", 1);
}
bool WholeInputCalendarDisplay(std::string_view body, int inputs) {
    return flags(body, 3, kFlags, inputs);
}
bool WholeOutputCalendarDisplay(std::string_view body, int) {
    return flags(body, 3, kFlags, kOutputs);
}
bool WholeAlarmBuzzer(std::string_view body, int) {
    return onOff(body, 3);
}
bool WholeAlarmDuration(std::string_view body, int) {
    Fields f(body, 3);
    return f.number(1, kAlarmDurationMax + 1) && f.atEnd();
}
bool WholeAlarmDisplay(std::string_view body, int) {
    return onOff(body, 2);
}
bool WholeAlarmPolarity(std::string_view body, int) {
    return flags(body, 3, "MB", 1);
}
bool WholeAlarmReturn(std::string_view body, int) {
    return onOff(body, 2);
}

// As many connectors as the reply holds, each a channel of the model.
bool WholeAlarmInputs(std::string_view body, int inputs) {
    Fields f(body, 3);
    int connectors = 0;
    while (!f.atEnd()) {
        if (connectors == kAlarmConnectors || !f.number(1, inputs)) return false;
        ++connectors;
    }
    return connectors > 0;
}

bool WholeAlarmOutputs(std::string_view body, int inputs) {
    return flags(body, 3, kFlags, inputs * kAlarmOutputs);
}
bool WholeAlarmTerminals(std::string_view body, int inputs) {
    return flags(body, 3, kFlags, inputs * kAlarmTerminals);
}
bool WholeMenuLock(std::string_view body, int) {
    return onOff(body, 2);
}
bool WholePasswordNumber(std::string_view body, int) {
    return flags(body, 2, kDigits, kPasswordLength);
}
bool WholeOperationLock(std::string_view body, int) {
    return onOff(body, 2);
}
bool WholeTitleFine(std::string_view body, int) {
    Fields f(body, 4);
    return f.number(1, kFineSteps) && f.atEnd();
}

// A title's bytes travel as JIS codes of four hex digits, one for each two bytes.
bool WholeTitle(std::string_view body, int inputs) {
    Fields f(body, 2);
    return f.number(1, inputs) && f.hex(2 * static_cast<std::size_t>(kMaxTitleBytes)) && f.atEnd();
}

}  // namespace xrv
