#pragma once
// The pieces of a GPX 1.1 document, appended to a string: the head with the
// metadata, one track per trip, one track point per fix with its time in UTC
// and its speed and course in Garmin's TrackPointExtension v2. No creation
// time is written, so the same days always give the same bytes. Numbers are
// written with "." whatever the locale.
#include <string>
#include <string_view>

#include "common/time_zone.h"
#include "track/day_file.h"

namespace tripdesk::gpx {

constexpr std::string_view kGpxNamespace = "http://www.topografix.com/GPX/1/1";
constexpr std::string_view kTrackPointExtensionNamespace = "http://www.garmin.com/xmlschemas/TrackPointExtension/v2";

// The XML declaration, the <gpx> element and <metadata> with <name> and <desc>.
void append_document_head(std::string& out, std::string_view name, std::string_view description);
void append_document_tail(std::string& out);

// <trk> with <name>, <desc> (when `description` is not empty), <type>
// ("private" or "business"), and <trkseg>.
void append_track_head(std::string& out, std::string_view name, std::string_view description, bool private_trip);
void append_track_tail(std::string& out);

// A track's name: the local date and time of its first point (W3 of that
// record) in `zone` with the zone's offset, "16.06.2009 00:40:00 +02:00";
// when W3 holds no calendar date, the day of the file "DDMMYY.GPS" as
// "DD.MM.20YY" and the recorded time.
std::string track_name(std::string_view day_file_name, uint32_t first_point_w3, const TimeZone& zone);

// One <trkpt>: latitude and longitude with 7 decimals; <ele> in metres when
// the record has an altitude (not 0, which records without one hold); <time> from W3 as
// recorded (UTC), left out when its date is no calendar date; speed in m/s;
// course in degrees, left out when 360 or more. Expects a record that passed
// the track-point rule (track/track_points.h).
class PointWriter {
public:
    void append(std::string& out, const track::RawRecord& r);

private:
    // The date part of the last W3 seen, and its text ("2009-03-15T" or
    // empty for no calendar date): the records of a day share their date.
    uint32_t date_bits_ = 0xFFFFFFFFu;
    std::string date_text_;
};

}  // namespace tripdesk::gpx
