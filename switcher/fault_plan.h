#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace xrvsim {

// What the switcher does with one line instead of, or besides, answering it normally.
struct FaultAction {
    enum class Kind { Answer, Silent, Hangup };
    Kind kind = Kind::Answer;
    std::optional<std::string> replaceWith;  // this reply (without CR LF) instead of the real one
    std::vector<std::string> strayBefore;    // lines (without CR LF) written just before it
    bool twice = false;                      // the reply is written twice, in one write
    bool holdForNext = false;                // write this reply together with the next one
};

// Faults injected for tests, chosen by line number (1-based, every complete line the unit
// receives counts) or by mnemonic. A line chosen by a fault is not carried out.
class FaultPlan {
  public:
    void silentAt(int line) { rules_.push_back({line, {}, FaultAction::Kind::Silent, {}}); }
    void silentFor(std::string mnemonic) {
        rules_.push_back({0, std::move(mnemonic), FaultAction::Kind::Silent, {}});
    }
    void hangupAt(int line) { rules_.push_back({line, {}, FaultAction::Kind::Hangup, {}}); }
    void replyAt(int line, std::string reply) {
        rules_.push_back({line, {}, FaultAction::Kind::Answer, std::move(reply)});
    }
    void replyFor(std::string mnemonic, std::string reply) {
        rules_.push_back({0, std::move(mnemonic), FaultAction::Kind::Answer, std::move(reply)});
    }
    // The line is carried out and answered twice, both answers in one write.
    void extraAt(int line) { extraLines_.push_back(line); }
    // `text` goes out as a line of its own just before the answer to `line`.
    void strayBefore(int line, std::string text) { strays_.push_back({line, std::move(text)}); }
    // Replies go out in pairs: the reply to line 1 with that to line 2, 3 with 4, ...
    void coalesceAll() { coalesceAll_ = true; }
    // The reply to `line` goes out with the reply to line + 1.
    void coalesceAt(int line) { coalesceLines_.push_back(line); }

    // Hang-up wins over silence, silence over a replaced reply.
    FaultAction decide(int line, std::string_view mnemonic) const;

  private:
    struct Rule {
        int line;  // 0: chosen by mnemonic
        std::string mnemonic;
        FaultAction::Kind kind;
        std::string reply;
        bool matches(int n, std::string_view m) const {
            return line != 0 ? line == n : (!mnemonic.empty() && mnemonic == m);
        }
    };
    std::vector<Rule> rules_;
    std::vector<int> extraLines_;
    std::vector<std::pair<int, std::string>> strays_;
    bool coalesceAll_ = false;
    std::vector<int> coalesceLines_;
};

// "N=VALUE" or "MNEMONIC=VALUE" as the fault options take them; VALUE must be one of
// `allowed`. Nothing when the text is not of that form.
struct FaultOption {
    int line = 0;  // 0 when a mnemonic was given
    std::string mnemonic;
    std::string value;
};
std::optional<FaultOption> parseFaultOption(std::string_view text, bool byLine,
                                            const std::vector<std::string_view>& allowed);

// A positive decimal line number.
std::optional<int> parseLineNumber(std::string_view text);

// "N=TEXT" with TEXT any printable ASCII (empty too: a line of nothing but its line end).
std::optional<FaultOption> parseLineText(std::string_view text);

inline const std::vector<std::string_view> kErrorReplies = {"E0", "E1", "E2", "E3"};
inline const std::vector<std::string_view> kStateReplies = {"GN", "MENU", "ALARM"};

}  // namespace xrvsim
