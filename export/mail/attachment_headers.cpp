#include "export/mail/attachment_headers.h"

#include "common/ascii_case.h"
#include "common/c_format.h"
#include "track/cp1250.h"

namespace tripdesk::mail {

namespace {

std::string extension_of(std::string_view file_name) {
    // The extension runs from the last dot, dot included: "trip.kml" gives ".KML". A name without
    // a dot gives an empty text that matches no row and so falls back to octet-stream.
    const size_t dot = file_name.rfind('.');
    if (dot == std::string_view::npos) return {};
    return upper_ascii(file_name.substr(dot));
}

struct TypeByExtension {
    const char* extension;
    const char* type;
    bool text;  // carries a charset
};

constexpr TypeByExtension kTypes[] = {
    {".TXT", "text/plain", true},
    {".CSV", "text/csv", true},
    {".HTML", "text/html", false},
    {".HTM", "text/html", false},
    {".KML", "application/vnd.google-earth.kml+xml", false},
    {".GPX", "application/gpx+xml", false},
    {".PDF", "application/pdf", false},
};

const TypeByExtension* type_of(std::string_view file_name) {
    const std::string extension = extension_of(file_name);
    for (const auto& t : kTypes)
        if (extension == t.extension) return &t;
    return nullptr;
}

// Characters RFC 2231 lets stand unencoded in a parameter value.
bool is_attribute_char(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$&+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

// Whole UTF-8 characters outside ASCII become one "_" each.
std::string ascii_stand_in(std::string_view name) {
    std::string out;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if ((u & 0xC0) == 0x80) continue;  // continuation of a character already replaced
        // Each lead byte of a multi-byte character is above 0x7e and becomes "_", so "Š" (two
        // bytes) turns into one "_".
        out += (u < 0x20 || u > 0x7e || c == '"' || c == '\\') ? '_' : c;
    }
    return out;
}

}  // namespace

bool media_type_reads_content(std::string_view file_name) {
    const TypeByExtension* t = type_of(file_name);
    return t && t->text;
}

std::string attachment_media_type(std::string_view file_name, std::string_view bytes) {
    const TypeByExtension* t = type_of(file_name);
    if (!t) return "application/octet-stream";
    if (!t->text) return t->type;
    return std::string(t->type) + "; charset=" + (track::is_utf8(bytes) ? "UTF-8" : "windows-1250");
}

std::string attachment_disposition(std::string_view file_name) {
    const std::string stand_in = ascii_stand_in(file_name);
    const std::string plain = "filename=\"" + stand_in + "\"";
    // Plain names, spaces included, need only the quoted parameter.
    if (stand_in == file_name) return "attachment; " + plain;
    // The exact name first: readers that know both take the first they find.
    std::string header = "attachment; filename*=UTF-8''";
    for (const char c : file_name) {
        const auto u = static_cast<unsigned char>(c);
        // Every byte outside the allowed set is written as %XX in capitals, so "Š" becomes
        // "%C5%A0" and a space "%20".
        header += is_attribute_char(u) ? std::string(1, c) : c_format("%%%02X", u);
    }
    return header + "; " + plain;
}

}  // namespace tripdesk::mail
