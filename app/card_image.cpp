/*
 * Copies a card's day files of the accepted years and its private-memory file into an image folder
 * under the data folder, then writes the volume labels beside them. save_card_image first lists
 * the files, then creates the folders and copies file by file while driving the Progress. Per-file
 * failures are collected instead of stopping the save. images_root and card_image_folder build the
 * paths the save writes to.
 */
#include "app/card_image.h"

#include <sys/stat.h>

#include <cerrno>

#include "track/day_file_names.h"
#include "app/image_info.h"
#include "common/atomic_file.h"
#include "common/file_system.h"
#include "common/io_error.h"
#include "common/paths.h"
#include "settings/safe_name.h"
#include "track/path_lookup.h"

namespace tripdesk::app {

namespace {

// Day files of the two-digit years 06 to 30, both ends included, go into an image.
constexpr int kFirstYear = 6;   // two-digit years an image takes
constexpr int kLastYear = 30;
constexpr int kCopyPauseMs = 50;


// Creates a folder unless a folder of that name is already there.
void make_folder(const std::string& folder) {
    if (is_folder(folder)) return;
    // EEXIST is accepted here. The check that follows still throws when a non-folder of that name
    // is in the way.
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) throw_errno(folder);
    if (!is_folder(folder)) throw_errno(folder);
}

}  // namespace

std::string images_root(const std::string& data_folder) {
    return with_trailing_slash(join_path(data_folder, kImagesFolderName));
}

std::string card_image_folder(const std::string& data_folder, const VolumeLabels& labels) {
    return with_trailing_slash(join_path(images_root(data_folder), safe_name(vehicle_label(labels))));
}

std::vector<std::string> card_image_files(const std::string& card_folder) {
    const std::vector<track::DayFileName> days = track::list_day_files(card_folder);
    std::vector<std::string> files;
    // The extra slot is for EEPROM.BIN.
    files.reserve(days.size() + 1);
    for (const track::DayFileName& day : days)
        if (day.year >= kFirstYear && day.year <= kLastYear) files.push_back(join_path(card_folder, day.name));
    // EEPROM.BIN is matched without regard to case and added only when it is a regular file.
    if (const auto eeprom = track::find_ignoring_case(card_folder, kPrivateMemoryFileName);
        eeprom && is_file(*eeprom))
        files.push_back(*eeprom);
    return files;
}

CardImageResult save_card_image(const CardImageSave& request, Progress& progress) {
    CardImageResult result;
    result.image_folder = card_image_folder(request.data_folder, request.labels);
    // The list comes first: a card that cannot be read leaves no empty image behind.
    const std::vector<std::string> files = card_image_files(request.card_folder);
    make_folder(images_root(request.data_folder));
    make_folder(result.image_folder);

    progress.title(kImageSaveTitle);
    // There is one step per file plus one for writing the image info, so the bar reaches its
    // maximum at the end.
    progress.maximum(static_cast<int>(files.size()) + 1);
    for (const std::string& source : files) {
        progress.step();
        progress.status(Text(kImageFileText, source));
        // The name is everything after the last '/' of the source path, which card_image_files
        // builds with join_path.
        const std::string name = source.substr(source.find_last_of('/') + 1);
        // An earlier image may hold the same file under another letter case:
        // replace that one rather than keep both.
        const std::string target = track::resolve_ignoring_case(result.image_folder, name);
        try {
            write_file_atomically(target, read_whole_file(source));
            result.copied.push_back(source);
        } catch (const IoError& e) {
            result.failed.push_back({source, e.what()});
        }
        progress.pump();
        progress.pause(kCopyPauseMs);
    }
    // The info file is written even when some copies failed, so a partial image still carries its
    // labels.
    write_image_info(result.image_folder, request.labels);
    progress.step();
    progress.status(result.complete() ? Text(kImageSavedText, result.image_folder)
                                      : image_incomplete_message(result.image_folder, result.failed.size()));
    return result;
}

Text image_incomplete_message(const std::string& image_folder, size_t failed_count) {
    return Text(kImageIncompleteText, std::to_string(failed_count), image_folder);
}

std::string image_incomplete_text(const std::string& image_folder, size_t failed_count) {
    return image_incomplete_message(image_folder, failed_count).slovak();
}

}  // namespace tripdesk::app
