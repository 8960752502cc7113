/*
 * Tests how split_trips cuts a day file into trips and what split_points offers for splitting one.
 * Each case builds its records with DayFileWriter, splits the bytes and compares each trip, drawn
 * as one line by describe, with the expected lines. Every day's trips must also add up through
 * summary_of_trips to what analyze_day_bytes reports for the same bytes. A seeded random test
 * compares the trips with test::reference_day under several DayFileOptions, and the split-point
 * test checks every offered point by really splitting there with split_trips' third argument.
 */
#include "track/trips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "common/c_format.h"
#include "track/day_analysis.h"
#include "track/day_file_writer.h"
#include "track/reference_trips.h"

using namespace tripdesk::track;
using tripdesk::c_format;

namespace {

// NaN and infinite coordinates are handled differently: a NaN position keeps a record from being
// departure or arrival, an infinite one does not.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Every record starts from the same date, speed 50, step 1000 and position, so a case changes only
// what it tests; each counted record adds 1000 units, so "2000" in an expectation means two
// records.
Fix at(int h, int m, int s) { return fix(15, 3, 2009).time(h, m, s).speed(50).trian(1000).lon(17.1f).lat(48.1f); }

// A trip with no valid record has no start or end, shown as "-"; %.2d pads each field to two
// digits.
std::string clock(const std::optional<Tgps_record>& r) {
    return r ? c_format("%.2d:%.2d:%.2d", r->Hour, r->Min, r->Sec) : "-";
}

// One trip in one line: "[first,end) #number B|P units max key start end".
std::string describe(const Trip& t) {
    // In every case below record_number is first_record plus one, and the key text is the key's
    // bytes low byte first, so 0x78563412 reads 12345678.
    return c_format("[%zu,%zu) #%zu %c %.0f %d %s %s %s", t.first_record, t.end_record, t.record_number,
                    t.recorded_private ? 'P' : 'B', t.distance_units, t.max_speed,
                    t.driver_key ? t.driver_key->c_str() : "none", clock(t.start).c_str(), clock(t.end).c_str());
}

// A record to write with its driver key; the default key is the one whose text is 12345678.
struct Record {
    Fix fix;
    uint32_t key = 0x78563412;
};

}  // namespace

// In the speed case, record 0 at 251 is not counted, so the trip starts at record 1 as #2; record
// 2 at 300 ignores its New and private bits and its 9000 step, leaving 1000 + 1000 = 2000 units
// and a maximum of 250. In the step case 99999 + 1000 = 100999, since the step of 100000 is
// dropped while its speed 120 still sets the maximum.
TEST(SplitTrips, TheTripRuleOnHandMadeDays) {
    struct Case {
        const char* what;
        uint32_t marker;
        std::vector<Record> records;
        std::vector<std::string> trips;
    } cases[] = {
        {"one trip, the key text of its first record",
         kMarkerWithKey,
         {{at(8, 0, 0), 0x78563412}, {at(8, 0, 5).speed(60), 0x11111111}},
         {"[0,2) #1 B 2000 60 12345678 08:00:00 08:00:05"}},
        {"New starts a trip; a New on the day's first record is one start",
         kMarkerWithKey,
         {{at(8, 0, 0).new_trip()}, {at(8, 0, 5)}, {at(9, 0, 0).new_trip(), 0xaabbccdd}, {at(9, 0, 5)}},
         {"[0,2) #1 B 2000 50 12345678 08:00:00 08:00:05", "[2,4) #3 B 2000 50 ddccbbaa 09:00:00 09:00:05"}},
        {"a change of the private flag starts a trip both ways",
         kMarkerWithKey,
         {{at(8, 0, 0)}, {at(8, 0, 5).priv()}, {at(8, 0, 9).priv()}, {at(8, 1, 0)}},
         {"[0,1) #1 B 1000 50 12345678 08:00:00 08:00:00", "[1,3) #2 P 2000 50 12345678 08:00:05 08:00:09",
          "[3,4) #4 B 1000 50 12345678 08:01:00 08:01:00"}},
        {"speed 251 is not counted: it neither starts, splits nor adds; 250 is counted",
         kMarkerWithKey,
         {{at(7, 0, 0).speed(251).new_trip().priv()},
          {at(8, 0, 0).speed(250)},
          {at(8, 0, 5).speed(300).new_trip().priv().trian(9000)},
          {at(8, 0, 9)}},
         {"[1,4) #2 B 2000 250 12345678 08:00:00 08:00:09"}},
        {"a day of records above 250 km/h has no trips", kMarkerWithKey, {{at(8, 0, 0).speed(251)}}, {}},
        {"a step of 10 km or more is left out, its speed still counts",
         kMarkerWithKey,
         {{at(8, 0, 0).trian(99999)}, {at(8, 0, 5).trian(100000).speed(120)}, {at(8, 0, 9)}},
         {"[0,3) #1 B 100999 120 12345678 08:00:00 08:00:09"}},
        {"broken times are not departure or arrival, but add distance",
         kMarkerWithKey,
         {{at(24, 0, 0)}, {at(8, 60, 0)}, {at(8, 0, 5)}, {at(8, 0, 60)}},
         {"[0,4) #1 B 4000 50 12345678 08:00:05 08:00:05"}},
        {"NaN positions are not departure or arrival; an infinite one is",
         kMarkerWithKey,
         {{at(8, 0, 0).lon(kNaN)}, {at(8, 0, 5).lat(kInfinity)}, {at(8, 0, 9).lat(kNaN)}},
         {"[0,3) #1 B 3000 50 12345678 08:00:05 08:00:05"}},
        {"a trip without a valid record has no times",
         kMarkerWithKey,
         {{at(8, 0, 0)}, {at(25, 0, 0).new_trip()}, {at(8, 0, 0).lon(kNaN)}},
         {"[0,1) #1 B 1000 50 12345678 08:00:00 08:00:00", "[1,3) #2 B 2000 50 12345678 - -"}},
        {"20-byte records have no driver",
         kMarkerImported,
         {{at(8, 0, 0)}, {at(8, 0, 5).new_trip()}},
         {"[0,1) #1 B 1000 50 none 08:00:00 08:00:00", "[1,2) #2 B 1000 50 none 08:00:05 08:00:05"}},
        {"no records, no trips", kMarkerWithKey, {}, {}},
    };
    for (const Case& c : cases) {
        // The marker chooses the record layout; with kMarkerImported the keys below are written
        // but no trip gets a driver.
        DayFileWriter f(c.marker);
        for (const Record& r : c.records) f.add(r.fix, r.key);
        std::vector<std::string> got;
        // Empty options are the defaults, the same as given to analyze_day_bytes below.
        const std::vector<Trip> trips = split_trips(f.bytes(), {});
        for (const Trip& t : trips) got.push_back(describe(t));
        EXPECT_EQ(got, c.trips) << c.what;
        // The trips together must add or lose nothing compared with the day's own scan, including
        // on a day with no records.
        EXPECT_EQ(summary_of_trips(trips), analyze_day_bytes(f.bytes(), {})) << c.what;
    }
}

// The first record has a NaN longitude, so the departure is record 1 with its course, key and
// date; the arrival is record 2 even at speed 0.
TEST(SplitTrips, DepartureAndArrivalAreTheWholeRecords) {
    DayFileWriter f(kMarkerWithKey);
    f.add(at(8, 0, 0).lon(kNaN)).add(at(8, 0, 5).lon(17.25f).lat(48.5f).course(90), 0x01020304)
        .add(at(8, 3, 0).lon(17.5f).lat(48.75f).speed(0)).add(at(8, 4, 0).speed(280));
    const std::vector<Trip> trips = split_trips(f.bytes(), {});
    ASSERT_EQ(trips.size(), 1u);
    const Tgps_record& start = trips[0].start.value();
    EXPECT_EQ(start.Lon, 17.25f);
    EXPECT_EQ(start.Lat, 48.5f);
    EXPECT_EQ(start.Crs, 90);
    EXPECT_EQ(start.Dallas, "04030201");
    EXPECT_EQ(calendar_year(start), 2009);
    EXPECT_EQ(trips[0].end.value().Lon, 17.5f);
    EXPECT_EQ(trips[0].end.value().Lat, 48.75f);
    EXPECT_EQ(trips[0].end_record, 4u);  // the record above 250 km/h closes the range, not the arrival
}

// The second option field reads this keyed file as 20-byte records, so the trip has no driver key
// even though the file stores one.
TEST(SplitTrips, ForcedTwentyByteRecordsHaveNoDriver) {
    DayFileWriter f(kMarkerWithKey);
    f.add(at(8, 0, 0), 0);
    const std::vector<Trip> trips = split_trips(f.bytes(), {1.0, true});
    ASSERT_FALSE(trips.empty());
    EXPECT_FALSE(trips[0].driver_key);
}

TEST(SplitTrips, TripsOfRandomCardsAddUpToTheDaysSummaries) {
    // Random cards (fixed seed): speeds across 250, New bits, runs of private
    // records, steps across 10 km, broken times and positions, both record
    // sizes, files cut inside the last record, several coefficients. The
    // trips must be those of a plain walk, and add up to the day's summary
    // (what the card scan shows) to the last bit.
    std::mt19937 random(20100812);
    // Every third day, from day 0, is written with the imported marker.
    for (int day = 0; day < 120; ++day) {
        DayFileWriter f(day % 3 ? kMarkerWithKey : kMarkerImported);
        // Zero records is possible and must give no trips.
        const int records = static_cast<int>(random() % 2500);
        bool priv = false;
        for (int i = 0; i < records; ++i) {
            if (random() % 200 == 0) priv = !priv;
            // About one speed in 20 lies in 251 to 350, above the counting limit; the rest are 0
            // to 250.
            const uint32_t speed = random() % 20 == 0 ? 251 + random() % 100 : random() % 251;
            // About one step in 50 lies in 95000 to 104999, on both sides of the 100000 step that
            // is dropped.
            const uint32_t step = random() % 50 == 0 ? 95000 + random() % 10000 : random() % 4000;
            RawRecord r;
            r.w1 = encode_status(3, random() % 300 == 0, speed, random() % 360, 8, priv, 0);
            r.w2 = encode_distance(0, step);
            // Hours up to 24 and minutes and seconds up to 60 give broken times.
            r.w3 = encode_time(8, 8, 12, random() % 25, random() % 61, random() % 61);
            r.w4 = word_from_float(random() % 100 == 0 ? kNaN : 17.0f + float(random() % 1000) / 1000.0f);
            r.w5 = word_from_float(48.0f + float(random() % 1000) / 1000.0f);
            r.key = random();
            f.add(r);
        }
        std::string bytes = f.bytes();
        // Every fifth day loses 4 to 16 bytes from its end, cutting into the last record.
        if (day % 5 == 4 && bytes.size() > 40) bytes.resize(bytes.size() - 4 * (1 + random() % 4));
        for (const DayFileOptions options : {DayFileOptions{1.0, false}, DayFileOptions{1.05, false},
                                             DayFileOptions{0.97, false}, DayFileOptions{1.1, true}}) {
            const std::vector<Trip> trips = split_trips(bytes, options);
            const test::ReferenceDay walk = test::reference_day(bytes, options);
            ASSERT_EQ(trips.size(), walk.trips.size()) << day;
            for (size_t i = 0; i < trips.size(); ++i) {
                EXPECT_EQ(trips[i].first_record, walk.trips[i].first_record) << day << " " << i;
                // Trips tile the records: each ends where the next starts and the last ends at the
                // decoded record count, so uncounted records between trips belong to the earlier
                // one.
                EXPECT_EQ(trips[i].end_record, i + 1 < trips.size() ? walk.trips[i + 1].first_record
                                                                    : decode_records(bytes, options).size());
                EXPECT_EQ(trips[i].distance_units, walk.trips[i].units) << day << " " << i;
                EXPECT_EQ(trips[i].recorded_private, walk.trips[i].priv) << day << " " << i;
                EXPECT_EQ(trips[i].max_speed, walk.trips[i].max_speed) << day << " " << i;
            }
            const Tgps_zaznam summary = analyze_day_bytes(bytes, options);
            EXPECT_EQ(summary_of_trips(trips), summary) << day << " " << options.koeficient;
            // Added by hand, as a reader of the trips would.
            double units = 0.0, private_units = 0.0;
            for (const Trip& t : trips) {
                units += t.distance_units;
                if (t.recorded_private) private_units += t.distance_units;
            }
            // Compared exactly with no tolerance, so the summary must come out to the same bits as
            // this plain sum of trip units divided by kUnitsPerKm.
            EXPECT_EQ(units / kUnitsPerKm, summary.Prejd) << day << " " << options.koeficient;
            EXPECT_EQ(private_units / kUnitsPerKm, summary.PrejdSukr) << day << " " << options.koeficient;
        }
    }
}

// Every record a trip offers for a split is one where the split really
// starts a trip, with that trip's departure; no other record of the trip is.
TEST(SplitPoints, AreTheRecordsWhereASplitStartsATripWithItsDeparture) {
    struct Case {
        const char* what;
        std::vector<Record> records;
        size_t trip;                          // which of the day's trips
        std::vector<std::string> points;      // "#number departure"
    } cases[] = {
        {"each counted record after the first, its own time",
         {{at(8, 0, 0)}, {at(8, 0, 5)}, {at(8, 1, 0)}},
         0,
         {"#2 08:00:05", "#3 08:01:00"}},
        {"only the trip's own records: the next trip's are not offered",
         {{at(8, 0, 0)}, {at(8, 0, 5)}, {at(9, 0, 0).new_trip()}, {at(9, 0, 5)}},
         0,
         {"#2 08:00:05"}},
        {"the day's second trip offers its records after its first",
         {{at(8, 0, 0)}, {at(9, 0, 0).new_trip()}, {at(9, 0, 5)}, {at(9, 1, 0)}},
         1,
         {"#3 09:00:05", "#4 09:01:00"}},
        {"a record above 250 km/h is no split point; a broken time departs at the next valid fix",
         {{at(8, 0, 0)}, {at(8, 0, 5).speed(251)}, {at(24, 0, 0)}, {at(8, 0, 9).lon(kNaN)}, {at(8, 1, 0)}},
         0,
         {"#3 08:01:00", "#4 08:01:00", "#5 08:01:00"}},
        {"no valid fix to the trip's end: no departure",
         {{at(8, 0, 0)}, {at(8, 0, 5)}, {at(25, 0, 0)}, {at(9, 0, 0).new_trip()}},
         0,
         {"#2 08:00:05", "#3 -"}},
        {"a one-record trip offers nothing", {{at(8, 0, 0)}, {at(9, 0, 0).new_trip()}}, 0, {}},
    };
    for (const Case& c : cases) {
        DayFileWriter f(kMarkerWithKey);
        for (const Record& r : c.records) f.add(r.fix, r.key);
        const std::vector<Trip> trips = split_trips(f.bytes(), {});
        ASSERT_LT(c.trip, trips.size()) << c.what;
        const Trip& trip = trips[c.trip];
        std::vector<std::string> got;
        // In the 251 case, record #2 is no point and records #3 to #5 all depart at 08:01:00, the
        // first valid fix from each.
        const std::vector<SplitPoint> points = split_points(f.bytes(), {}, trip);
        for (const SplitPoint& p : points) got.push_back(c_format("#%zu %s", p.record_number, clock(p.start).c_str()));
        EXPECT_EQ(got, c.points) << c.what;
        // Split at each record of the trip: a trip starts there exactly at the points, departing as they say.
        for (size_t record = trip.record_number + 1; record <= trip.end_record; ++record) {
            // Each pair asks for a forced split at one record number.
            const std::vector<Trip> split = split_trips(f.bytes(), {}, {{record, true}});
            const auto started = std::find_if(split.begin(), split.end(),
                                              [&](const Trip& t) { return t.record_number == record; });
            const auto point = std::find_if(points.begin(), points.end(),
                                            [&](const SplitPoint& p) { return p.record_number == record; });
            // A trip must start at the record exactly when split_points offered it.
            ASSERT_EQ(started != split.end(), point != points.end()) << c.what << ", record " << record;
            if (point != points.end()) EXPECT_EQ(started->start, point->start) << c.what << ", record " << record;
        }
    }
}
