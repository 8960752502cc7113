/*
 * Builds logger database records byte by byte in two layouts, and the NMEA dump text that a
 * correct dump of them gives, for tests to compare with the library's output. record_bytes and
 * earlier_record_bytes fill 16-byte records, and memory_image places them in an otherwise erased
 * image. expected_lines and expected_earlier_line join a tag column, a sentence body and a
 * checksum through the private helpers. nth_fix generates synthetic sequences, and checksums_valid
 * rechecks every checksum of a whole dump.
 */
#include "support/logger_records.h"

#include <cstdio>
#include <sstream>

namespace tripdesk::testing {

namespace {

// Stores v low byte first, so 0x01020304 at offset 0 gives bytes 04 03 02 01; the string must
// already hold at+4 bytes.
void put32(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
}

// Expects a '$' in the line; XORs every byte after it up to the end, then appends '*', two
// upper-case hex digits and CRLF.
std::string with_checksum(const std::string& line_without_star) {
    const size_t dollar = line_without_star.find('$');
    unsigned x = 0;
    for (size_t i = dollar + 1; i < line_without_star.size(); ++i) x ^= static_cast<unsigned char>(line_without_star[i]);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", x);
    return line_without_star + tail;
}

// 0xFF always prints as "---,". 0xFE in the current build gives "!!!," on the RMC line and "---,"
// on the GGA line, while the earlier build prints it as a number. Other tags are right-aligned in
// three characters and padded with '-', so 7 gives "  7," and then "--7,".
std::string tag_text(uint8_t tag, bool rmc, bool earlier) {
    if (tag == 0xFF) return "---,";
    if (tag == 0xFE && !earlier) return rmc ? "!!!," : "---,";
    char buf[8];
    std::snprintf(buf, sizeof buf, "%3u,", tag);
    std::string s = buf;
    for (char& c : s) {
        if (c == ' ') c = '-';
    }
    return s;
}

// Splits each scaled value at four decimals: latitude 48091234 gives "4809.1234", and longitude
// 17060500 gives "01706.0500" because longitude is padded to five digits before the point.
std::string position_text(const Fix& f) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04u.%04u,%c,%05u.%04u,%c,", f.latitude / 10000, f.latitude % 10000,
                  f.south ? 'S' : 'N', f.longitude / 10000, f.longitude % 10000, f.west ? 'W' : 'E');
    return buf;
}

// Speed prints as whole knots with ".00", course stays 0.00, and the date follows as day, month
// and year, each two digits.
std::string rmc_body(const Fix& f) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "$GPRMC,%02d%02d%02d.000,A,%s%u.00,0.00,%02d%02d%02d,,", f.hour, f.minute,
                  f.second, position_text(f).c_str(), f.speed, f.day, f.month, f.year);
    return buf;
}

}  // namespace

std::string record_bytes(const Fix& f) {
    std::string r(16, '\0');
    // The top bit carries west here and south below; the other 31 bits hold the value.
    put32(r, 0, f.longitude | (f.west ? 0x80000000u : 0));
    put32(r, 4, f.latitude | (f.south ? 0x80000000u : 0));
    // Packs the time into one word: second from bit 0, minute from bit 6, hour from 12, day from
    // 17, month from 22 and year from 26.
    const uint32_t when = static_cast<uint32_t>(f.second) | static_cast<uint32_t>(f.minute) << 6 |
                          static_cast<uint32_t>(f.hour) << 12 | static_cast<uint32_t>(f.day) << 17 |
                          static_cast<uint32_t>(f.month) << 22 | static_cast<uint32_t>(f.year) << 26;
    put32(r, 8, when);
    // Altitude is stored as 16 bits, low byte first, so a negative value keeps its
    // two's-complement bits.
    r[12] = static_cast<char>(f.altitude & 0xFF);
    r[13] = static_cast<char>((f.altitude >> 8) & 0xFF);
    r[14] = static_cast<char>(f.speed);
    r[15] = static_cast<char>(f.tag);
    return r;
}

std::string earlier_record_bytes(const Fix& f) {
    std::string r(16, '\0');
    put32(r, 0, f.longitude | (f.west ? 0x80000000u : 0));
    put32(r, 4, f.latitude | (f.south ? 0x80000000u : 0));
    // The earlier layout keeps year, month, day, hour, minute and second as one byte each in bytes
    // 8 to 13, with no altitude.
    const int fields[6] = {f.year, f.month, f.day, f.hour, f.minute, f.second};
    for (int i = 0; i < 6; ++i) r[8 + static_cast<size_t>(i)] = static_cast<char>(fields[i]);
    r[14] = static_cast<char>(f.speed);
    r[15] = static_cast<char>(f.tag);
    return r;
}

std::string erased_record() { return std::string(16, '\xFF'); }

std::string memory_image(size_t records, const std::vector<std::pair<size_t, Fix>>& placed, bool earlier) {
    // Starts fully erased with 0xFF bytes and overwrites 16 bytes for each placed record; the
    // indexes are expected to stay below records.
    std::string image(records * 16, '\xFF');
    for (const auto& [index, fix] : placed) {
        image.replace(index * 16, 16, earlier ? earlier_record_bytes(fix) : record_bytes(fix));
    }
    return image;
}

std::string expected_lines(const Fix& f) {
    char alt[16];
    // An altitude whose low 16 bits are all set prints as "00000,". Otherwise those bits are read
    // as signed, so 152 gives "152.0," and -20 gives "-20.0,".
    if ((f.altitude & 0xFFFF) == 0xFFFF) {
        std::snprintf(alt, sizeof alt, "00000,");
    } else {
        std::snprintf(alt, sizeof alt, "%d.0,", static_cast<int16_t>(f.altitude));
    }
    char gga[200];
    std::snprintf(gga, sizeof gga, "$GPGGA,%02d%02d%02d.000,%s1,08,00.0,%sM,00.0,M,,", f.hour, f.minute, f.second,
                  position_text(f).c_str(), alt);
    return with_checksum(tag_text(f.tag, false, false) + gga) + with_checksum(tag_text(f.tag, true, false) + rmc_body(f));
}

std::string expected_earlier_line(const Fix& f) { return with_checksum(tag_text(f.tag, true, true) + rmc_body(f)); }

std::string gga_header() {
    return "Tag,$GPGGA,UTC(hhmmss.sss),Latitude,N/S,Longitude,E/W,Fix quality,Fix quality,Horizontal dilution of "
           "position,Altitude,Height of geoid,,Checksum\r\n";
}

std::string rmc_header() {
    return "Tag,$GPRMC,UTC(hhmmss.sss),A,Latitude,N/S,Longitude,E/W,Speed(knots),Course(degrees),Date(ddmmyy),,"
           "Checksum\r\n";
}

Fix nth_fix(size_t i) {
    Fix f;
    // Counts seconds from 08:00:00: i = 3661 gives 32461 s, that is 09:01:01. The day advances
    // every 86400 records and wraps after 28.
    const size_t seconds = 8 * 3600 + i;
    f.hour = static_cast<int>(seconds / 3600 % 24);
    f.minute = static_cast<int>(seconds / 60 % 60);
    f.second = static_cast<int>(seconds % 60);
    f.day = 1 + static_cast<int>(i / 86400 % 28);
    f.latitude = 4809'1234 + static_cast<uint32_t>(i % 5000);
    f.longitude = 1706'0500 + static_cast<uint32_t>(i % 3000);
    f.speed = static_cast<uint8_t>(i % 200);
    f.altitude = static_cast<int>(i % 300) - 20;
    // Every seventh index, starting at 0, gets 0xFF; the others take the index's low byte, so i =
    // 8 gives tag 8.
    f.tag = static_cast<uint8_t>(i % 7 == 0 ? 0xFF : i % 256);
    return f;
}

bool checksums_valid(const std::string& text) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const size_t dollar = line.find('$');
        const size_t star = line.find('*');
        // Lines lacking '$' or '*', such as the headers, are skipped, so text with no sentences
        // counts as valid.
        if (dollar == std::string::npos || star == std::string::npos) continue;
        unsigned x = 0;
        for (size_t i = dollar + 1; i < star; ++i) x ^= static_cast<unsigned char>(line[i]);
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", x);
        if (line.compare(star + 1, 2, hex) != 0) return false;
    }
    return true;
}

}  // namespace tripdesk::testing
