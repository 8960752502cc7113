#pragma once
// What the journal tells the user besides its rows: places shown only as
// coordinates and why, a damaged database put aside, edits that are not
// saved and why. The texts are templates ("%1", "%2" stand for the values)
// so the window can give them in the screen's language; the defaults are
// the program's own Slovak texts, which the command line prints.
#include <string>
#include <vector>

#include "journal/journal.h"
#include "store/store.h"

namespace tripdesk::journal {

struct NoticeTexts {
    std::string coordinates_only = "Miesta len so súradnicami: %1 (%2).";  // count, why
    std::string why_offline = "adresy sa nezisťovali";
    std::string why_no_key = "nie je zadaný kľúč služby";
    std::string why_lookup_failed = "služba adresu nedala: %1";  // the service's problem
    std::string why_bad_position = "zaznamenaná poloha nie je na Zemi";
    std::string damaged = "Databáza bola poškodená (%1), odložená je ako %2; začína sa nová.";  // SQLite's message, new name
    std::string damaged_kept = "Databáza je poškodená (%1) a nedá sa odložiť; denník sa zobrazuje bez nej.";
    std::string read_only = "Zmeny sa neukladajú: do priečinka databázy nemožno zapisovať (%1).";
    std::string newer_version = "Zmeny sa neukladajú: databázu %1 zapísala novšia verzia programu.";
    std::string cannot_open = "Zmeny sa neukladajú: databázu nemožno otvoriť (%1).";
};

// The database's condition, one text per fact; none when all is well.
std::vector<std::string> store_notices(const store::StoreCondition& condition, const NoticeTexts& texts = {});

// The coordinates-only count with the first reason; empty when there are none.
std::string coordinates_notice(const CoordinatesOnly& places, const NoticeTexts& texts = {});

// `text` with %1, %2, ... replaced by the values in order.
std::string fill_in(std::string_view text, const std::vector<std::string>& values);

}  // namespace tripdesk::journal
