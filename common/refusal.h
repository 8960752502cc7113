#pragma once
// An operation the logic refuses before it writes anything (a merge that
// cannot be made, a purchase with no quantity): what() is the Slovak text;
// windows show text() in their language. Each kind of refusal derives from it
// so that its callers can catch the kind they expect.
#include <stdexcept>
#include <utility>

#include "common/text.h"

namespace tripdesk {

class Refused : public std::runtime_error {
public:
    explicit Refused(Text text) : std::runtime_error(text.slovak()), text_(std::move(text)) {}
    const Text& text() const { return text_; }

private:
    Text text_;
};

}  // namespace tripdesk
