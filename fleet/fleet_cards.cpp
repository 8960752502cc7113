/*
 * Collects the cards of a fleet overview. Each subfolder of the images root becomes a card
 * labelled by label_of, in sorted path order. Each given folder then replaces the card whose label
 * has the same vehicle key, or else is appended. Replacing keeps the replaced card's position in
 * the list.
 */
#include "fleet/fleet_cards.h"

#include <algorithm>
#include <filesystem>

#include "common/file_system.h"
#include "common/io_error.h"
#include "store/vehicle_key.h"

namespace tripdesk::fleet {

namespace fs = std::filesystem;

std::vector<FleetCard> fleet_cards(const std::string& images_root, const std::vector<std::string>& given,
                                   const std::function<std::string(const std::string&)>& label_of) {
    std::vector<std::string> image_folders;
    if (is_folder(images_root)) {
        std::error_code error;
        fs::directory_iterator it(images_root, error);
        // An existing images root that cannot be opened is an error; a missing one gives no
        // images.
        if (error) throw IoError(images_root + ": " + error.message());
        for (const fs::directory_entry& entry : it) {
            std::error_code type_error;
            // An entry whose type cannot be read leaves type_error set and is_directory false, so
            // it is skipped.
            if (entry.is_directory(type_error)) image_folders.push_back(entry.path().string() + "/");
        }
        // The sort runs on the full path strings with "/" appended.
        std::sort(image_folders.begin(), image_folders.end());
    }
    std::vector<FleetCard> cards;
    for (const std::string& folder : image_folders) cards.push_back({label_of(folder), folder});
    for (const std::string& folder : given) {
        FleetCard card{label_of(folder), folder};
        // Vehicles are matched by store::vehicle_key, not by label text. A later given folder with
        // the same key also replaces an earlier given one.
        const auto same = std::find_if(cards.begin(), cards.end(), [&](const FleetCard& c) {
            return store::vehicle_key(c.label) == store::vehicle_key(card.label);
        });
        if (same != cards.end())
            *same = std::move(card);
        else
            cards.push_back(std::move(card));
    }
    return cards;
}

}  // namespace tripdesk::fleet
