/*
 * Reads, edits and writes profile files line by line. parse splits the text into lines_ and
 * records the BOM and line end. find_section and find_key locate entries with section_name and
 * key_line, set and remove edit lines_ in place, and serialize joins the lines again. The
 * parse_profile_* helpers return nullopt for any text they cannot read in full.
 */
#include "settings/ini_file.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <sys/stat.h>

#include "common/atomic_file.h"
#include "common/c_format.h"
#include "common/file_system.h"
#include "common/io_error.h"

namespace tripdesk::app {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Only space, tab and CR count as blanks; other whitespace stays part of a name or value.
std::string_view trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Letters outside ASCII compare exactly, so "É" and "é" are different names.
char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    }
    return true;
}

// The name of a "[name]" line, or nullopt for any other line.
std::optional<std::string_view> section_name(std::string_view line) {
    line = trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    line.remove_prefix(1);
    // A header without "]" takes the rest of the line as its name: "[Mail" names "Mail".
    const auto close = line.find(']');
    if (close != std::string_view::npos) line = line.substr(0, close);
    return trim(line);
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> key_line(std::string_view line) {
    line = trim(line);
    // A line starting with "[" is never a key, so "[a]=b" counts as a header.
    if (line.empty() || line.front() == ';' || line.front() == '#' || line.front() == '[') return std::nullopt;
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view key = trim(line.substr(0, eq));
    if (key.empty()) return std::nullopt;
    std::string_view value = trim(line.substr(eq + 1));
    // One matching pair of quotes is removed: 'x' loses its quotes, but 'x" keeps both.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return KeyLine{key, value};
}

std::string value_for_line(std::string_view value) {
    std::string clean;
    clean.reserve(value.size());
    for (char c : value) {
        if (c != '\r' && c != '\n' && c != '\0') clean.push_back(c);
    }
    // Quotes are added when trimming would change the value or key_line would strip quotes from
    // it. The text ' a' is written inside double quotes, and the text 'x' becomes "'x'", which
    // key_line strips back to 'x'.
    const bool needs_quotes =
        !clean.empty() && (trim(clean).size() != clean.size() ||
                           (clean.size() >= 2 && (clean.front() == '"' || clean.front() == '\'') &&
                            clean.back() == clean.front()));
    return needs_quotes ? "\"" + clean + "\"" : clean;
}

}  // namespace

IniFile IniFile::parse(std::string_view text) {
    IniFile ini;
    if (text.substr(0, kBom.size()) == kBom) {
        ini.bom_ = true;
        text.remove_prefix(kBom.size());
    }
    const auto first_lf = text.find('\n');
    // The line end for the whole file is taken from its first line only; a file with mixed line
    // ends is rewritten with that one.
    if (first_lf != std::string_view::npos && first_lf > 0 && text[first_lf - 1] == '\r') ini.line_end_ = "\r\n";
    while (!text.empty()) {
        const auto lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ini.lines_.emplace_back(line);
        // Text that ends in a line break adds no empty last line, so "a\nb\n" gives two lines and
        // serializes back unchanged.
        if (lf == std::string_view::npos) break;
        text.remove_prefix(lf + 1);
    }
    return ini;
}

IniFile IniFile::load(const std::string& path) {
    struct stat st {};
    // Only a file that does not exist gives an empty IniFile; any other stat failure goes on to
    // the read.
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) return IniFile{};
    return parse(read_whole_file(path));
}

std::optional<IniFile::Range> IniFile::find_section(std::string_view section) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
        const auto name = section_name(lines_[i]);
        if (!name || !same_name(*name, section)) continue;
        // The section runs up to the next header line of any name, or to the end of the file.
        size_t end = i + 1;
        while (end < lines_.size() && !section_name(lines_[end])) ++end;
        return Range{i, end};
    }
    return std::nullopt;
}

std::optional<size_t> IniFile::find_key(const Range& range, std::string_view key) const {
    for (size_t i = range.header + 1; i < range.end; ++i) {
        const auto kl = key_line(lines_[i]);
        if (kl && same_name(kl->key, key)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniFile::get(std::string_view section, std::string_view key) const {
    const auto range = find_section(section);
    if (!range) return std::nullopt;
    const auto at = find_key(*range, key);
    if (!at) return std::nullopt;
    // key_line cannot fail here: find_key returned this index because the line parsed as a key.
    return std::string(key_line(lines_[*at])->value);
}

void IniFile::set(std::string_view section, std::string_view key, std::string_view value) {
    const std::string text = value_for_line(value);
    const auto range = find_section(section);
    if (!range) {
        // A new section is set off from non-blank text by one empty line.
        if (!lines_.empty() && !trim(lines_.back()).empty()) lines_.emplace_back();
        lines_.push_back("[" + std::string(section) + "]");
        lines_.push_back(std::string(key) + "=" + text);
        return;
    }
    if (const auto at = find_key(*range, key)) {
        // Only the value changes; the key's own spelling stays as it was.
        lines_[*at] = std::string(key_line(lines_[*at])->key) + "=" + text;
        return;
    }
    // After the last non-blank line, so a blank line before the next section stays there.
    size_t insert_at = range->end;
    while (insert_at > range->header + 1 && trim(lines_[insert_at - 1]).empty()) --insert_at;
    lines_.insert(lines_.begin() + static_cast<long>(insert_at), std::string(key) + "=" + text);
}

void IniFile::remove(std::string_view section, std::string_view key) {
    auto range = find_section(section);
    if (!range) return;
    // The search restarts after each erase, and end is lowered so the range still stops at the
    // next section.
    while (const auto at = find_key(*range, key)) {
        lines_.erase(lines_.begin() + static_cast<long>(*at));
        --range->end;
    }
}

bool IniFile::has_section(std::string_view section) const { return find_section(section).has_value(); }

std::vector<std::string> IniFile::key_names(std::string_view section) const {
    std::vector<std::string> names;
    const auto range = find_section(section);
    if (!range) return names;
    for (size_t i = range->header + 1; i < range->end; ++i) {
        if (const auto kl = key_line(lines_[i])) names.emplace_back(kl->key);
    }
    return names;
}

std::vector<std::pair<std::string, std::string>> IniFile::entries(std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> out;
    for (auto& name : key_names(section)) {
        // get looks keys up by name, so each duplicate gets the value of the first occurrence.
        std::string value = get(section, name).value_or("");
        out.emplace_back(std::move(name), std::move(value));
    }
    return out;
}

std::string IniFile::serialize() const {
    std::string out;
    if (bom_) out += kBom;
    for (const auto& line : lines_) {
        out += line;
        out += line_end_;
    }
    return out;
}

void IniFile::save(const std::string& path) const { write_file_atomically(path, serialize(), 0600); }

std::optional<int> parse_profile_int(std::string_view text) {
    text = trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return std::nullopt;
    // Parsed as long long so that the sign and the 32-bit range can be checked after from_chars.
    long long magnitude = 0;
    // from_chars accepts neither a "0x" prefix nor "+", which is why both were removed above.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    // The check magnitude < 0 rejects a second sign: "--5" leaves "-5" for from_chars, which
    // parses it as negative.
    if (ec != std::errc{} || end != text.data() + text.size() || magnitude < 0) return std::nullopt;
    const long long value = negative ? -magnitude : magnitude;
    // INT_MIN fits because the sign is applied in long long first, so "-2147483648" passes.
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<bool> parse_profile_bool(std::string_view text) {
    const auto number = parse_profile_int(text);
    if (!number) return std::nullopt;
    return *number != 0;
}

std::optional<double> parse_profile_float(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts "inf" and "nan"; the isfinite check turns them away.
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string format_profile_float(double value) {
    // Tries 1 to 16 significant digits in turn. For 0.25, one digit gives a text that reads back
    // as a different value, and two digits give "0.25".
    for (int precision = 1; precision < 17; ++precision) {
        std::string text = c_format("%.*g", precision, value);
        if (parse_profile_float(text) == value) return text;
    }
    return c_format("%.17g", value);
}

}  // namespace tripdesk::app
