// The journal in the local time of a real time zone: each trip dated by its
// local departure, summer and winter time, the two change nights, a trip
// across local midnight and one across New Year, rows in departure order.
#include <gtest/gtest.h>

#include "journal/journal_build.h"
#include "journal/journal_cells.h"
#include "store/store.h"
#include "support/temp_folder.h"
#include "track/day_file_writer.h"

namespace tripdesk::journal {
namespace {

using namespace std::chrono;
using testing::TempFolder;

struct UtcTime {
    int y, m, d, h, min;
};

track::Fix fix_at(const UtcTime& t, float lat) {
    return track::fix(t.d, t.m, t.y).time(t.h, t.min, 0).speed(50).trian(1000).lat(lat).lon(17.1f);
}

// One day file per departure's UTC date; each trip two fixes, departure and arrival (UTC).
struct TripAt {
    const char* what;
    UtcTime departure, arrival;
    // As the journal shows it in Bratislava: date, departure, arrival cells.
    const char* date;
    const char* start;
    const char* end;
};

const TripAt kTrips[] = {
    {"winter", {2009, 1, 15, 7, 0}, {2009, 1, 15, 7, 30}, "15/01/2009", "08:00", "08:30"},
    {"spring change night", {2009, 3, 29, 0, 30}, {2009, 3, 29, 1, 30}, "29/03/2009", "01:30", "03:30"},
    // Recorded on 15 June UTC, driven after midnight at home: listed on 16 June before the 08:00 trip.
    {"summer night", {2009, 6, 15, 22, 40}, {2009, 6, 15, 23, 59}, "16/06/2009", "00:40", "01:59"},
    {"summer morning", {2009, 6, 16, 6, 0}, {2009, 6, 16, 6, 30}, "16/06/2009", "08:00", "08:30"},
    {"across local midnight", {2009, 6, 20, 21, 30}, {2009, 6, 20, 22, 30}, "20/06/2009", "23:30",
     "21/06/2009 00:30"},
    {"autumn change night", {2009, 10, 25, 0, 30}, {2009, 10, 25, 1, 30}, "25/10/2009", "02:30", "02:30"},
    {"New Year", {2009, 12, 31, 23, 30}, {2010, 1, 1, 0, 10}, "01/01/2010", "00:30", "01:10"},
};

std::string file_name(const UtcTime& t) {
    char name[16];
    std::snprintf(name, sizeof name, "%02d%02d%02d.GPS", t.d, t.m, t.y % 100);
    return name;
}

class JournalLocalTime : public ::testing::Test {
protected:
    void SetUp() override {
        // Trips of one UTC date share its file, in time order.
        std::map<std::tuple<int, int, int>, std::vector<const TripAt*>> by_day;
        for (const TripAt& t : kTrips) by_day[{t.departure.y, t.departure.m, t.departure.d}].push_back(&t);
        for (auto& [date, trips] : by_day) {
            std::sort(trips.begin(), trips.end(), [](const TripAt* a, const TripAt* b) {
                return a->departure.h * 60 + a->departure.min < b->departure.h * 60 + b->departure.min;
            });
            track::DayFileWriter f(track::kMarkerWithKey);
            float lat = 48.1f;
            for (const TripAt* t : trips) {
                f.add(fix_at(t->departure, lat).new_trip(), 0x78563412);
                f.add(fix_at(t->arrival, lat + 0.01f), 0x78563412);
                lat += 0.1f;
            }
            const std::string name = file_name(trips.front()->departure);
            f.save(card_.file(name));
            days_.push_back({CalendarDate{year(std::get<0>(date)), month(static_cast<unsigned>(std::get<1>(date))),
                                          day(static_cast<unsigned>(std::get<2>(date)))},
                             name});
        }
    }

    Journal build(const CalendarDate& from, const CalendarDate& to, const std::string& zone = "Europe/Bratislava") {
        store::GeocodingCache cache(store_.db(), 30);
        geo::CachedLookup addresses(cache, nullptr, "s", from);
        const CataloguePlaces none;
        const geo::Gazetteer no_towns;
        PlaceNamer namer(none, addresses, no_towns, {.no_request = CoordinatesOnly::Why::offline});
        JournalRequest request;
        request.vehicle = "BA-123AB";
        request.card_folder = card_.path();
        request.card_days = days_;
        request.from = from;
        request.to = to;
        request.options.zone = TimeZone::load(zone);
        NoProgress progress;
        return build_journal(request, store_.db(), namer, progress);
    }

    TempFolder card_;
    std::vector<CardDay> days_;
    store::Store store_ = store::Store::in_memory();
};

const CalendarDate kYearStart{year(2009), month(1), day(1)};
const CalendarDate kYearEnd{year(2010), month(1), day(31)};

TEST_F(JournalLocalTime, EachTripAtItsLocalTimeAndDateInDepartureOrder) {
    const Journal j = build(kYearStart, kYearEnd);
    ASSERT_EQ(j.trips.size(), std::size(kTrips));
    // The table lists the trips in departure order, so rows and cases pair up.
    for (size_t i = 0; i < j.trips.size(); ++i) {
        const auto cells = row_cells(j.trips[i], {});
        EXPECT_EQ(cells[0], kTrips[i].date) << kTrips[i].what;
        EXPECT_EQ(cells[1], kTrips[i].start) << kTrips[i].what;
        EXPECT_EQ(cells[2], kTrips[i].end) << kTrips[i].what;
    }
    EXPECT_TRUE(j.trips[4].crosses_midnight());
    EXPECT_EQ(j.trips[4].date, (CalendarDate{year(2009), month(6), day(20)}));
    EXPECT_EQ(j.trips[2].day_file, (CalendarDate{year(2009), month(6), day(15)}));  // the key of its entries
}

TEST_F(JournalLocalTime, APeriodHoldsTheTripsDepartingOnItsLocalDates) {
    const CalendarDate jun15{year(2009), month(6), day(15)}, jun16{year(2009), month(6), day(16)};
    EXPECT_TRUE(build(jun15, jun15).trips.empty());  // its only trip departs on 16 June at home
    const Journal j16 = build(jun16, jun16);
    ASSERT_EQ(j16.trips.size(), 2u);
    EXPECT_EQ(time_cell(j16.trips[0].start_seconds), "00:40");
    EXPECT_EQ(time_cell(j16.trips[1].start_seconds), "08:00");

    // New Year's trip belongs to 2010 at home and to 2009 in UTC.
    const CalendarDate jan1{year(2010), month(1), day(1)}, dec31{year(2009), month(12), day(31)};
    EXPECT_EQ(build(jan1, jan1).trips.size(), 1u);
    EXPECT_EQ(build(dec31, dec31, "UTC").trips.size(), 1u);
    EXPECT_TRUE(build(dec31, dec31).trips.empty());

    // West of Greenwich the summer night trip stays on 15 June.
    EXPECT_EQ(build(jun15, jun15, "America/New_York").trips.size(), 1u);
}

}  // namespace
}  // namespace tripdesk::journal
