/*
 * Turns tile-credit markup into one plain line. plain_attribution walks the bytes once: it skips
 * tags, decodes entities through entity() and append_utf8, and folds every byte up to 0x20 into a
 * single space. credit_line passes that result through printable_utf8 and cuts it to
 * kMaxCreditCharacters code points. Multi-byte UTF-8 in the input is copied byte by byte, since
 * all of its bytes lie above 0x20.
 */
#include "map/attribution.h"

#include <charconv>
#include <cstdint>

#include "common/printable_utf8.h"

namespace tripdesk::map {

namespace {

// Encodes one code point as one to four UTF-8 bytes; for example, 0xA9 becomes C2 A9. Callers pass
// only values entity() accepted, so surrogates never arrive.
void append_utf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The character an entity's name stands for; 0 for a name not known here.
uint32_t entity(std::string_view name) {
    if (name == "copy") return 0xA9;
    if (name == "amp") return '&';
    if (name == "lt") return '<';
    if (name == "gt") return '>';
    if (name == "quot") return '"';
    if (name == "apos") return '\'';
    if (name == "nbsp") return ' ';
    // Numeric form, as "#169" or "#xA9": the rest must be digits only. Values below 0x20,
    // surrogates and values past 0x10FFFF give 0, which leaves the text as written.
    if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        uint32_t c = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), c, hex ? 16 : 10);
        if (error == std::errc() && end == digits.data() + digits.size() && c >= 0x20 && c <= 0x10FFFF &&
            (c < 0xD800 || c > 0xDFFF))
            return c;
    }
    return 0;
}

}  // namespace

std::string plain_attribution(std::string_view html) {
    std::string out;
    for (size_t i = 0; i < html.size(); ++i) {
        const char c = html[i];
        if (c == '<') {
            const size_t close = html.find('>', i);
            // An unclosed tag ends the text, so everything from that '<' on is dropped.
            if (close == std::string_view::npos) break;
            i = close;
            continue;
        }
        if (c == '&') {
            const size_t semi = html.find(';', i);
            // The ';' must lie within ten bytes of the '&'. Otherwise, or when the name is
            // unknown, the '&' is kept as an ordinary character.
            if (semi != std::string_view::npos && semi - i <= 10) {
                if (const uint32_t decoded = entity(html.substr(i + 1, semi - i - 1))) {
                    append_utf8(out, decoded);
                    i = semi;
                    continue;
                }
            }
        }
        // Spaces, tabs, newlines and other control bytes all collapse into one space, and none
        // goes at the start. For example, "Map &copy; <b>X</b>" gives "Map © X".
        const bool blank = static_cast<unsigned char>(c) <= 0x20;
        if (blank) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string credit_line(std::string_view html) {
    const std::string text = printable_utf8(plain_attribution(html));
    size_t characters = 0;
    size_t last_start = 0;  // where the last character that fits starts
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // inside a character
        ++characters;
        // The start of the 200th character is remembered. On meeting a 201st, 199 characters are
        // kept and the "…" makes 200; a text of exactly 200 characters comes back whole.
        if (characters == kMaxCreditCharacters) last_start = i;
        if (characters > kMaxCreditCharacters) return text.substr(0, last_start) + "…";
    }
    return text;
}

}  // namespace tripdesk::map
