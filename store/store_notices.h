#pragma once
// What the user is told about the database: a damaged file put aside, and
// changes that are not saved and why. The texts are templates ("%1" stands
// for a value) so a window can give them in the screen's language; the
// defaults are the program's own Slovak texts, which the command line prints.
#include <string>
#include <vector>

#include "store/store.h"

namespace tripdesk::store {

struct StoreNoticeTexts {
    std::string damaged = "Databáza bola poškodená (%1), odložená je ako %2; začína sa nová.";  // SQLite's message, new name
    std::string damaged_kept = "Databáza je poškodená (%1) a nedá sa odložiť; pokračuje sa bez nej.";
    std::string read_only = "Zmeny sa neukladajú: do priečinka databázy nemožno zapisovať (%1).";
    std::string newer_version = "Zmeny sa neukladajú: databázu %1 zapísala novšia verzia programu.";
    std::string cannot_open = "Zmeny sa neukladajú: databázu nemožno otvoriť (%1).";
};

// The database's condition, one text per fact; none when all is well.
std::vector<std::string> store_notices(const StoreCondition& condition, const StoreNoticeTexts& texts = {});

}  // namespace tripdesk::store
