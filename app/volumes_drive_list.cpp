// The drive list's entries: the listed volumes, then the card image.
#include "app/volumes.h"

#include "common/ascii_case.h"
#include "common/paths.h"
#include "track/path_lookup.h"

namespace tripdesk::app {

// Strips trailing slashes and backslashes, then keeps the last path component: "/media/card/"
// gives "card" and "C:\cards\" gives "cards". An empty folder gives "NONE".
std::string image_name(const std::string& image_folder) {
    std::string folder = image_folder;
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    if (folder.empty()) return "NONE";
    const size_t cut = folder.find_last_of("/\\");
    return cut == std::string::npos ? folder : folder.substr(cut + 1);
}

// Adds one entry per volume, labelled with the network prefix for network volumes and the
// removable prefix otherwise. The card image always comes last, flagged true. With no image folder
// its path stays empty and its label shows "[NONE]".
std::vector<DriveEntry> drive_list_entries(const std::vector<Volume>& volumes, const std::string& removable_prefix,
                                           const std::string& network_prefix, const std::string& image_prefix,
                                           const std::string& image_folder) {
    std::vector<DriveEntry> entries;
    for (const Volume& v : volumes) {
        const std::string& prefix = v.kind == VolumeKind::network ? network_prefix : removable_prefix;
        entries.push_back({prefix + "  [" + v.mount_point + "]", with_trailing_slash(v.mount_point), false});
    }
    entries.push_back({image_prefix + "  [" + upper_ascii(image_name(image_folder)) + "]",
                       image_folder.empty() ? std::string() : with_trailing_slash(image_folder), true});
    return entries;
}

}  // namespace tripdesk::app
