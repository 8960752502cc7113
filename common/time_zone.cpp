/*
 * Gives a zone's offset from UTC at any instant. TimeZone::load reads a TZif file, found from the
 * zone folder or the TZ variable, into sorted transitions, each with the offset it brings. It also
 * keeps the offset before the first transition and the file footer's rule text; a TZ value that is
 * only a rule text gives a zone with just that rule. offset_at looks up a time among the
 * transitions, and past the last one evaluates the rule through rule_offset and change_day. local
 * turns an instant into a local date and seconds of the day.
 */
#include "common/time_zone.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "common/c_format.h"
#include "common/io_error.h"

namespace tripdesk {

namespace {

using Rule = TimeZone::Rule;
using Change = Rule::Change;

constexpr int64_t kDay = 86400;

// TZDIR, when set and not empty, replaces the system's zone folder.
const char* zone_folder() {
    const char* dir = std::getenv("TZDIR");
    return dir && *dir ? dir : "/usr/share/zoneinfo";
}

// The whole file, or nullopt when it cannot be read.
std::optional<std::string> read_file(const std::string& path) {
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) return std::nullopt;
        return bytes;
    } catch (const std::exception&) {  // a folder of that name
        return std::nullopt;
    }
}

int64_t big_endian(const std::string& b, size_t at, size_t width) {
    uint64_t v = 0;
    for (size_t i = 0; i < width; ++i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    // 4-byte fields are signed 32-bit values, so the bytes FF FF FF FF give -1, not 4294967295.
    if (width == 4) return static_cast<int32_t>(static_cast<uint32_t>(v));
    return static_cast<int64_t>(v);
}

// ---- the rule text: std offset [dst [offset] [,start[/time],end[/time]]] ----

class RuleReader {
public:
    explicit RuleReader(const std::string& text) : s_(text) {}

    std::optional<Rule> read() {
        Rule rule;
        if (!name()) return std::nullopt;
        const auto std_west = offset();
        if (!std_west) return std::nullopt;
        // The rule text writes offsets west of UTC as positive, so the sign is turned: "CET-1"
        // gives std_offset 3600.
        rule.std_offset = -*std_west;
        if (done()) return rule;
        if (!name()) return std::nullopt;
        // Without an explicit offset, summer time is one hour ahead of standard time, so CET-1CEST
        // gives 7200.
        rule.dst_offset = rule.std_offset + 3600;
        if (!done() && peek() != ',') {
            const auto dst_west = offset();
            if (!dst_west) return std::nullopt;
            rule.dst_offset = -*dst_west;
        }
        if (done()) {
            // No dates given: the customary default of the C library.
            rule.start = {Change::Kind::month_week_day, 0, 2, 3, 7200};
            rule.end = {Change::Kind::month_week_day, 0, 1, 11, 7200};
            return rule;
        }
        // Once a comma appears, both dates are required, and nothing may follow the second one.
        if (!take(',') || !change(rule.start) || !take(',') || !change(rule.end) || !done()) return std::nullopt;
        return rule;
    }

private:
    bool done() const { return at_ >= s_.size(); }
    char peek() const { return done() ? '\0' : s_[at_]; }
    bool take(char c) {
        if (peek() != c) return false;
        ++at_;
        return true;
    }

    bool name() {
        if (take('<')) {
            const size_t close = s_.find('>', at_);
            // A quoted name such as "<+03>" may hold digits and signs, but needs at least three
            // characters between the brackets.
            if (close == std::string::npos || close - at_ < 3) return false;
            at_ = close + 1;
            return true;
        }
        const size_t begin = at_;
        while (std::isalpha(static_cast<unsigned char>(peek()))) ++at_;
        // An unquoted name is three or more letters, so "UTC0" reads "UTC" and then the offset.
        return at_ - begin >= 3;
    }

    std::optional<int> number(int max_digits) {
        int value = 0, digits = 0;
        while (digits < max_digits && std::isdigit(static_cast<unsigned char>(peek()))) {
            value = value * 10 + (s_[at_++] - '0');
            ++digits;
        }
        if (digits == 0) return std::nullopt;
        return value;
    }

    // [+-]hh[:mm[:ss]] in seconds, the sign as written.
    std::optional<int> offset() {
        int sign = 1;
        if (take('-'))
            sign = -1;
        else
            take('+');
        const auto h = number(3);
        // Up to 167 hours are accepted, which lets a change time fall on a later day: "/26" means
        // 02:00 on the next day.
        if (!h || *h > 167) return std::nullopt;
        int seconds = *h * 3600;
        if (take(':')) {
            const auto m = number(2);
            if (!m || *m > 59) return std::nullopt;
            seconds += *m * 60;
            if (take(':')) {
                const auto sec = number(2);
                if (!sec || *sec > 59) return std::nullopt;
                seconds += *sec;
            }
        }
        return sign * seconds;
    }

    bool change(Change& c) {
        if (take('M')) {
            c.kind = Change::Kind::month_week_day;
            const auto m = number(2);
            // Mm.w.d means month 1-12, week 1-5 where 5 is the last, and weekday 0-6 with 0 for
            // Sunday.
            if (!m || *m < 1 || *m > 12 || !take('.')) return false;
            const auto w = number(1);
            if (!w || *w < 1 || *w > 5 || !take('.')) return false;
            const auto d = number(1);
            if (!d || *d > 6) return false;
            c.month = *m;
            c.week = *w;
            c.day = *d;
        } else if (take('J')) {
            // Jn counts 1 to 365 and never counts February 29, so J60 is always March 1.
            c.kind = Change::Kind::julian_no_leap;
            const auto n = number(3);
            if (!n || *n < 1 || *n > 365) return false;
            c.day = *n;
        } else {
            c.kind = Change::Kind::zero_based;
            const auto n = number(3);
            if (!n || *n > 365) return false;
            c.day = *n;
        }
        // A change happens at 02:00 local time unless a "/time" follows, and that time may be
        // negative or past 24 hours.
        c.at_seconds = 7200;
        if (take('/')) {
            const auto at = offset();
            if (!at) return false;
            c.at_seconds = *at;
        }
        return true;
    }

    const std::string& s_;
    size_t at_ = 0;
};

// The local date on which a change happens in `year`.
std::chrono::sys_days change_day(const Change& c, int year) {
    using namespace std::chrono;
    const sys_days jan1 = sys_days(std::chrono::year(year) / January / 1);
    switch (c.kind) {
        case Change::Kind::julian_no_leap: {
            // In a leap year, days from 60 on move one day later to skip February 29: J60 in 2024
            // gives January 1 plus 60 days, which is March 1.
            const bool after_february = std::chrono::year(year).is_leap() && c.day >= 60;
            return jan1 + days(c.day - 1 + (after_february ? 1 : 0));
        }
        case Change::Kind::zero_based:
            return jan1 + days(c.day);
        case Change::Kind::month_week_day:
            break;
    }
    const auto first = std::chrono::year(year) / month(static_cast<unsigned>(c.month)) / 1;
    const unsigned first_weekday = weekday(sys_days(first)).c_encoding();
    // Finds the first matching weekday of the month, then adds whole weeks. March 2024 starts on a
    // Friday (5), so M3.2.0 gives 1 + (0+7-5)%7 + 7 = 10, Sunday March 10.
    int day_of_month = 1 + static_cast<int>((static_cast<unsigned>(c.day) + 7 - first_weekday) % 7) + (c.week - 1) * 7;
    const int last = static_cast<int>(static_cast<unsigned>(
        year_month_day_last(std::chrono::year(year), month_day_last(month(static_cast<unsigned>(c.month)))).day()));
    while (day_of_month > last) day_of_month -= 7;
    return sys_days(first) + days(day_of_month - 1);
}

int rule_offset(const Rule& rule, int64_t t) {
    if (!rule.dst_offset) return rule.std_offset;
    using namespace std::chrono;
    // Floor division keeps instants before 1970 on the right day. The year only needs to be close,
    // because the years before and after are taken too.
    const int64_t local_days = (t + rule.std_offset) / kDay - ((t + rule.std_offset) % kDay < 0 ? 1 : 0);
    const int year = static_cast<int>(year_month_day(sys_days(days(local_days))).year());
    // The changes of the years around t, each with the offset it brings.
    std::array<std::pair<int64_t, int>, 6> changes{};
    size_t n = 0;
    for (int y = year - 1; y <= year + 1; ++y) {
        // The start happens at its time in standard time and the end at its time in summer time,
        // so each subtracts the offset in force just before it.
        const int64_t start = change_day(rule.start, y).time_since_epoch().count() * kDay + rule.start.at_seconds -
                              rule.std_offset;
        const int64_t end = change_day(rule.end, y).time_since_epoch().count() * kDay + rule.end.at_seconds -
                            *rule.dst_offset;
        changes[n++] = {start, *rule.dst_offset};
        changes[n++] = {end, rule.std_offset};
    }
    std::sort(changes.begin(), changes.end());
    // Before the earliest of the six changes, the offset is the opposite of the one that change
    // brings, so a southern zone whose summer spans the new year starts correctly.
    int offset = changes.front().second == rule.std_offset ? *rule.dst_offset : rule.std_offset;
    for (const auto& [at, after] : changes)
        if (at <= t) offset = after;
    return offset;
}

}  // namespace

std::optional<Rule> parse_time_zone_rule(const std::string& text) {
    // An empty rule text, such as a TZif footer with nothing between its newlines, gives no rule.
    if (text.empty()) return std::nullopt;
    return RuleReader(text).read();
}

namespace {

// A TZif file's transitions and its rule; false when the bytes are no TZif file.
bool read_tzif(const std::string& b, std::vector<int64_t>& transitions, std::vector<int>& offset_after,
               int& offset_before, std::optional<Rule>& rule) {
    constexpr size_t kHeader = 44;
    auto counts = [&](size_t at, std::array<int64_t, 6>& c) {
        if (b.size() < at + kHeader || b.compare(at, 4, "TZif") != 0) return false;
        for (size_t i = 0; i < 6; ++i) c[i] = big_endian(b, at + 20 + 4 * i, 4);
        return std::all_of(c.begin(), c.end(), [](int64_t v) { return v >= 0; });
    };
    std::array<int64_t, 6> c{};  // isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt
    if (!counts(0, c)) return false;
    size_t at = 0, width = 4;
    const auto block_size = [&](size_t w) {
        // The data block's size from its counts: transition times and their type indices, 6-byte
        // type records, the names, leap records, and the two indicator arrays.
        return static_cast<size_t>(c[3]) * (w + 1) + static_cast<size_t>(c[4]) * 6 + static_cast<size_t>(c[5]) +
               static_cast<size_t>(c[2]) * (w + 4) + static_cast<size_t>(c[1]) + static_cast<size_t>(c[0]);
    };
    // This is the version byte after "TZif". From version 2 on, a second header with 64-bit times
    // follows the first block, and that second block is what gets read.
    if (b[4] >= '2') {
        at = kHeader + block_size(4);
        if (!counts(at, c)) return false;
        width = 8;
    }
    const size_t times = at + kHeader;
    const size_t indices = times + static_cast<size_t>(c[3]) * width;
    const size_t types = indices + static_cast<size_t>(c[3]);
    const size_t end = times + block_size(width);
    // At least one type is needed, because the offset before the first transition comes from the
    // first type.
    if (c[4] < 1 || b.size() < end) return false;
    std::vector<int> type_offsets;
    // The first four bytes of each type record are its offset from UTC in seconds; the flags after
    // them are not used.
    for (int64_t i = 0; i < c[4]; ++i) type_offsets.push_back(static_cast<int>(big_endian(b, types + 6 * static_cast<size_t>(i), 4)));
    offset_before = type_offsets.front();
    for (int64_t i = 0; i < c[3]; ++i) {
        const size_t type = static_cast<unsigned char>(b[indices + static_cast<size_t>(i)]);
        // A transition that names a type that does not exist rejects the whole file.
        if (type >= type_offsets.size()) return false;
        transitions.push_back(big_endian(b, times + static_cast<size_t>(i) * width, width));
        offset_after.push_back(type_offsets[type]);
    }
    // Only the 64-bit data carries a footer, the rule text between two newlines, which applies
    // past the last transition.
    if (width == 8 && b.size() > end + 1 && b[end] == '\n') {
        const size_t close = b.find('\n', end + 1);
        if (close != std::string::npos) rule = parse_time_zone_rule(b.substr(end + 1, close - end - 1));
    }
    return true;
}

bool safe_zone_name(const std::string& name) {
    // A zone name must stay inside the zone folder: no leading "/", no NUL, and no empty, "." or
    // ".." part, so "Europe/../../etc" and "Europe//Prague" are refused.
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos) return false;
    for (size_t begin = 0; begin <= name.size();) {
        size_t end = name.find('/', begin);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(begin, end - begin);
        if (part.empty() || part == "." || part == "..") return false;
        begin = end + 1;
    }
    return true;
}

}  // namespace

TimeZone TimeZone::utc() {
    TimeZone z;
    z.name_ = "UTC";
    return z;
}

TimeZone TimeZone::load(const std::string& name) {
    TimeZone zone;
    zone.name_ = name;
    auto from_file = [&](const std::string& path) {
        const auto bytes = read_file(path);
        return bytes && read_tzif(*bytes, zone.transitions_, zone.offset_after_, zone.offset_before_, zone.rule_);
    };
    if (!name.empty()) {
        // A named zone must exist, so a wrong name throws instead of quietly using UTC.
        if (safe_zone_name(name) && from_file(std::string(zone_folder()) + "/" + name)) return zone;
        throw IoError("Neznáme časové pásmo: \"" + name + "\" (nie je v databáze časových pásiem " +
                      zone_folder() + ")");
    }
    // The system's zone, as the C library finds it.
    if (const char* tz = std::getenv("TZ"); tz && *tz) {
        // A leading ':' is dropped, and the rest is tried in order as an absolute file, a zone
        // name, and a rule text; if none fits, the result is UTC.
        std::string value = tz[0] == ':' ? tz + 1 : tz;
        if (!value.empty() && value.front() == '/' && from_file(value)) return zone;
        if (safe_zone_name(value) && from_file(std::string(zone_folder()) + "/" + value)) return zone;
        if (auto rule = parse_time_zone_rule(value)) {
            zone.rule_ = rule;
            return zone;
        }
        return utc();
    }
    // Without TZ, the system's /etc/localtime is used, or UTC when it cannot be read.
    if (from_file("/etc/localtime")) return zone;
    return utc();
}

int TimeZone::offset_at(int64_t t) const {
    // upper_bound finds the first transition after t, so a transition exactly at t already
    // applies: with transitions at 100 and 200, t = 100 gets the offset after 100.
    const auto after = std::upper_bound(transitions_.begin(), transitions_.end(), t);
    // Past the last transition the rule decides; without a rule, the last transition's offset
    // holds on.
    if (after == transitions_.end() && rule_) return rule_offset(*rule_, t);
    if (after == transitions_.begin()) return offset_before_;
    return offset_after_[static_cast<size_t>(after - transitions_.begin() - 1)];
}

LocalDateTime TimeZone::local(int64_t t) const {
    LocalDateTime l;
    l.offset_seconds = offset_at(t);
    const int64_t local = t + l.offset_seconds;
    int64_t days = local / kDay;
    // Floor division again: t = -1 with offset 0 gives day -1 (1969-12-31) and 86399 seconds.
    if (local % kDay < 0) --days;
    l.date = CalendarDate(std::chrono::sys_days(std::chrono::days(days)));
    l.seconds = static_cast<int>(local - days * kDay);
    return l;
}

std::string utc_offset_text(int offset_seconds) {
    const char sign = offset_seconds < 0 ? '-' : '+';
    const int a = offset_seconds < 0 ? -offset_seconds : offset_seconds;
    // The sign is taken before the value is made positive, so -16200 gives "-04:30"; seconds are
    // not shown.
    return c_format("%c%.2d:%.2d", sign, a / 3600, a / 60 % 60);
}

int64_t utc_seconds(const CalendarDate& date, int seconds_of_day) {
    return static_cast<int64_t>(std::chrono::sys_days(date).time_since_epoch().count()) * kDay + seconds_of_day;
}

}  // namespace tripdesk
