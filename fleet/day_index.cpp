#include "fleet/day_index.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <set>
#include <thread>

#include "common/file_system.h"
#include "common/io_error.h"
#include "fleet/day_summary_codec.h"
#include "store/day_summaries.h"

namespace tripdesk::fleet {

namespace {

// The card's folder held open, so that each day file's stamp is looked up
// by its name alone rather than along the whole path.
class CardFolder {
public:
    explicit CardFolder(const std::string& path)
        : path_(path), fd_(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ < 0) throw_errno(path);
    }
    ~CardFolder() { ::close(fd_); }
    CardFolder(const CardFolder&) = delete;
    CardFolder& operator=(const CardFolder&) = delete;

    store::DayFileStamp stamp(const std::string& name) const {
        struct stat st {};
        if (::fstatat(fd_, name.c_str(), &st, 0) != 0) throw_errno(path_ + name);
        return {static_cast<int64_t>(st.st_size),
                static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + static_cast<int64_t>(st.st_mtim.tv_nsec)};
    }

private:
    std::string path_;  // with a trailing "/"
    int fd_;
};

// How many files are read and summarised side by side before their steps are
// reported: the progress and cancellation stay on the caller's thread.
constexpr size_t kBatch = 64;

// Reads and summarises each file on as many threads as the machine has cores
// (at most four): the files are independent, and reading and decoding them is
// the first report's whole cost. Results come in the order of `paths`; the
// first failure is thrown once every thread has stopped.
std::vector<DaySummary> summarize_files(const std::vector<std::string>& paths, const SummaryOptions& options) {
    std::vector<DaySummary> out(paths.size());
    std::atomic<size_t> next{0};
    std::exception_ptr failure;
    std::atomic<bool> failed{false};
    auto work = [&] {
        std::string bytes;
        for (size_t i; !failed && (i = next++) < paths.size();) {
            try {
                read_whole_file_into(paths[i], bytes);
                out[i] = summarize_day(bytes, options.day_file, options.speeding);
            } catch (...) {
                if (!failed.exchange(true)) failure = std::current_exception();
            }
        }
    };
    const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
    std::vector<std::thread> helpers;
    for (size_t t = 1; t < std::min(threads, paths.size()); ++t) helpers.emplace_back(work);
    work();
    for (std::thread& h : helpers) h.join();
    if (failure) std::rethrow_exception(failure);
    return out;
}

}  // namespace

int card_day_count(const std::vector<track::DayFileName>& listed, const CalendarDate& from, const CalendarDate& to) {
    int count = 0;
    for (const track::DayFileName& f : listed) {
        const CalendarDate date = track::date_of(f);
        if (date.ok() && date >= from && date <= to) ++count;
    }
    return count;
}

std::vector<CardDay> card_day_summaries(store::Database& db, const FleetCard& card,
                                        const std::vector<track::DayFileName>& listed, const CalendarDate& from,
                                        const CalendarDate& to, const SummaryOptions& options, Progress& progress,
                                        IndexUse& use) {
    const std::string options_text = summary_options_text(options.day_file, options.speeding);
    std::map<std::string, store::StoredDaySummary> stored = store::day_summaries(db, card.label);
    std::string folder = card.folder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    const CardFolder open_folder(folder.empty() ? "./" : folder);

    std::vector<CardDay> days;
    store::DaySummaryUpdate update;
    std::set<std::string> on_card;
    // The files to read, as indexes into `days` with their paths and stamps.
    std::vector<size_t> unread;
    std::vector<std::string> unread_paths;
    std::vector<store::DayFileStamp> unread_stamps;
    for (const track::DayFileName& f : listed) {
        on_card.insert(f.name);
        const CalendarDate date = track::date_of(f);
        if (!date.ok() || date < from || date > to) continue;
        const store::DayFileStamp stamp = open_folder.stamp(f.name);
        std::optional<DaySummary> summary;
        if (const auto s = stored.find(f.name);
            s != stored.end() && s->second.stamp == stamp && s->second.options == options_text)
            summary = decode_day_summary(s->second.summary);
        if (summary) {
            ++use.files_indexed;
            progress.step();
        } else {
            unread.push_back(days.size());
            unread_paths.push_back(folder + f.name);
            unread_stamps.push_back(stamp);
        }
        days.push_back({date, f.name, summary ? std::move(*summary) : DaySummary{}});
    }
    progress.pump();
    for (size_t start = 0; start < unread.size(); start += kBatch) {
        const size_t end = std::min(unread.size(), start + kBatch);
        std::vector<DaySummary> made = summarize_files({unread_paths.begin() + start, unread_paths.begin() + end}, options);
        for (size_t i = start; i < end; ++i) {
            CardDay& day = days[unread[i]];
            day.summary = std::move(made[i - start]);
            update.changed[day.file_name] = {unread_stamps[i], options_text, encode_day_summary(day.summary)};
            ++use.files_read;
            progress.step();
        }
        progress.pump();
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
