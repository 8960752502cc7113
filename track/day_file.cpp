/*
 * Turns the raw words of a day file into Tgps_record values: RecordCursor walks the bytes,
 * decode_record splits each record's words into fields, writes the key word as hex text through a
 * table built at compile time, and sets Valid by the validity rule. Beside it are the name helpers
 * that format a date as a day file's name or check a record against one, and utc_of, which gives a
 * record's instant or none.
 */
#include "track/day_file.h"

#include <cmath>
#include <cstdio>

#include "common/file_system.h"
#include "common/time_zone.h"

namespace tripdesk::track {

namespace {

// "00" to "ff": the two lower-case hex digits of every byte value.
struct HexPairs {
    // Byte b's digits sit at 2*b and 2*b+1, so 0xA7 (167) gives 'a' and '7' at 334 and 335; there
    // is no terminator.
    char pairs[512];
    constexpr HexPairs() : pairs() {
        constexpr char digits[] = "0123456789abcdef";
        for (int b = 0; b < 256; ++b) {
            pairs[2 * b] = digits[b >> 4];
            pairs[2 * b + 1] = digits[b & 0xF];
        }
    }
};
constexpr HexPairs kHex;

// The key text into eight characters at `out`, lowest byte first.
inline void write_key_text(uint32_t key_word, char* out) {
    // Byte i of the word fills characters 2i and 2i+1, so 0x78563412 gives "12345678".
    for (int i = 0; i < 4; ++i) {
        const uint32_t byte = (key_word >> (8 * i)) & 0xFFu;
        out[2 * i] = kHex.pairs[2 * byte];
        out[2 * i + 1] = kHex.pairs[2 * byte + 1];
    }
}

inline bool valid_fix(int speed, int hour, int min, int sec, float lon, float lat) {
    if (speed > kMaxValidSpeed) return false;
    if (hour > 23 || min > 59 || sec > 59) return false;
    return !std::isnan(lon) && !std::isnan(lat);
}

}  // namespace

std::string key_text(uint32_t key_word) {
    std::string text(8, '0');
    write_key_text(key_word, text.data());
    return text;
}

bool is_valid_fix(int speed, int hour, int min, int sec, float lon, float lat) {
    return valid_fix(speed, hour, min, sec, lon, lat);
}

std::optional<int64_t> utc_of(const Tgps_record& r) {
    const CalendarDate date{std::chrono::year(calendar_year(r)), std::chrono::month(r.Month), std::chrono::day(r.Day)};
    // A date such as 31 April or month 0 fails ok() and gives nullopt instead of a normalised
    // instant.
    if (!date.ok()) return std::nullopt;
    return utc_seconds(date, time_of_day(r));
}

Tgps_record decode_record(uint32_t w1, uint32_t w2, uint32_t w3, uint32_t w4, uint32_t w5,
                          uint32_t key_word) {
    Tgps_record r;
    r.Tag = static_cast<uint8_t>(w1_tag(w1));
    r.Day = static_cast<uint16_t>(w3_day(w3));
    r.Month = static_cast<uint16_t>(w3_month(w3));
    r.Year = static_cast<uint16_t>(w3_year(w3));
    r.Hour = static_cast<uint16_t>(w3_hour(w3));
    r.Min = static_cast<uint16_t>(w3_minute(w3));
    r.Sec = static_cast<uint16_t>(w3_second(w3));
    r.Mod = static_cast<uint8_t>(w1_mode(w1));
    r.New = static_cast<uint8_t>(w1_new_trip(w1));
    r.Sats = static_cast<uint8_t>(w1_sats(w1));
    r.Crs = static_cast<int32_t>(w1_course(w1));
    r.Speed = static_cast<int32_t>(w1_speed(w1));
    r.Trian = static_cast<int32_t>(w2_distance_units(w2));
    r.Alt = static_cast<int32_t>(w2_altitude(w2));
    r.Lon = float_from_word(w4);
    r.Lat = float_from_word(w5);
    r.Dallas.resize(8);  // within the string's own buffer: no allocation
    write_key_text(key_word, r.Dallas.data());
    r.Sukr = static_cast<uint8_t>(w1_private(w1));
    // Valid comes from the decoded fields, so it agrees with is_valid_fix on the same raw words.
    r.Valid = valid_fix(r.Speed, r.Hour, r.Min, r.Sec, r.Lon, r.Lat);
    return r;
}

std::string day_file_name(int day, int month, int two_digit_year) {
    char name[32];
    // %.2d pads to at least two digits: day 5, month 3, year 9 give "050309.GPS"; a value of 100
    // or more makes the name longer.
    std::snprintf(name, sizeof name, "%.2d%.2d%.2d.GPS", day, month, two_digit_year);
    return name;
}

bool record_matches_file_name(const Tgps_record& r, std::string_view file_name) {
    const size_t slash = file_name.find_last_of("/\\");
    if (slash != std::string_view::npos) file_name.remove_prefix(slash + 1);
    char digits[32];
    // n is normally 6; for a record of 15 March with raw Year 7 the digits are "150309", which
    // "150309.gps" matches, since the compared characters are digits and letter case plays no
    // part.
    const int n = std::snprintf(digits, sizeof digits, "%.2d%.2d%.2d", r.Day, r.Month, two_digit_year(r));
    return file_name.size() >= static_cast<size_t>(n) &&
           file_name.substr(0, static_cast<size_t>(n)) == std::string_view(digits, static_cast<size_t>(n));
}

std::vector<Tgps_record> decode_records(std::string_view file_bytes, const DayFileOptions& options) {
    std::vector<Tgps_record> records;
    RecordCursor cursor(file_bytes, options.force20byte);
    // Sized once (a partial final record counts as one): growing a vector of
    // a day's records copies them and touches fresh pages at every doubling.
    const size_t words = file_bytes.size() / 4;
    const size_t per_record = static_cast<size_t>(cursor.record_bytes() / 4);
    // Example with 24-byte records and a 62-byte file: 15 words, 7 after the header, (7+5)/6 = 2,
    // one whole record and one partial; files of 32 bytes or less reserve nothing.
    if (words > kHeaderBytes / 4) records.reserve((words - kHeaderBytes / 4 + per_record - 1) / per_record);
    RawRecord raw;
    while (cursor.next(raw)) records.push_back(decode_record(raw));
    return records;
}

std::vector<Tgps_record> read_records(const std::string& path, const DayFileOptions& options) {
    return decode_records(read_whole_file(path), options);
}

}  // namespace tripdesk::track
