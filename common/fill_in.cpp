/*
 * Replaces %1 to %9 in a single pass; inserted values are not rescanned, so a "%2" inside a value
 * stays literal.
 */
#include "common/fill_in.h"

namespace tripdesk {

std::string fill_in(std::string_view text, const std::vector<std::string>& values) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only one digit is read: "%10" is %1 followed by "0". fill_in("%2 of %1", {"a","b"})
        // gives "b of a".
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const auto n = static_cast<size_t>(text[i + 1] - '1');
            if (n < values.size()) {
                out += values[n];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace tripdesk
