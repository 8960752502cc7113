#pragma once
// The one error type for input/output failures: it carries the system's
// message, or a text of the program, and travels up to the handler that
// started the operation. what() is the Slovak text; windows show text() in
// their language.
#include <stdexcept>
#include <string>

#include "common/text.h"

namespace tripdesk {

class IoError : public std::runtime_error {
public:
    // The system's message (or other data), the same in every language.
    explicit IoError(const std::string& message) : IoError(Text::plain(message)) {}
    explicit IoError(const char* message) : IoError(Text::plain(message)) {}
    explicit IoError(Text text) : std::runtime_error(text.slovak()), text_(std::move(text)) {}

    const Text& text() const { return text_; }

private:
    Text text_;
};

// The text of any error: an IoError's or a refusal's own, else what() as
// plain data.
Text error_text(const std::exception& error);

// Throws IoError with "what: strerror(errno)" for the current errno.
[[noreturn]] void throw_errno(const std::string& what);

}  // namespace tripdesk
