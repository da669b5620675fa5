/*
 * Carries a received line to the unit it is meant for and turns the result into an Outcome. Bus
 * finds the unit and, on an addressed line, removes the address before the call and puts it back
 * in front of a reply. Unit counts the line, asks its FaultPlan what to do, and calls the device
 * only when no fault takes the line.
 */
#include "switcher/unit.h"

#include "switcher/wire.h"

namespace xrvsim {

// The reply is dropped for Silent and Hangup; the hold flag is passed on only with a reply.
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
    out.bytes = std::move(reply);
    out.holdForNext = action.holdForNext;
    return out;
}

Outcome Unit::handleLine(std::string_view line) {
    // Counted before decide, so the first line is number 1. Lines addressed to other units do not
    // reach this counter.
    ++lines_;
    const FaultAction action = faults_.decide(lines_, mnemonicOf(line));
    if (action.kind != FaultAction::Kind::Answer) return answer(action, {});
    if (!action.replaceWith.empty())
        return answer(action, action.replaceWith + std::string(kLineEnd));
    return answer(action, device_->handleLine(line));
}

Outcome Unit::handleOverlong() {
    ++lines_;
    // An over-long run takes a line number too, but with an empty mnemonic only faults chosen by
    // line number can match it.
    const FaultAction action = faults_.decide(lines_, {});
    const std::string reply = action.replaceWith.empty() ? "E3" : action.replaceWith;
    return answer(action, reply + std::string(kLineEnd));
}

Unit& Bus::add(std::unique_ptr<Unit> unit) {
    // The vector holds pointers, so the returned reference stays valid when more units are added.
    units_.push_back(std::move(unit));
    return *units_.back();
}

Unit* Bus::addressedUnit(std::string_view line) {
    const auto address = readTwoDigits(line, 0, 0, 99);
    if (!address) return nullptr;
    // With duplicate addresses the unit added first answers. A unit without an address never
    // equals the number read.
    for (auto& unit : units_)
        if (unit->address() == *address) return unit.get();
    return nullptr;
}

std::optional<Outcome> Bus::handleLine(std::string_view line) {
    if (units_.empty()) return std::nullopt;
    if (!addressed_) return units_.front()->handleLine(line);
    Unit* unit = addressedUnit(line);
    // No value means that no unit took the line, which is different from a unit that answers with
    // Silent.
    if (!unit) return std::nullopt;
    Outcome out = unit->handleLine(line.substr(2));
    if (out.kind == Outcome::Kind::Reply) out.bytes = std::string(line.substr(0, 2)) + out.bytes;
    return out;
}

std::optional<Outcome> Bus::handleOverlong(std::string_view head) {
    if (units_.empty()) return std::nullopt;
    if (!addressed_) return units_.front()->handleOverlong();
    Unit* unit = addressedUnit(head);
    if (!unit) return std::nullopt;
    Outcome out = unit->handleOverlong();
    if (out.kind == Outcome::Kind::Reply) out.bytes = std::string(head.substr(0, 2)) + out.bytes;
    return out;
}

}  // namespace xrvsim
