#pragma once
// Merging and splitting the journal's trips (store/trip_regrouping.h): a
// merge joins the trip starting at a record with the next trip of its day
// file, a split starts a new trip at a counted record inside one. Each is a
// ledger entry, a correction with the user's reason; the journal and the GPX
// export read the day's trips through them, so the day's kilometres stay
// what they were.
#include <optional>
#include <string>
#include <vector>

#include "common/refusal.h"
#include "common/text.h"
#include "common/time_zone.h"
#include "journal/journal.h"
#include "settings/settings.h"
#include "store/author.h"
#include "store/database.h"
#include "store/ledger.h"
#include "track/day_file.h"

namespace tripdesk::journal {

// Why a merge or split cannot be made.
inline constexpr TextId kRegroupNoDayFileText{"txt_regroup_no_day_file", "Na karte nie je súbor dňa %s"};
inline constexpr TextId kRegroupNoTripText{"txt_regroup_no_trip", "Dňa %s nezačína žiadna jazda záznamom č. %s !!!"};
inline constexpr TextId kRegroupLastTripText{
    "txt_regroup_last_trip", "Jazda od záznamu č. %s je posledná jazda dňa %s: nie je s čím ju zlúčiť"};
inline constexpr TextId kRegroupPrivateDiffersText{
    "txt_regroup_private_differs",
    "Jazdy od záznamov č. %s a %s sa líšia súkromným prepínačom zariadenia: zlúčiť ich nemožno"};
inline constexpr TextId kRegroupOutsideText{
    "txt_regroup_outside", "Záznam č. %s nie je vnútri jazdy od záznamu č. %s (jej záznamy sú č. %s až %s)"};
inline constexpr TextId kRegroupReasonMissingText{"txt_regroup_reason_missing",
                                                  "Zlúčenie alebo rozdelenie jázd potrebuje dôvod"};

// A merge or split that cannot be made: nothing was written.
class RegroupRefused : public Refused {
public:
    using Refused::Refused;
};

// The day file whose trips are regrouped.
struct RegroupDay {
    std::string vehicle;      // the vehicle label
    std::string card_folder;  // the card's root or image folder
    CardDay day;
    track::DayFileOptions options;  // Koeficient, Force20byte: as the journal reads the day
};

// The day file of `date` on the card with the settings' day file options;
// RegroupRefused when the card has no day file of that date.
RegroupDay regroup_day(const app::Settings& settings, const std::string& vehicle, const std::string& card_folder,
                       const CalendarDate& date);

// Joins the trip that starts at counted record `record` with the next trip
// of the day. Refused (RegroupRefused) without a reason, when no trip starts
// there, when it is the day's last trip, or when the tracker's private flag
// differs between the two. Throws IoError when the day file cannot be read,
// store::SqliteError when the entry cannot be written.
store::LedgerEntry merge_trips(store::Database& db, const RegroupDay& day, int record, const std::string& reason,
                               const store::Author& author = store::Author::now());

// A record the trip can be split at, with the departure of the trip a
// split there starts, in the journal's local time.
struct SplitChoice {
    int record = 0;  // a counted record, from 1
    std::optional<LocalDateTime> departure;  // none when no record from it to the trip's end is a valid fix
};

// The records split_trip accepts for the trip that starts at `record`, in
// order, with their departures in `zone` (JournalTimeZone). Refused
// (RegroupRefused) when no trip starts there; throws IoError when the day
// file cannot be read.
std::vector<SplitChoice> split_choices(store::Database& db, const RegroupDay& day, int record, const TimeZone& zone);

// Starts a new trip at counted record `at` of the trip that starts at
// `record`. Refused without a reason, when no trip starts at `record`, or
// when `at` is not a counted record of that trip after its first.
store::LedgerEntry split_trip(store::Database& db, const RegroupDay& day, int record, int at,
                              const std::string& reason, const store::Author& author = store::Author::now());

}  // namespace tripdesk::journal
