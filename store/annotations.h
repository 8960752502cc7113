#pragma once
// What the user notes about a trip: its purpose, its business partner and a
// correction of its category (business, private, commute; the tracker's
// private flag gives the recorded one). A trip is named by the vehicle
// label, the date of its day file and the number (from 1) of its first
// counted record, which stay the same across re-scans and card images.
// Labels are compared as vehicle_key gives them.
//
// Every change is a ledger entry (store/ledger.h) that adds to what was
// there; the current values are derived from the entries in their order.
// Each change is one transaction that concerns only its own field: two edits
// of one trip at the same time (two programs, two windows) both stay.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/iso_date.h"
#include "store/database.h"
#include "store/ledger.h"
#include "store/trip_category.h"

namespace tripdesk::store {

struct TripAnnotation {
    std::string purpose;
    // The corrected private flag (none: as the tracker recorded it); a
    // commute is no private trip.
    std::optional<bool> corrected_private;
    std::string partner;
    bool commute = false;  // corrected to the commute between home and work
    bool operator==(const TripAnnotation&) const = default;
    // The trip's flag: the correction, else as recorded.
    bool private_given(bool recorded_private) const { return corrected_private.value_or(recorded_private); }
    // The corrected category; none: as recorded.
    std::optional<TripCategory> category() const;
    TripCategory category_given(bool recorded_private) const {
        return category().value_or(recorded_category(recorded_private));
    }
};

// (day, record number) of a vehicle's trip.
using TripPlace = std::pair<CalendarDate, int>;

// The current notes of the trips the entries name (entries of one vehicle,
// in order of entry). Trips whose notes are all back to none are left out.
std::map<TripPlace, TripAnnotation> annotations_of(const std::vector<LedgerEntry>& entries);

// The vehicle's annotations of trips whose day files are dated from `from` to `to`, inclusive.
std::map<TripPlace, TripAnnotation> trip_annotations(Database& db, std::string_view vehicle, const CalendarDate& from,
                                                     const CalendarDate& to);

// Each setter appends an entry when the value differs from the current one
// and returns it as stored (none: nothing changed). Filling an empty purpose or
// partner is a completion while `note.completes`; anything else, and every
// change of the category (the tracker always records one), a correction.
std::optional<LedgerEntry> set_trip_purpose(Database& db, std::string_view vehicle, const TripPlace& trip,
                                            std::string_view purpose, const EditNote& note = {});
std::optional<LedgerEntry> set_trip_partner(Database& db, std::string_view vehicle, const TripPlace& trip,
                                          std::string_view partner, const EditNote& note = {});
// none: back to the recorded category.
std::optional<LedgerEntry> set_trip_category(Database& db, std::string_view vehicle, const TripPlace& trip,
                                           std::optional<TripCategory> category, const EditNote& note = {});
// The private flag as a category: private, business, or none (as recorded).
std::optional<LedgerEntry> set_trip_private(Database& db, std::string_view vehicle, const TripPlace& trip,
                                          std::optional<bool> corrected_private, const EditNote& note = {});

}  // namespace tripdesk::store
