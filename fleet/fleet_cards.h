#pragma once
// The cards a fleet overview covers: every card image in the data folder's
// "_images" (one folder per vehicle) and any other card folder given. A
// given card whose vehicle already has an image stands in for that image,
// since a card is at least as new as its copy.
#include <functional>
#include <string>
#include <vector>

#include "common/text.h"

namespace tripdesk::fleet {

// No card image in the data folder's "_images" ("%s": that folder) and no other card.
inline constexpr TextId kNoVehiclesText{"msg_no_vehicles", "Žiadne vozidlá: v priečinku \"%s\" nie je obraz jednotky."};

struct FleetCard {
    std::string label;   // the vehicle label
    std::string folder;  // the card's root or image folder
};

// `label_of` gives a card folder's vehicle label. Images come in the order of
// their folder names, given cards after them. A missing "_images" folder
// means no images. Throws IoError when it exists but cannot be listed.
std::vector<FleetCard> fleet_cards(const std::string& images_root, const std::vector<std::string>& given,
                                   const std::function<std::string(const std::string&)>& label_of);

}  // namespace tripdesk::fleet
