#pragma once
// A text the logic builds for the user. Its constant (TextId) stands beside
// the logic that reports it: an id and the Slovak template, with "%s" where
// a part varies. A Text is a constant with its parts filled in; a part is
// itself a constant's text or plain data (a file name, a number, the
// system's message). Files, mails and the command line show the Slovak;
// the windows look the constant up in their tables (app/languages.h).
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tripdesk {

struct TextId {
    const char* id;      // the row's id in the windows' tables
    const char* slovak;  // the template, "%s" for each part in order
};

class Text {
public:
    // The constant with its parts, in the order of its "%s"; a part is a
    // Text, a TextId or plain data.
    template <typename... Parts>
    Text(const TextId& id, Parts&&... parts) : id_(&id) {  // NOLINT: a constant reads as its text
        parts_.reserve(sizeof...(parts));
        (parts_.push_back(part(std::forward<Parts>(parts))), ...);
    }

    // Plain data shown as it is in every language.
    static Text plain(std::string value);

    // The constant, or nullptr for plain data.
    const TextId* id() const { return id_; }
    const std::vector<Text>& parts() const { return parts_; }
    // The data of a plain text.
    const std::string& value() const { return value_; }

    // The text as files, mails and the command line show it.
    std::string slovak() const;

private:
    Text() = default;
    static Text part(const Text& text) { return text; }
    static Text part(Text&& text) { return std::move(text); }
    static Text part(const TextId& id) { return Text(id); }
    static Text part(std::string value) { return plain(std::move(value)); }
    static Text part(const char* value) { return plain(value); }

    const TextId* id_ = nullptr;
    std::string value_;
    std::vector<Text> parts_;
};

// `text` with each "%s" replaced by the next of `parts` (an empty text once
// they run out). A part is data: a "%s" inside it stays as it is.
std::string with_parts(std::string_view text, std::span<const std::string> parts);

}  // namespace tripdesk
