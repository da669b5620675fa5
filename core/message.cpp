/*
 * Turns a Message, which may nest others, into one string: render works from the innermost parts
 * outward, passing texts through the caller's translator and filling templates with fillTemplate.
 * A joined message keeps its separator as the first of parts_, a layout that joined, empty and
 * render must agree on.
 */
#include "core/message.h"

namespace xrv {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string fillTemplate(std::string_view source, const std::vector<std::string>& arguments) {
    const std::size_t count = arguments.size();
    std::string out;
    out.reserve(source.size());
    for (std::size_t k = 0; k < source.size(); ++k) {
        if (source[k] != '%' || k + 1 >= source.size() || !isDigit(source[k + 1])) {
            out.push_back(source[k]);
            continue;
        }
        std::size_t number = static_cast<std::size_t>(source[k + 1] - '0');
        std::size_t digits = 1;
        if (k + 2 < source.size() && isDigit(source[k + 2])) {
            const std::size_t two = number * 10 + static_cast<std::size_t>(source[k + 2] - '0');
            // A leading zero is accepted: %01 gives 1 and uses up both digits.
            if (two >= 1 && two <= count) {
                number = two;
                digits = 2;
            }
        }
        if (number < 1 || number > count) {
            // Only the % is copied; the digit follows on the next pass, so %7 with two arguments
            // stays %7.
            out.push_back(source[k]);
            continue;
        }
        out += arguments[number - 1];
        // The loop's own ++k accounts for the %.
        k += digits;
    }
    return out;
}

Message Message::joined(std::vector<Message> parts, Message separator) {
    Message message;
    message.kind_ = Kind::Joined;
    message.parts_.reserve(parts.size() + 1);
    // Stored even when there are no parts, since render calls front() on it regardless.
    message.parts_.push_back(std::move(separator));
    for (Message& part : parts) message.parts_.push_back(std::move(part));
    return message;
}

bool Message::empty() const {
    // A template is judged by its source alone, not its arguments.
    if (kind_ != Kind::Joined) return text_.empty();
    for (std::size_t k = 1; k < parts_.size(); ++k) {
        if (!parts_[k].empty()) return false;
    }
    return true;
}

std::string Message::japanese() const {
    return render([](const char*, const std::string& text) { return text; });
}

std::string Message::render(const Translate& translate) const {
    switch (kind_) {
        case Kind::Verbatim:
            return text_.empty() ? text_ : translate(nullptr, text_);
        case Kind::Template: {
            std::vector<std::string> arguments;
            arguments.reserve(parts_.size());
            for (const Message& argument : parts_) arguments.push_back(argument.render(translate));
            // Translated before filling, so a translation may place %2 ahead of %1.
            return fillTemplate(translate(context_, text_), arguments);
        }
        case Kind::Joined:
            break;
    }
    const std::string separator = parts_.front().render(translate);
    std::string out;
    for (std::size_t k = 1; k < parts_.size(); ++k) {
        if (k > 1) out += separator;
        out += parts_[k].render(translate);
    }
    return out;
}

}  // namespace xrv
