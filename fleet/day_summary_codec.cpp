/*
 * Turns a DaySummary into a compact little-endian byte string for the index and reads it back.
 * Writer appends fixed-size values, swapping their bytes on big-endian hosts, and Reader consumes
 * them, setting a flag instead of throwing when the data runs short. decode_day_summary gives
 * nullopt for a wrong format byte, truncated data or leftover bytes. summary_options_text is the
 * text stored beside each summary, so a change of format or options makes stored rows stop
 * matching.
 */
#include "fleet/day_summary_codec.h"

#include <algorithm>
#include <cstring>

#include "common/c_format.h"

namespace tripdesk::fleet {

namespace {

// Leads every encoding and is part of the options text; changing it makes old rows fail both
// checks, so their files are read again.
constexpr uint8_t kFormat = 1;

class Writer {
public:
    template <class T>
    void put(T value) {
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        std::reverse(bytes, bytes + sizeof(T));
#endif
        out_.append(bytes, sizeof(T));
    }
    void put_text(const std::optional<std::string>& text) {
        // A length byte comes first, with 0xFF marking an absent text; the text itself follows,
        // cut to 254 bytes.
        put<uint8_t>(text ? static_cast<uint8_t>(text->size()) : uint8_t(0xFF));
        if (text) out_ += text->substr(0, 0xFE);
    }
    void put_moment(const std::optional<Moment>& m) {
        // A presence byte, followed by 16 bytes of time and position only when there is a moment.
        put<uint8_t>(m.has_value());
        if (!m) return;
        put<int64_t>(m->utc);
        put<float>(m->lat);
        put<float>(m->lon);
    }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}
    template <class T>
    T get() {
        T value{};
        // On short input a zero value is returned and the flag stays set, so ok() rejects the
        // whole decode even if later reads succeed.
        if (in_.size() < sizeof(T)) {
            failed_ = true;
            return value;
        }
        char bytes[sizeof(T)];
        std::memcpy(bytes, in_.data(), sizeof(T));
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        std::reverse(bytes, bytes + sizeof(T));
#endif
        std::memcpy(&value, bytes, sizeof(T));
        in_.remove_prefix(sizeof(T));
        return value;
    }
    std::optional<std::string> get_text() {
        const uint8_t size = get<uint8_t>();
        if (size == 0xFF) return std::nullopt;
        if (in_.size() < size) {
            failed_ = true;
            return std::nullopt;
        }
        std::string text(in_.substr(0, size));
        in_.remove_prefix(size);
        return text;
    }
    std::optional<Moment> get_moment() {
        if (!get<uint8_t>()) return std::nullopt;
        Moment m;
        m.utc = get<int64_t>();
        m.lat = get<float>();
        m.lon = get<float>();
        return m;
    }
    // Counts never exceed what the remaining bytes could hold.
    uint32_t get_count(size_t least_bytes_each) {
        const uint32_t n = get<uint32_t>();
        if (n > in_.size() / least_bytes_each) failed_ = true;
        return failed_ ? 0 : n;
    }
    // Leftover bytes also count as a failure, since they mean the layout did not match.
    bool ok() const { return !failed_ && in_.empty(); }

private:
    std::string_view in_;
    bool failed_ = false;
};

}  // namespace

std::string encode_day_summary(const DaySummary& day) {
    Writer w;
    w.put<uint8_t>(kFormat);
    w.put<int64_t>(day.records);
    w.put<uint32_t>(static_cast<uint32_t>(day.trips.size()));
    for (const DayTrip& t : day.trips) {
        w.put<int32_t>(t.record_number);
        w.put<double>(t.distance_units);
        w.put<uint8_t>(t.recorded_private);
        w.put<int32_t>(t.max_speed);
        w.put_text(t.driver_key);
        w.put_moment(t.start);
        w.put_moment(t.end);
    }
    w.put<uint32_t>(static_cast<uint32_t>(day.spells.size()));
    for (const SpeedingSpell& s : day.spells) {
        w.put_moment(s.start);
        w.put<int32_t>(s.duration_s);
        w.put<int32_t>(s.top_speed);
        w.put_text(s.driver_key);
    }
    return w.take();
}

std::optional<DaySummary> decode_day_summary(std::string_view bytes) {
    Reader r(bytes);
    if (r.get<uint8_t>() != kFormat) return std::nullopt;
    DaySummary day;
    day.records = r.get<int64_t>();
    // 20 is the smallest trip: 4+8+1+4 bytes, a text length byte and two moment presence bytes.
    const uint32_t trips = r.get_count(20);
    for (uint32_t i = 0; i < trips; ++i) {
        DayTrip t;
        t.record_number = r.get<int32_t>();
        t.distance_units = r.get<double>();
        t.recorded_private = r.get<uint8_t>() != 0;
        t.max_speed = r.get<int32_t>();
        t.driver_key = r.get_text();
        t.start = r.get_moment();
        t.end = r.get_moment();
        day.trips.push_back(std::move(t));
    }
    // 10 is the smallest spell: a moment presence byte, two 4-byte ints and a text length byte.
    const uint32_t spells = r.get_count(10);
    for (uint32_t i = 0; i < spells; ++i) {
        SpeedingSpell s;
        // The encoder always writes a spell's start, so an absent one only falls back to the
        // default Moment.
        s.start = r.get_moment().value_or(Moment{});
        s.duration_s = r.get<int32_t>();
        s.top_speed = r.get<int32_t>();
        s.driver_key = r.get_text();
        day.spells.push_back(std::move(s));
    }
    if (!r.ok()) return std::nullopt;
    return day;
}

std::string summary_options_text(const track::DayFileOptions& options, const SpeedingRule& rule) {
    // %.17g writes the coefficient so that it round-trips exactly; any change to an option changes
    // the text and forces the file to be summarised again.
    return c_format("format=%d koeficient=%.17g force20byte=%d limit=%d seconds=%d", kFormat, options.koeficient,
                    options.force20byte ? 1 : 0, rule.limit_kmh, rule.min_seconds);
}

}  // namespace tripdesk::fleet
