#pragma once
// A position named by the nearest populated place of the gazetteer, as the
// journal writes it: "Trnava" within 2 km of the town's centre, "pri obci
// Trnava (3.4 km SV)" up to 20 km away (the distance and the direction from
// the centre), and no name beyond.
#include <optional>
#include <string>

#include "geo/gazetteer.h"

namespace tripdesk::geo {

inline constexpr double kInTownM = 2000.0;
inline constexpr double kNearTownM = 20000.0;

std::optional<std::string> town_name(const Gazetteer& towns, double lat, double lon);

// The direction of a bearing (degrees clockwise from north) in the eight
// Slovak compass points: S, SV, V, JV, J, JZ, Z, SZ.
const char* compass_point(double bearing_deg);

}  // namespace tripdesk::geo
