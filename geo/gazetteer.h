#pragma once
// The offline gazetteer: GeoNames' populated places and the one nearest to a
// position, with no service asked. The places are kept as a k-d tree over
// their positions on the unit sphere (x, y, z), so the nearest one is found
// in a few dozen steps and distances need no care at the date line or the
// poles. The build writes the tree as a compact index file installed with
// the program (tools/gazetteer); loading it reads one file and nothing else.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tripdesk::geo {

struct GazetteerPlace {
    std::string name;
    double lat = 0.0;  // degrees, kept to 1e-5
    double lon = 0.0;
};

struct NearestPlace {
    std::string_view name;  // valid while the gazetteer lives
    double lat = 0.0;
    double lon = 0.0;
    double distance_m = 0.0;  // on the ground, from the asked position
};

class Gazetteer {
public:
    Gazetteer() = default;  // no places
    // The tree over these places; a place whose position is no place on
    // earth, or whose name is empty, is left out.
    explicit Gazetteer(const std::vector<GazetteerPlace>& places);

    // Reads an index file written by index_bytes(); throws IoError when it
    // cannot be read or is not a whole index of this version.
    static Gazetteer load(const std::string& path);
    static Gazetteer from_index_bytes(std::string_view bytes, const std::string& path_for_errors);
    // The index file's content.
    std::string index_bytes() const;

    // The place nearest to the position within `within_m` metres on the
    // ground; none when no place is that near or the position is no place
    // on earth. Of places at the same distance the one first in the tree wins.
    std::optional<NearestPlace> nearest(double lat, double lon, double within_m) const;

    size_t size() const { return nodes_.size(); }

private:
    struct Node {
        double x, y, z;         // on the unit sphere
        int32_t lat_e5, lon_e5; // the position as given, in 1e-5 degrees
        uint32_t name_end;      // the name is names_[previous node's name_end, name_end)
    };
    void search(size_t lo, size_t hi, int axis, const double q[3], double& best_chord2, size_t& best) const;
    std::string_view name_of(size_t i) const;

    std::vector<Node> nodes_;  // in tree order: each range's middle node splits it
    std::string names_;
};

}  // namespace tripdesk::geo
