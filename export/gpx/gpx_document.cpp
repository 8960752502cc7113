/*
 * Builds GPX text by appending to a caller's string: the document head and tail wrap each track's
 * head and tail, and between those PointWriter appends one trkpt per record. Dates and times come
 * from the packed W3 word through the track accessors, with the year stored as an offset from
 * 2002, and is_calendar_date keeps fields that form no real date out of the output. track_name
 * turns the first point into local time in a zone, and PointWriter keeps the date text of the
 * previous point so that records of one day format it only once.
 */
#include "export/gpx/gpx_document.h"

#include <algorithm>
#include <chrono>

#include "common/c_format.h"
#include "common/number_text.h"
#include "export/gpx/xml_text.h"

namespace tripdesk::gpx {

namespace {

bool is_calendar_date(int year, unsigned month, unsigned day) {
    return std::chrono::year_month_day(std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)).ok();
}

void append_two_digits(std::string& out, uint32_t value) {
    // value / 10 % 10 keeps only the last two digits, so 123 gives "23".
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

void append_clock(std::string& out, uint32_t w3) {
    append_two_digits(out, track::w3_hour(w3));
    out += ':';
    append_two_digits(out, track::w3_minute(w3));
    out += ':';
    append_two_digits(out, track::w3_second(w3));
}

}  // namespace

void append_document_head(std::string& out, std::string_view name, std::string_view description) {
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"MARVEK7 Tripdesk\" xmlns=\"";
    out += kGpxNamespace;
    out += "\" xmlns:gpxtpx=\"";
    out += kTrackPointExtensionNamespace;
    out += "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\""
           "http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd "
           "http://www.garmin.com/xmlschemas/TrackPointExtension/v2 "
           "http://www.garmin.com/xmlschemas/TrackPointExtensionv2.xsd\">\n  <metadata>\n    <name>";
    append_xml_text(out, name);
    out += "</name>\n    <desc>";
    append_xml_text(out, description);
    out += "</desc>\n  </metadata>\n";
}

void append_document_tail(std::string& out) { out += "</gpx>\n"; }

void append_track_head(std::string& out, std::string_view name, std::string_view description, bool private_trip) {
    out += "  <trk>\n    <name>";
    append_xml_text(out, name);
    out += "</name>\n";
    if (!description.empty()) {
        out += "    <desc>";
        append_xml_text(out, description);
        out += "</desc>\n";
    }
    out += "    <type>";
    out += private_trip ? "private" : "business";
    out += "</type>\n    <trkseg>\n";
}

void append_track_tail(std::string& out) { out += "    </trkseg>\n  </trk>\n"; }

std::string track_name(std::string_view day_file_name, uint32_t first_point_w3, const TimeZone& zone) {
    // The stored year counts from 2002: a field of 7 gives 2009.
    const int year = static_cast<int>(track::w3_year(first_point_w3)) + 2002;
    const uint32_t month = track::w3_month(first_point_w3), day = track::w3_day(first_point_w3);
    // Only a real date with hour, minute and second in range is converted to local time; anything
    // else falls back to the digits of the file name.
    if (is_calendar_date(year, month, day) && track::w3_hour(first_point_w3) < 24 &&
        track::w3_minute(first_point_w3) < 60 && track::w3_second(first_point_w3) < 60) {
        const CalendarDate date{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
        const LocalDateTime l = zone.local(utc_seconds(date, track::w3_time_of_day(first_point_w3)));
        return c_format("%.2u.%.2u.%.4d %.2d:%.2d:%.2d ", static_cast<unsigned>(l.date.day()),
                        static_cast<unsigned>(l.date.month()), static_cast<int>(l.date.year()), l.seconds / 3600,
                        l.seconds / 60 % 60, l.seconds % 60) +
               utc_offset_text(l.offset_seconds);
    }
    // The start is clamped to the name's length, so a short name gives empty or one-character
    // pieces instead of throwing; "150309.GPS" gives "15.03.2009 " followed by the recorded time.
    const auto digits = [&](size_t at) { return day_file_name.substr(std::min(at, day_file_name.size()), 2); };
    std::string name;
    name.append(digits(0)).append(".").append(digits(2)).append(".20").append(digits(4)).append(" ");
    append_clock(name, first_point_w3);
    return name;
}

void PointWriter::append(std::string& out, const track::RawRecord& r) {
    out += "      <trkpt lat=\"";
    // Latitude comes from W5 and longitude from W4, each with 7 decimals.
    append_fixed(out, track::float_from_word(r.w5), 0, 7);
    out += "\" lon=\"";
    append_fixed(out, track::float_from_word(r.w4), 0, 7);
    out += "\">";
    if (const uint32_t altitude = track::w2_altitude(r.w2); altitude != 0) {
        out += "<ele>";
        append_int(out, static_cast<int>(altitude), 0);
        out += "</ele>";
    }

    // The bits of W3 from bit 17 up are compared with those of the last record; date_bits_ starts
    // at all ones, which no shifted value can equal, so the first record always builds its date
    // text.
    const uint32_t date_bits = r.w3 >> 17;
    if (date_bits != date_bits_) {
        date_bits_ = date_bits;
        const int year = static_cast<int>(track::w3_year(r.w3)) + 2002;
        const uint32_t month = track::w3_month(r.w3), day = track::w3_day(r.w3);
        date_text_ = is_calendar_date(year, month, day) ? c_format("%.4d-%.2u-%.2uT", year, month, day) : "";
    }
    if (!date_text_.empty()) {
        out += "<time>";
        out += date_text_;
        append_clock(out, r.w3);
        out += "Z</time>";
    }

    out += "<extensions><gpxtpx:TrackPointExtension><gpxtpx:speed>";
    // The speed field is divided by 3.6, turning km/h into m/s: 36 gives 10.00.
    append_fixed(out, track::w1_speed(r.w1) / 3.6, 0, 2);
    out += "</gpxtpx:speed>";
    const uint32_t course = track::w1_course(r.w1);
    if (course < 360) {
        out += "<gpxtpx:course>";
        append_int(out, static_cast<int>(course), 0);
        out += "</gpxtpx:course>";
    }
    out += "</gpxtpx:TrackPointExtension></extensions></trkpt>\n";
}

}  // namespace tripdesk::gpx
