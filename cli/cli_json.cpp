/*
 * Builds the JSON text of the commands' --json output: string literals with escapes, numbers in
 * shortest round-trip form and arrays of strings. Each returning helper wraps its appending twin,
 * so long outputs can be built in one buffer.
 */
#include "cli/cli_json.h"

#include <charconv>
#include <cstdio>

namespace tripdesk::cli {

std::string json_string(std::string_view text) {
    std::string out;
    append_json_string(out, text);
    return out;
}

void append_json_string(std::string& out, std::string_view text) {
    out += '"';
    // Runs of characters that need no escape are copied whole.
    size_t plain = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Bytes from 0x20 upward pass unescaped, so UTF-8 multibyte characters are copied whole;
        // only quote, backslash and control bytes end a plain run.
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text, plain, i - plain);
        plain = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
        }
    }
    // Copies the run after the last escaped byte, or the whole text when nothing needed escaping.
    out.append(text, plain, text.size() - plain);
    out += '"';
}

std::string json_number(double value) {
    std::string out;
    append_json_number(out, value);
    return out;
}

void append_json_number(std::string& out, double value) {
    char buf[32];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, result.ptr);
}

std::string json_string_array(const std::vector<std::string>& texts) {
    std::string out = "[";
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) out += ',';
        out += json_string(texts[i]);
    }
    return out + "]";
}

}  // namespace tripdesk::cli
