/*
 * Copies text into XML character data one UTF-8 sequence at a time. It escapes the five markup
 * characters, replaces each byte that starts no valid sequence with U+FFFD, and drops the controls
 * that XML forbids.
 */
#include "export/gpx/xml_text.h"

namespace tripdesk::gpx {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Length of the well-formed UTF-8 sequence at the start of `s`, or 0.
size_t utf8_sequence_length(std::string_view s) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const auto continuation = [&](size_t i) { return i < s.size() && (byte(i) & 0xC0) == 0x80; };
    // The caller passes only non-empty text, so the first byte is in range; later bytes are
    // range-checked inside continuation.
    const unsigned char b = byte(0);
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF) return continuation(1) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        if (!continuation(1) || !continuation(2)) return 0;
        if (b == 0xE0 && byte(1) < 0xA0) return 0;   // overlong
        if (b == 0xED && byte(1) >= 0xA0) return 0;  // surrogate
        if (b == 0xEF && byte(1) == 0xBF && byte(2) >= 0xBE) return 0;  // U+FFFE, U+FFFF: not XML characters
        return 3;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3)) return 0;
        if (b == 0xF0 && byte(1) < 0x90) return 0;  // overlong
        if (b == 0xF4 && byte(1) >= 0x90) return 0;  // beyond U+10FFFF
        return 4;
    }
    // Bytes 0x80 to 0xC1 and 0xF5 to 0xFF never start a sequence: they are stray continuations,
    // overlong lead bytes, or lead bytes beyond U+10FFFF.
    return 0;
}

}  // namespace

void append_xml_text(std::string& out, std::string_view text) {
    while (!text.empty()) {
        const size_t length = utf8_sequence_length(text);
        if (length == 0) {
            out += kReplacement;
            // Only the bad byte is skipped, so decoding resumes at the next byte: bytes E9 41 give
            // U+FFFD and then A.
            text.remove_prefix(1);
            continue;
        }
        if (length == 1) {
            const char c = text[0];
            switch (c) {
                case '&': out += "&amp;"; break;
                case '<': out += "&lt;"; break;
                case '>': out += "&gt;"; break;
                case '"': out += "&quot;"; break;
                case '\'': out += "&apos;"; break;
                default:
                    // Other C0 controls are dropped; 0x7F passes because it is not below 0x20.
                    if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r') out += c;
            }
        } else {
            out.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
}

}  // namespace tripdesk::gpx
