/*
 * Percent-encodes text byte by byte, using uppercase hexadecimal digits.
 */
#include "common/percent_encoding.h"

namespace tripdesk {

std::string percent_encoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // The byte is taken as unsigned so that each half indexes kHex with 0..15, including bytes
        // above 0x7F; a space gives "%20".
        const auto u = static_cast<unsigned char>(c);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

}  // namespace tripdesk
