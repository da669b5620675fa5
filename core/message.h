#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace xrv {

// A catalogue text with places %1..%n for what is known only at run time, marked for the
// translation tools under the context that shows it (read as QT_TRANSLATE_NOOP).
struct MessageTemplate {
    constexpr MessageTemplate(const char* markedContext, const char* markedSource)
        : context(markedContext), source(markedSource) {}
    const char* context;
    const char* source;
};
#define XRV_MESSAGE(context, text) (::xrv::MessageTemplate{context, text})

// A text for the operator as code without Qt hands it over: text as it stands (a peer's reply,
// a path, a number, a catalogue constant), a template with its arguments, or lines of either.
// The windows render it in the chosen language; `japanese()` is the text as the sources hold it.
class Message {
  public:
    // How a renderer finds a text in its language: `context` names a template's context, and
    // is null for text as it stands.
    using Translate = std::function<std::string(const char* context, const std::string& text)>;

    Message() = default;
    Message(std::string text) : text_(std::move(text)) {}
    Message(std::string_view text) : text_(text) {}
    Message(const char* text) : text_(text) {}
    Message(MessageTemplate marked, std::vector<Message> arguments = {})
        : kind_(Kind::Template), context_(marked.context), text_(marked.source),
          parts_(std::move(arguments)) {}

    // The parts one after another, `separator` between two.
    static Message joined(std::vector<Message> parts, Message separator = "\n");

    bool empty() const;
    std::string japanese() const;
    std::string render(const Translate& translate) const;
    // True for a template marked with this source text (whatever its arguments).
    bool isTemplate(std::string_view source) const { return kind_ == Kind::Template && text_ == source; }

  private:
    enum class Kind { Verbatim, Template, Joined };

    Kind kind_ = Kind::Verbatim;
    const char* context_ = nullptr;
    std::string text_;  // the text or the template's source
    std::vector<Message> parts_;  // the template's arguments, or the separator and the parts
};

// `source` with each %1..%n replaced by the n-th of `arguments` once, in one pass, so that an
// argument holding "%1" stands as it is. Two digits are read where there are that many
// arguments (%10 is the tenth, not the first followed by 0); a % not followed by the number
// of an argument stays.
std::string fillTemplate(std::string_view source, const std::vector<std::string>& arguments);

}  // namespace xrv
