/*
 * DayFileWalk reports each file on the progress object, steps it when the style asks, then
 * resolves the name ignoring case; read loads that file into a reused buffer.
 */
#include "track/day_file_walk.h"

#include "common/file_system.h"
#include "common/paths.h"
#include "track/path_lookup.h"

namespace tripdesk::track {

DayFileWalk::DayFileWalk(std::string folder, Progress& progress, DayFileWalkStyle style)
    : folder_(std::move(folder)), progress_(progress), style_(style) {}

const std::string& DayFileWalk::next(std::string_view name) {
    progress_.status(Text(*style_.status, join_path(folder_, name)));
    if (style_.step_each_file) progress_.step();
    progress_.pump();
    path_ = resolve_ignoring_case(folder_, name);
    return path_;
}

std::string_view DayFileWalk::read(std::string_view name) {
    read_whole_file_into(next(name), bytes_);
    // The view points into bytes_, so it lasts only until the next read.
    return bytes_;
}

}  // namespace tripdesk::track
