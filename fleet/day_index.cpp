#include "fleet/day_index.h"

#include <sys/stat.h>

#include <set>

#include "common/file_system.h"
#include "common/io_error.h"
#include "fleet/day_summary_codec.h"
#include "store/day_summaries.h"
#include "track/day_file_names.h"

namespace tripdesk::fleet {

namespace {

store::DayFileStamp stamp_of(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) throw_errno(path);
    return {static_cast<int64_t>(st.st_size),
            static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + static_cast<int64_t>(st.st_mtim.tv_nsec)};
}

}  // namespace

int card_day_count(const FleetCard& card, const CalendarDate& from, const CalendarDate& to) {
    int count = 0;
    for (const track::DayFileName& f : track::list_day_files(card.folder)) {
        const CalendarDate date = track::date_of(f);
        if (date.ok() && date >= from && date <= to) ++count;
    }
    return count;
}

std::vector<CardDay> card_day_summaries(store::Database& db, const FleetCard& card, const CalendarDate& from,
                                        const CalendarDate& to, const SummaryOptions& options, Progress& progress,
                                        IndexUse& use) {
    const std::string options_text = summary_options_text(options.day_file, options.speeding);
    std::map<std::string, store::StoredDaySummary> stored = store::day_summaries(db, card.label);
    std::string folder = card.folder;
    if (!folder.empty() && folder.back() != '/') folder += '/';

    std::vector<CardDay> days;
    store::DaySummaryUpdate update;
    std::set<std::string> on_card;
    std::string bytes;
    for (const track::DayFileName& f : track::list_day_files(card.folder)) {
        on_card.insert(f.name);
        const CalendarDate date = track::date_of(f);
        if (!date.ok() || date < from || date > to) continue;
        progress.pump();
        const std::string path = folder + f.name;
        const store::DayFileStamp stamp = stamp_of(path);
        std::optional<DaySummary> summary;
        if (const auto s = stored.find(f.name);
            s != stored.end() && s->second.stamp == stamp && s->second.options == options_text)
            summary = decode_day_summary(s->second.summary);
        if (summary) {
            ++use.files_indexed;
        } else {
            read_whole_file_into(path, bytes);
            summary = summarize_day(bytes, options.day_file, options.speeding);
            update.changed[f.name] = {stamp, options_text, encode_day_summary(*summary)};
            ++use.files_read;
        }
        days.push_back({date, f.name, std::move(*summary)});
        progress.step();
    }
    for (const auto& [name, row] : stored)
        if (!on_card.count(name)) update.gone.push_back(name);
    try {
        store::update_day_summaries(db, card.label, update);
    } catch (const store::SqliteError& e) {
        if (use.not_saved.empty()) use.not_saved = e.what();
    }
    return days;
}

}  // namespace tripdesk::fleet
