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

struct StoreNoticeTexts {
    std::string damaged = kSlovakDamaged;
    std::string damaged_kept = kSlovakDamagedKept;
    std::string read_only = kSlovakReadOnly;
    std::string newer_version = kSlovakNewerVersion;
    std::string cannot_open = kSlovakCannotOpen;
};

// The database's condition, one text per fact; none when all is well.
std::vector<std::string> store_notices(const StoreCondition& condition, const StoreNoticeTexts& texts = {});

}  // namespace tripdesk::store
