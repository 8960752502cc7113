#include "analysis/place_search.h"

#include <filesystem>

#include "common/io_error.h"
#include "track/path_lookup.h"
#include "track/place_catalogue.h"

namespace tripdesk::analysis {

namespace {

// Throws `missing` with the absolute path looked for when the catalogue file
// is not in the logbook folder, so the user learns where to put it.
void require_file(const std::string& folder, const char* relative, const TextId& missing) {
    if (track::find_ignoring_case(folder, relative)) return;
    std::error_code ignored;
    const std::filesystem::path looked_for = track::resolve_ignoring_case(folder, relative);
    const std::filesystem::path absolute = std::filesystem::absolute(looked_for, ignored).lexically_normal();
    throw IoError(Text(missing, (absolute.empty() ? looked_for : absolute).string()));
}

}  // namespace

std::string nearest_place_name(const std::string& output_dir_kj, const track::Tgps_record& record) {
    const std::string folder = track::logbook_folder(output_dir_kj);
    require_file(folder, "KJ_KLM/MISTA.MAP", kPlaceMapMissingText);
    require_file(folder, "NAZVY.KJ", kPlaceNamesMissingText);
    return track::place_name(track::nearest_place(folder, record.Lat, record.Lon), folder);
}

}  // namespace tripdesk::analysis
