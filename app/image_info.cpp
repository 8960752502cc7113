/*
 * Reads and writes a card image's five-line label file and derives the vehicle label from it.
 * parse_image_info and format_image_info convert between the file's bytes and VolumeLabels.
 * ReadVirtInfo finds the file in a folder and parses it, and write_image_info and
 * card_vehicle_label are thin wrappers over those steps.
 */
#include "app/image_info.h"

#include <array>

#include "common/atomic_file.h"
#include "common/file_system.h"
#include "common/paths.h"
#include "track/cp1250.h"
#include "track/path_lookup.h"

namespace tripdesk::app {

VolumeLabels parse_image_info(std::string_view bytes) {
    const std::string text = track::legacy_text_to_utf8(bytes);
    std::array<std::string, 5> lines;
    size_t pos = 0;
    for (std::string& line : lines) {
        // When the text runs out before five lines, the remaining lines keep their empty default.
        if (pos >= text.size()) break;
        const size_t end = text.find_first_of("\r\n", pos);
        line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        if (end == std::string::npos) {
            pos = text.size();
        } else {
            // A CR directly followed by LF counts as one break, and so does a lone CR or a lone
            // LF. Example: "A\r\nB\nC" gives A, B and C followed by two empty lines.
            pos = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
        }
    }
    return {lines[0], lines[1], lines[2], lines[3], lines[4]};
}

std::string format_image_info(const VolumeLabels& v) {
    std::string out;
    for (const std::string* line : {&v.label, &v.free_space, &v.total_space, &v.serial, &v.file_system}) {
        out += *line;
        out += "\r\n";
    }
    return out;
}

VirtInfo ReadVirtInfo(const std::string& image_folder) {
    VirtInfo info;
    // An empty folder name counts as no folder, and labels then stay absent.
    info.exists = !image_folder.empty() && is_folder(image_folder);
    if (!info.exists) return info;
    if (const auto path = track::find_ignoring_case(image_folder, kImageInfoFileName))
        info.labels = parse_image_info(read_whole_file(*path));
    return info;
}

void write_image_info(const std::string& image_folder, const VolumeLabels& labels) {
    write_file_atomically(join_path(image_folder, kImageInfoFileName), format_image_info(labels));
}

std::string card_vehicle_label(const std::string& card_folder) {
    const VirtInfo info = ReadVirtInfo(card_folder);
    // Falls back to kNoCarId both when the folder does not exist and when it holds no _image.inf.
    return info.labels ? vehicle_label(*info.labels) : std::string(kNoCarId);
}

}  // namespace tripdesk::app
