#include "switcher/fault_plan.h"

#include <algorithm>

namespace xrvsim {

namespace {

// Longer than any reply the switcher gives, short of the programs' reply buffers.
constexpr std::size_t kMaxFaultText = 400;

}  // namespace

FaultAction FaultPlan::decide(int line, std::string_view mnemonic) const {
    FaultAction action;
    auto has = [&](FaultAction::Kind kind) {
        return std::any_of(rules_.begin(), rules_.end(), [&](const Rule& r) {
            return r.kind == kind && r.matches(line, mnemonic) &&
                   (kind != FaultAction::Kind::Answer || !r.reply.empty());
        });
    };
    if (has(FaultAction::Kind::Hangup)) {
        action.kind = FaultAction::Kind::Hangup;
        return action;
    }
    if (has(FaultAction::Kind::Silent)) {
        action.kind = FaultAction::Kind::Silent;
        return action;
    }
    for (const Rule& r : rules_)
        if (r.kind == FaultAction::Kind::Answer && r.matches(line, mnemonic)) {
            action.replaceWith = r.reply;
            break;
        }
    for (const auto& [at, text] : strays_)
        if (at == line) action.strayBefore.push_back(text);
    action.twice = std::find(extraLines_.begin(), extraLines_.end(), line) != extraLines_.end();
    action.holdForNext =
        (coalesceAll_ && line % 2 == 1) ||
        std::find(coalesceLines_.begin(), coalesceLines_.end(), line) != coalesceLines_.end();
    return action;
}

std::optional<int> parseLineNumber(std::string_view text) {
    // Nine digits at most keep the sum within a 32-bit int: 999999999 fits, ten digits could
    // overflow.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value == 0) return std::nullopt;
    return value;
}

std::optional<FaultOption> parseLineText(std::string_view text) {
    const auto eq = text.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const auto line = parseLineNumber(text.substr(0, eq));
    const std::string_view value = text.substr(eq + 1);
    if (!line || value.size() > kMaxFaultText) return std::nullopt;
    for (char c : value)
        if (c < 0x20 || c > 0x7E) return std::nullopt;
    return FaultOption{*line, {}, std::string(value)};
}

std::optional<FaultOption> parseFaultOption(std::string_view text, bool byLine,
                                            const std::vector<std::string_view>& allowed) {
    const auto eq = text.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view key = text.substr(0, eq);
    const std::string_view value = text.substr(eq + 1);
    if (std::find(allowed.begin(), allowed.end(), value) == allowed.end()) return std::nullopt;
    FaultOption option;
    option.value = std::string(value);
    if (byLine) {
        const auto line = parseLineNumber(key);
        if (!line) return std::nullopt;
        option.line = *line;
    } else {
        if (key.empty() || key.size() > 5) return std::nullopt;
        for (char c : key)
            if (c < 'A' || c > 'Z') return std::nullopt;
        option.mnemonic = std::string(key);
    }
    return option;
}

}  // namespace xrvsim
