#pragma once
// What the user is told about the database: a damaged file put aside, and
// changes that are not saved and why. The texts are templates ("%1" stands
// for a value) so a window can give them in the screen's language; the
// defaults are the program's own Slovak texts, which the command line prints.
#include <string>
#include <vector>

#include "store/store.h"

namespace tripdesk::store {

// SQLite's message, the new name.
inline constexpr const char* kSlovakDamaged = "Databáza bola poškodená (%1), odložená je ako %2; začína sa nová.";
inline constexpr const char* kSlovakDamagedKept = "Databáza je poškodená (%1) a nedá sa odložiť; pokračuje sa bez nej.";
inline constexpr const char* kSlovakReadOnly = "Zmeny sa neukladajú: do priečinka databázy nemožno zapisovať (%1).";
inline constexpr const char* kSlovakNewerVersion = "Zmeny sa neukladajú: databázu %1 zapísala novšia verzia programu.";
inline constexpr const char* kSlovakCannotOpen = "Zmeny sa neukladajú: databázu nemožno otvoriť (%1).";

// When (UTC), the damaged file, the rows of each table.
inline constexpr const char* kSlovakRecovered =
    "Databáza bola obnovená %1 UTC z poškodeného súboru %2; zachránené riadky: %3. "
    "Správa sa zobrazuje, kým ju nepotvrdíte (v okne Denník jázd alebo príkazom tripdesk journal recovery "
    "--acknowledge).";
inline constexpr const char* kSlovakRecoveredTable = "%1 %2 (stratené: %3)";  // what, saved, lost
inline constexpr const char* kSlovakLostUnknown = "nezistené";
inline constexpr const char* kSlovakTableDrivers = "mená vodičov";
inline constexpr const char* kSlovakTableOdometer = "stavy počítadla";
inline constexpr const char* kSlovakTableTrips = "poznámky k jazdám";
inline constexpr const char* kSlovakTableAddresses = "zistené adresy";
// Why the journal is not made: its stored entries cannot be read.
inline constexpr const char* kSlovakInUse =
    "Databázu %1 práve používa iný program; denník sa nevytvára, aby nechýbali uložené údaje.";
inline constexpr const char* kSlovakUnreadable =
    "Databázu %1 nemožno čítať (%2); denník sa nevytvára, aby nechýbali uložené údaje.";

// Addresses the cache could not keep (GeocodingCache::skipped_writes): the reason.
inline constexpr const char* kSlovakCacheNotSaved = "Zistené adresy sa neuložili do databázy (%1).";

struct StoreNoticeTexts {
    std::string damaged = kSlovakDamaged;
    std::string damaged_kept = kSlovakDamagedKept;
    std::string read_only = kSlovakReadOnly;
    std::string newer_version = kSlovakNewerVersion;
    std::string cannot_open = kSlovakCannotOpen;
    std::string recovered = kSlovakRecovered;
    std::string recovered_table = kSlovakRecoveredTable;
    std::string lost_unknown = kSlovakLostUnknown;
    std::string table_drivers = kSlovakTableDrivers;
    std::string table_odometer = kSlovakTableOdometer;
    std::string table_trips = kSlovakTableTrips;
    std::string table_addresses = kSlovakTableAddresses;
    std::string in_use = kSlovakInUse;
    std::string unreadable = kSlovakUnreadable;
    std::string cache_not_saved = kSlovakCacheNotSaved;
};

// The database's condition, one text per fact; none when all is well.
std::vector<std::string> store_notices(const StoreCondition& condition, const StoreNoticeTexts& texts = {});

// One text per recovery not yet acknowledged: what was saved and lost of the
// tables the user entered and of the address cache.
std::vector<std::string> recovery_notices(const std::vector<Recovery>& recoveries, const StoreNoticeTexts& texts = {});

// Why the stored entries are not known (content_read() false), naming the
// file `path`; empty when they are.
std::string unread_content_notice(const StoreCondition& condition, const std::string& path,
                                  const StoreNoticeTexts& texts = {});

}  // namespace tripdesk::store
