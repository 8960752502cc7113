/*
 * Deletes leftover logbook files from a folder, but leaves the folder alone when it is the current
 * drive or holds any day file. The whole listing is scanned before anything is removed, so one day
 * file anywhere stops every deletion.
 */
#include "export/logbook/logbook_cleanup.h"

#include "common/ascii_case.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace tripdesk::logbook {

namespace {

// DDMMYY.GPS in any letter case.
bool is_day_file_name(const std::string& name) {
    if (name.size() != 10 || upper_ascii(name.substr(6)) != ".GPS") return false;
    return std::all_of(name.begin(), name.begin() + 6, [](unsigned char c) { return std::isdigit(c); });
}

bool is_leftover_name(const std::string& name) {
    if (name.size() < 3) return false;
    static constexpr std::array<std::string_view, 5> kEndings = {"LOG", "LG2", "~LO", "~TX", "GPS"};
    // Only the last three characters count, in any case: TRIP.log and OLD.~tx qualify; a day-file
    // name also ends in GPS but stops the cleanup first.
    const std::string end = upper_ascii(std::string_view(name).substr(name.size() - 3));
    return std::find(kEndings.begin(), kEndings.end(), end) != kEndings.end();
}

bool same_folder(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    std::error_code ec;
    // An error from equivalent, such as a missing path, counts as a different folder.
    return fs::equivalent(a, b, ec);
}

}  // namespace

CleanupOutcome clean_logbook_leftovers(const std::string& folder, const std::string& current_drive) {
    if (same_folder(folder, current_drive)) return CleanupOutcome::SkippedCurrentDrive;
    std::error_code ec;
    std::vector<fs::path> doomed;
    // A folder that cannot be listed, or a listing error, ends the scan quietly and still reports
    // Cleaned.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code type_ec;
        if (it->is_directory(type_ec)) continue;
        const std::string name = it->path().filename().string();
        if (is_day_file_name(name)) return CleanupOutcome::SkippedHoldsDayFiles;
        if (is_leftover_name(name)) doomed.push_back(it->path());
    }
    for (const auto& path : doomed) {
        std::error_code remove_ec;
        // Removal errors are ignored; the outcome stays Cleaned.
        fs::remove(path, remove_ec);
    }
    return CleanupOutcome::Cleaned;
}

std::optional<Text> cleanup_status_text(CleanupOutcome outcome, const std::string& folder) {
    switch (outcome) {
        case CleanupOutcome::Cleaned:
            // A cleanup that ran has no status text.
            return std::nullopt;
        case CleanupOutcome::SkippedHoldsDayFiles:
            return Text(kCleanupSkippedDayFilesText, folder);
        case CleanupOutcome::SkippedCurrentDrive:
            return Text(kCleanupSkippedDriveText, folder);
    }
    return std::nullopt;
}

}  // namespace tripdesk::logbook
