#include "common/printable_utf8.h"

namespace tripdesk {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length of the well-formed character at the start of `rest`, 0 when there is none.
size_t character_length(std::string_view rest) {
    const auto b0 = static_cast<unsigned char>(rest[0]);
    if (b0 < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        if (b0 == 0xE0) low = 0xA0;   // no overlong forms
        if (b0 == 0xED) high = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        if (b0 == 0xF0) low = 0x90;   // no overlong forms
        if (b0 == 0xF4) high = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (rest.size() < length) return 0;
    const auto b1 = static_cast<unsigned char>(rest[1]);
    if (b1 < low || b1 > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (!is_continuation(static_cast<unsigned char>(rest[i]))) return 0;
    return length;
}

bool is_control(std::string_view character) {
    const auto b0 = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) return b0 < 0x20 || b0 == 0x7F;
    // C1 controls U+0080..U+009F are C2 80..C2 9F.
    return character.size() == 2 && b0 == 0xC2 && static_cast<unsigned char>(character[1]) <= 0x9F;
}

}  // namespace

std::string printable_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t pos = 0; pos < bytes.size();) {
        const size_t length = character_length(bytes.substr(pos));
        if (length == 0) {
            out += kReplacement;
            ++pos;
            continue;
        }
        const std::string_view character = bytes.substr(pos, length);
        if (!is_control(character)) out += character;
        pos += length;
    }
    return out;
}

}  // namespace tripdesk
