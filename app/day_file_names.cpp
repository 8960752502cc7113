/*
 * Finds the day files of a folder by their DDMMYY.GPS names and returns one per date, in date
 * order. list_day_files reads the directory and checks each name's digits and ranges. It keys the
 * found files by (year, month, day) in an ordered map, which is what sorts the result by date.
 * day_file_dates turns that list into calendar dates and drops days that cannot exist.
 */
#include "app/day_file_names.h"

#include <dirent.h>
#include <map>
#include <memory>
#include <tuple>

#include "common/ascii_case.h"
#include "common/file_system.h"
#include "common/io_error.h"
#include "common/paths.h"
#include "track/path_lookup.h"

namespace tripdesk::app {

namespace {

// Returns -1 when either character is not a digit, so the caller's range checks reject the name.
// For example, "09" gives 9 and "0a" gives -1.
int two_digits(const std::string& s, size_t at) {
    const char a = s[at], b = s[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
    return (a - '0') * 10 + (b - '0');
}

}  // namespace

std::vector<DayFileName> list_day_files(const std::string& folder) {
    std::map<std::tuple<int, int, int>, DayFileName> days;  // (year, month, day)
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()), ::closedir);
    if (!dir) throw_errno(folder);
    while (const dirent* e = ::readdir(dir.get())) {
        const std::string name = e->d_name;
        // Exactly ten characters: six digits followed by the four of ".GPS".
        if (name.size() != 10) continue;
        const std::string upper = upper_ascii(name);
        if (upper.compare(6, 4, ".GPS") != 0) continue;
        const int day = two_digits(upper, 0), month = two_digits(upper, 2), year = two_digits(upper, 4);
        // The day is only checked against 1..31 here, so 310215.GPS still passes and
        // day_file_dates drops it later. The check year < 0 only catches non-digits, since two
        // digits give 0..99.
        if (day < 1 || day > 31 || month < 1 || month > 12 || year < 0) continue;
        if (!is_file(join_path(folder, name))) continue;
        auto [it, inserted] = days.emplace(std::make_tuple(year, month, day), DayFileName{day, month, year, name});
        // emplace keeps the first name seen for a date. A later duplicate replaces it only when
        // that later spelling is already all upper case; when no spelling is upper case, whichever
        // readdir returned first stays.
        if (!inserted && name == upper) it->second.name = name;  // the upper-case spelling wins
    }
    std::vector<DayFileName> files;
    files.reserve(days.size());
    for (auto& [date, file] : days) files.push_back(std::move(file));
    return files;
}

std::vector<std::chrono::year_month_day> day_file_dates(const std::string& folder) {
    using namespace std::chrono;
    std::vector<year_month_day> dates;
    try {
        for (const DayFileName& f : list_day_files(folder)) {
            const year_month_day date{year{2000 + f.year}, month{static_cast<unsigned>(f.month)},
                                      day{static_cast<unsigned>(f.day)}};
            // ok() rejects days the month lacks, such as 31/02, or 29/02 outside a leap year.
            if (date.ok()) dates.push_back(date);
        }
    } catch (const IoError&) {
        dates.clear();  // a folder that cannot be listed has no period to open at
    }
    return dates;
}

}  // namespace tripdesk::app
