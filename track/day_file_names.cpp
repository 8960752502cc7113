#include "track/day_file_names.h"

#include <dirent.h>
#include <map>
#include <memory>
#include <tuple>

#include "common/ascii_case.h"
#include "common/file_system.h"
#include "common/io_error.h"
#include "common/paths.h"

namespace tripdesk::track {

namespace {

int two_digits(std::string_view s, size_t at) {
    const char a = s[at], b = s[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
    return (a - '0') * 10 + (b - '0');
}

// A regular file, after following a link: the entry's type where the file
// system gives it (no stat a file: a year of a fleet's cards is many
// thousand entries), else the file's own.
bool is_regular_entry(const dirent& e, const std::string& folder) {
    if (e.d_type == DT_REG) return true;
    if (e.d_type != DT_LNK && e.d_type != DT_UNKNOWN) return false;
    return is_file(join_path(folder, e.d_name));
}

}  // namespace

std::optional<DayFileName> parse_day_file_name(std::string_view name) {
    if (name.size() != 10) return std::nullopt;
    const std::string upper = upper_ascii(name);
    if (upper.compare(6, 4, ".GPS") != 0) return std::nullopt;
    const int day = two_digits(upper, 0), month = two_digits(upper, 2), year = two_digits(upper, 4);
    if (day < 1 || day > 31 || month < 1 || month > 12 || year < 0) return std::nullopt;
    return DayFileName{day, month, year, std::string(name)};
}

std::vector<DayFileName> list_day_files(const std::string& folder) {
    std::map<std::tuple<int, int, int>, DayFileName> days;  // (year, month, day)
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()), ::closedir);
    if (!dir) throw_errno(folder);
    while (const dirent* e = ::readdir(dir.get())) {
        const std::string name = e->d_name;
        const std::optional<DayFileName> file = parse_day_file_name(name);
        if (!file || !is_regular_entry(*e, folder)) continue;
        auto [it, inserted] = days.emplace(std::make_tuple(file->year, file->month, file->day), *file);
        if (!inserted && name == upper_ascii(name)) it->second.name = name;  // the upper-case spelling wins
    }
    std::vector<DayFileName> files;
    files.reserve(days.size());
    for (auto& [date, file] : days) files.push_back(std::move(file));
    return files;
}

std::chrono::year_month_day date_of(const DayFileName& name) {
    using namespace std::chrono;
    return year_month_day{year{2000 + name.year}, month{static_cast<unsigned>(name.month)},
                          day{static_cast<unsigned>(name.day)}};
}

std::vector<std::chrono::year_month_day> day_file_dates(const std::string& folder) {
    std::vector<std::chrono::year_month_day> dates;
    try {
        for (const DayFileName& f : list_day_files(folder)) {
            const auto date = date_of(f);
            if (date.ok()) dates.push_back(date);
        }
    } catch (const IoError&) {
        dates.clear();  // a folder that cannot be listed has no period to open at
    }
    return dates;
}

}  // namespace tripdesk::track
