/*
 * Decides what goes back on the line for each received one. Bus picks the unit, by address prefix
 * or simply the first, and strips the address. Unit counts the line, asks its fault plan for an
 * action and, unless that action suppresses or replaces the reply, lets the device answer.
 * Unit::answer builds the Outcome, and Bus puts the address back in front of a reply's lines.
 */
#include "switcher/unit.h"

#include "switcher/wire.h"

namespace xrvsim {

namespace {

// Every line the unit writes carries its address in front.
std::string withAddress(std::string_view address, std::string_view lines) {
    std::string out;
    while (!lines.empty()) {
        const std::size_t end = lines.find('\n');
        const std::size_t length = end == std::string_view::npos ? lines.size() : end + 1;
        out.append(address);
        out.append(lines.substr(0, length));
        lines.remove_prefix(length);
    }
    return out;
}

}  // namespace

Outcome Unit::answer(const FaultAction& action, std::string reply) {
    Outcome out;
    switch (action.kind) {
        case FaultAction::Kind::Silent:
            out.kind = Outcome::Kind::Silent;
            return out;
        case FaultAction::Kind::Hangup:
            out.kind = Outcome::Kind::Hangup;
            return out;
        case FaultAction::Kind::Answer:
            break;
    }
    // Strays go out once, ahead of the reply; `twice` repeats only the reply.
    for (const std::string& stray : action.strayBefore) out.bytes += stray + std::string(kLineEnd);
    out.bytes += reply;
    if (action.twice) out.bytes += reply;
    out.holdForNext = action.holdForNext;
    return out;
}

Outcome Unit::handleLine(std::string_view line) {
    ++lines_;
    const FaultAction action = faults_.decide(lines_, mnemonicOf(line));
    // This return and the next leave before the device is called, so a silenced or replaced line
    // counts in lines_ but changes nothing in the device.
    if (action.kind != FaultAction::Kind::Answer) return answer(action, {});
    if (action.replaceWith) return answer(action, *action.replaceWith + std::string(kLineEnd));
    return answer(action, device_->handleLine(line));
}

Outcome Unit::handleOverlong() {
    ++lines_;
    const FaultAction action = faults_.decide(lines_, {});
    const std::string reply = action.replaceWith.value_or("E3");
    return answer(action, reply + std::string(kLineEnd));
}

Unit& Bus::add(std::unique_ptr<Unit> unit) {
    units_.push_back(std::move(unit));
    return *units_.back();
}

Unit* Bus::addressedUnit(std::string_view line) {
    const auto address = readTwoDigits(line, 0, 0, 99);
    if (!address) return nullptr;
    for (auto& unit : units_)
        if (unit->address() == *address) return unit.get();
    return nullptr;
}

std::optional<Outcome> Bus::handleLine(std::string_view line) {
    if (units_.empty()) return std::nullopt;
    if (!addressed_) return units_.front()->handleLine(line);
    Unit* unit = addressedUnit(line);
    if (!unit) return std::nullopt;
    // addressedUnit has read two digits here, so there are two characters to cut off.
    Outcome out = unit->handleLine(line.substr(2));
    // A doubled reply gets two addresses: for unit 05, "E3\r\nE3\r\n" becomes "05E3\r\n05E3\r\n".
    if (out.kind == Outcome::Kind::Reply) out.bytes = withAddress(line.substr(0, 2), out.bytes);
    return out;
}

std::optional<Outcome> Bus::handleOverlong(std::string_view head) {
    if (units_.empty()) return std::nullopt;
    if (!addressed_) return units_.front()->handleOverlong();
    Unit* unit = addressedUnit(head);
    if (!unit) return std::nullopt;
    Outcome out = unit->handleOverlong();
    if (out.kind == Outcome::Kind::Reply) out.bytes = withAddress(head.substr(0, 2), out.bytes);
    return out;
}

}  // namespace xrvsim
