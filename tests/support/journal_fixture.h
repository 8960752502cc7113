#pragma once
// A small card for the journal's tests, made by code: a day before the
// period (for the odometer), two days in it and one after.
//
//   100309.GPS  one business trip of 5 km
//   150309.GPS  24-byte records: a fix over 250 km/h, then three trips:
//               #2 business 07:00:10-07:10:00 from the catalogue place to X (0.6 km),
//               #5 New flag, another key, X to Y (0.1 km, a 15 km jump dropped),
//               #7 private, Y to Z (0.8 km)
//   160309.gps  20-byte records: one trip whose times are all broken (0.5 km)
//   170309.GPS  one trip after the period
#include <string>

#include "journal/journal.h"
#include "support/temp_folder.h"
#include "track/day_file_writer.h"

namespace tripdesk::testing {

constexpr double kPlaceLat = 48.14860, kPlaceLon = 17.10770;  // a catalogue place
constexpr double kXLat = 48.30, kXLon = 17.30;
constexpr double kYLat = 48.40, kYLon = 17.40;
constexpr double kZLat = 48.50, kZLon = 17.50;

inline track::Fix on(int day, int h, int m, int s, double lat, double lon) {
    return track::fix(day, 3, 2009).time(h, m, s).speed(50).lat(static_cast<float>(lat)).lon(static_cast<float>(lon));
}

inline void make_journal_card(const TempFolder& card) {
    {
        track::DayFileWriter f(track::kMarkerWithKey);
        for (int i = 0; i < 50; ++i) f.add(on(10, 9, 0, i, kXLat, kXLon).trian(1000), 0x78563412);
        f.save(card.file("100309.GPS"));
    }
    {
        track::DayFileWriter f(track::kMarkerWithKey);
        const uint32_t jan = 0x78563412, other = 0x0d0c0b0a;
        f.add(on(15, 7, 0, 0, kPlaceLat, kPlaceLon).speed(251).trian(500), jan);
        f.add(on(15, 7, 0, 10, kPlaceLat + 0.0005, kPlaceLon).trian(1000), jan);  // about 56 m from the place
        f.add(on(15, 7, 5, 0, 48.2, 17.2).trian(2000), jan);
        f.add(on(15, 7, 10, 0, kXLat, kXLon).trian(3000).speed(90), jan);
        f.add(on(15, 8, 0, 0, kXLat, kXLon).trian(1000).new_trip(), other);
        f.add(on(15, 8, 30, 0, kYLat, kYLon).trian(150000), other);
        f.add(on(15, 9, 0, 0, kYLat, kYLon).trian(4000).priv(), other);
        f.add(on(15, 9, 10, 0, kZLat, kZLon).trian(4000).priv(), other);
        f.save(card.file("150309.GPS"));
    }
    {
        track::DayFileWriter f(track::kMarkerImported);
        for (int i = 0; i < 5; ++i) f.add(on(16, 24, 0, i, kXLat, kXLon).trian(1000));
        f.save(card.file("160309.gps"));
    }
    {
        track::DayFileWriter f(track::kMarkerWithKey);
        f.add(on(17, 8, 0, 0, kXLat, kXLon).trian(7000), 0x78563412);
        f.save(card.file("170309.GPS"));
    }
}

inline std::vector<journal::CardDay> journal_card_days() {
    using namespace std::chrono;
    return {{CalendarDate{year(2009), month(3), day(10)}, "100309.GPS"},
            {CalendarDate{year(2009), month(3), day(15)}, "150309.GPS"},
            {CalendarDate{year(2009), month(3), day(16)}, "160309.gps"},
            {CalendarDate{year(2009), month(3), day(17)}, "170309.GPS"}};
}

}  // namespace tripdesk::testing
