#pragma once
// The day files a folder holds, named "DDMMYY.GPS" in any letter case (the
// tracker writes 150309.GPS, the logger import 150309.gps). Saving a card
// image and opening a card at its period both start from this list.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tripdesk::track {

struct DayFileName {
    int day = 0, month = 0, year = 0;  // as the name spells them; year is two-digit
    std::string name;                  // as it is in the folder
};

// The date a day file's name spells: "DDMMYY.GPS" in any letter case with
// day 1-31 and month 1-12; nullopt for any other name.
std::optional<DayFileName> parse_day_file_name(std::string_view name);

// The date a day file's name spells (two-digit years are 2000-2099); not
// ok() for a day the month lacks (31 February).
std::chrono::year_month_day date_of(const DayFileName& name);

// The folder's regular files named "DDMMYY.GPS" with day 1-31 and month 1-12
// (31 February included: the tracker's name is taken as it stands), ordered
// by year, month and day. When two names differ only in letter case the
// upper-case one is taken. Throws IoError when the folder cannot be listed.
std::vector<DayFileName> list_day_files(const std::string& folder);

// The calendar dates named by the folder's day files, oldest first; names
// that give no calendar date are left out; empty when the folder cannot be
// listed.
std::vector<std::chrono::year_month_day> day_file_dates(const std::string& folder);

}  // namespace tripdesk::track
