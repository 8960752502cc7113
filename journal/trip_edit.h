#pragma once
// The journal's one way to change what a trip says (its purpose, business
// partner or category) and to read what it says now, for the command line,
// the journal window and whatever else proposes values (trip suggestions).
// Every change is a ledger entry: a completion when it fills an empty
// purpose or partner within JournalLockDays days after the trip's date,
// otherwise a correction, which needs a reason.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "common/iso_date.h"
#include "store/annotations.h"
#include "store/author.h"
#include "store/database.h"
#include "store/ledger.h"

namespace tripdesk::journal {

enum class TripField { purpose, partner, category };
std::string_view field_name(TripField field);  // "purpose", "partner", "category"

struct TripEdit {
    std::string vehicle;     // the vehicle label
    store::TripPlace trip;   // its day file's date and first counted record
    CalendarDate trip_date;  // the local date of its start: its lock runs from it
    TripField field = TripField::purpose;
    // The new value; a category by name ("business", "private", "commute"),
    // "" for the recorded one.
    std::string value;
    std::string reason;  // required for a correction
};

struct EditRules {
    CalendarDate today;  // in the journal's time zone
    int lock_days = 7;   // JournalLockDays
    store::Author author;
    bool reason_required = true;
};

// Whether filling an empty value of a trip of `trip_date` is still a completion on `today`.
bool within_lock(const CalendarDate& trip_date, const CalendarDate& today, int lock_days);

// Appends the edit and returns its entry; none when the trip already says
// that. Throws store::ReasonMissing (a correction without a reason; nothing
// written), std::invalid_argument (no such category), store::SqliteError.
std::optional<store::LedgerEntry> append_trip_edit(store::Database& db, const TripEdit& edit, const EditRules& rules);

// The current values after every completion and correction of the
// vehicle's trips whose day files are dated from `from` to `to`; trips the
// user never changed are absent (their values are as recorded).
std::map<store::TripPlace, store::TripAnnotation> current_trip_values(store::Database& db, std::string_view vehicle,
                                                                      const CalendarDate& from, const CalendarDate& to);

}  // namespace tripdesk::journal
