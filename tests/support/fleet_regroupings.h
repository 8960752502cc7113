#pragma once
// The user's merges and splits of the small fleet (tests/support/fleet_fixture.h),
// entered as the journal enters them:
//   CC-333CC  20 April: the 09:00 trip (Peter) and the 11:00 one (Jan, put
//             down as the commute) become one trip, Peter's; the commute
//             note stays with a record that starts no trip any more
//   BB-222BB   5 March: the 06:00 trip becomes two at its 151st record
// So CC-333CC's April has a trip less and BB-222BB's March one more.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "journal/trip_regrouping.h"
#include "store/author.h"
#include "store/database.h"

namespace tripdesk::testing {

struct PlannedRegrouping {
    std::string label;
    int day, month, year;
    int record;  // the trip's first record, from 1
    int at = 0;  // a split's record; 0 for a merge
};

inline std::vector<PlannedRegrouping> small_fleet_regroupings() {
    return {{"CC-333CC", 20, 4, 2026, 1}, {"BB-222BB", 5, 3, 2026, 1, 151}};
}

inline CalendarDate regrouped_date(const PlannedRegrouping& r) {
    using namespace std::chrono;
    return CalendarDate{year(r.year), month(static_cast<unsigned>(r.month)), day(static_cast<unsigned>(r.day))};
}

inline std::string regrouped_file_name(const PlannedRegrouping& r) {
    char name[16];
    std::snprintf(name, sizeof name, "%02d%02d%02d.GPS", r.day, r.month, r.year % 100);
    return name;
}

// Enters them into the database; `images` is the folder holding the card images ("_images/").
inline void enter_small_fleet_regroupings(store::Database& db, const std::string& images) {
    const store::Author author{"2026-05-02 10:00:00", "jan"};
    for (const PlannedRegrouping& r : small_fleet_regroupings()) {
        const journal::RegroupDay day{r.label, images + r.label + "/", {regrouped_date(r), regrouped_file_name(r)}, {}};
        if (r.at == 0)
            journal::merge_trips(db, day, r.record, "zastávka na čerpacej stanici", author);
        else
            journal::split_trip(db, day, r.record, r.at, "dve cesty", author);
    }
}

}  // namespace tripdesk::testing
