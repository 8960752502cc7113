// `tripdesk map CARD --from D --to D -o FILE.png [--size WxH] [--offline]`:
// the selection's trips on a map, the picture the program's map pane draws,
// written as a PNG file without a display. --offline asks no tile server
// (the offline pack alone, else the coordinate grid). Status 1 when the
// selection holds no valid position.
#include <charconv>
#include <cstdio>

#include "cli/cli_selection_command.h"
#include "cli/commands.h"
#include "map/map_picture.h"
#include "map/map_settings.h"
#include "map/map_tile_sources.h"

namespace tripdesk::cli {

namespace {

constexpr const char* kNoPositionText = "Vo vybraných jazdách nie je žiadna platná poloha !!!";

int side(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 16 || value > map::kMaxPictureSide)
        throw UsageError{"--size takes WIDTHxHEIGHT, each 16 to 8192"};
    return value;
}

map::MapPicture picture_size(const std::string& size) {
    map::MapPicture p;
    if (size.empty()) return p;
    const size_t x = size.find('x');
    if (x == std::string::npos) throw UsageError{"--size takes WIDTHxHEIGHT, each 16 to 8192"};
    p.width = side(std::string_view(size).substr(0, x));
    p.height = side(std::string_view(size).substr(x + 1));
    return p;
}

}  // namespace

int run_map(const GlobalOptions& global, std::vector<std::string> args) {
    const std::string output = take_option(args, "-o");
    map::MapPicture picture = picture_size(take_option(args, "--size"));
    const bool offline = take_flag(args, "--offline");
    if (output.empty()) throw UsageError{"-o FILE.png is required"};
    return run_selection_export(global, std::move(args), OutputOption::none, [&](SelectionCommand& c) {
        const map::MapSettings settings = map::map_settings(c.s());
        std::vector<std::string> day_files;
        for (const app::GridRow& row : c.selection.rows()) day_files.push_back(row.file);
        const map::MapTracks tracks =
            map::load_map_tracks(c.selection.card_folder, day_files, settings.tracks, c.progress);
        if (!tracks.has_position()) {
            std::fprintf(stderr, "%s\n", kNoPositionText);
            return kFailed;
        }
        map::TileAccess access;
        access.offline = offline;
        const auto tiles = map::map_tile_sources(settings, access);
        std::string note;
        map::write_map_png(output, tracks, picture, tiles.get(), note);
        if (!note.empty()) std::fprintf(stderr, "%s\n", note.c_str());
        std::printf("%s\n", output.c_str());
        return kOk;
    });
}

}  // namespace tripdesk::cli
