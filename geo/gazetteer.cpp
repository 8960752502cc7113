#include "geo/gazetteer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/file_system.h"
#include "common/ground_distance.h"
#include "common/io_error.h"
#include "common/little_endian.h"

namespace tripdesk::geo {

namespace {

// "TDPLACES", the version, the number of places and the size of the names;
// then per place (in tree order) latitude and longitude in 1e-5 degrees and
// where its name ends; then the names, UTF-8, back to back.
constexpr std::string_view kMagic = "TDPLACES";
constexpr uint32_t kVersion = 1;
constexpr size_t kHeaderSize = 8 + 3 * 4;
constexpr size_t kRecordSize = 3 * 4;
constexpr int32_t kMaxLatE5 = 90 * 100000, kMaxLonE5 = 180 * 100000;

int32_t e5(double degrees) { return static_cast<int32_t>(std::lround(degrees * 1e5)); }

bool on_earth(double lat, double lon) {
    return std::isfinite(lat) && std::isfinite(lon) && std::fabs(lat) <= 90.0 && std::fabs(lon) <= 180.0;
}

void unit_vector(double lat, double lon, double out[3]) {
    const double phi = lat * std::numbers::pi / 180.0, lambda = lon * std::numbers::pi / 180.0;
    out[0] = std::cos(phi) * std::cos(lambda);
    out[1] = std::cos(phi) * std::sin(lambda);
    out[2] = std::sin(phi);
}

// The straight-line distance through the earth, squared, on the unit
// sphere, of two points `metres` apart on the ground: it grows with the
// distance, so the tree compares chords and never takes a root or a sine.
double chord2_of(double metres) {
    const double half_angle = std::min(metres / kEarthRadiusM, std::numbers::pi) / 2.0;
    const double chord = 2.0 * std::sin(half_angle);
    return chord * chord;
}

}  // namespace

Gazetteer::Gazetteer(const std::vector<GazetteerPlace>& places) {
    struct Entry {
        double v[3];
        int32_t lat_e5, lon_e5;
        const std::string* name;
    };
    std::vector<Entry> entries;
    entries.reserve(places.size());
    for (const GazetteerPlace& p : places) {
        if (!on_earth(p.lat, p.lon) || p.name.empty()) continue;
        Entry e{{}, e5(p.lat), e5(p.lon), &p.name};
        unit_vector(e.lat_e5 / 1e5, e.lon_e5 / 1e5, e.v);
        entries.push_back(e);
    }
    // Each range's middle entry splits it on the axis of its depth (x, y, z
    // in turn): smaller values before it, larger after.
    auto build = [&](auto&& self, size_t lo, size_t hi, int axis) -> void {
        if (hi - lo < 2) return;
        const size_t mid = lo + (hi - lo) / 2;
        std::nth_element(entries.begin() + lo, entries.begin() + mid, entries.begin() + hi,
                         [axis](const Entry& a, const Entry& b) { return a.v[axis] < b.v[axis]; });
        self(self, lo, mid, (axis + 1) % 3);
        self(self, mid + 1, hi, (axis + 1) % 3);
    };
    build(build, 0, entries.size(), 0);

    nodes_.reserve(entries.size());
    for (const Entry& e : entries) {
        names_ += *e.name;
        nodes_.push_back({e.v[0], e.v[1], e.v[2], e.lat_e5, e.lon_e5, static_cast<uint32_t>(names_.size())});
    }
}

std::string Gazetteer::index_bytes() const {
    std::string out(kMagic);
    append_le32(out, kVersion);
    append_le32(out, static_cast<uint32_t>(nodes_.size()));
    append_le32(out, static_cast<uint32_t>(names_.size()));
    for (const Node& n : nodes_) {
        append_le32(out, static_cast<uint32_t>(n.lat_e5));
        append_le32(out, static_cast<uint32_t>(n.lon_e5));
        append_le32(out, n.name_end);
    }
    return out + names_;
}

Gazetteer Gazetteer::load(const std::string& path) { return from_index_bytes(read_whole_file(path), path); }

Gazetteer Gazetteer::from_index_bytes(std::string_view bytes, const std::string& path_for_errors) {
    auto damaged = [&](const char* why) {
        return IoError(path_for_errors + ": nie je zoznam obcí tohto programu (" + why + ")");
    };
    if (bytes.size() < kHeaderSize || bytes.substr(0, kMagic.size()) != kMagic) throw damaged("iný formát");
    if (load_le32(bytes.data() + 8) != kVersion) throw damaged("iná verzia");
    const uint64_t count = load_le32(bytes.data() + 12);
    const uint64_t names_size = load_le32(bytes.data() + 16);
    if (bytes.size() != kHeaderSize + count * kRecordSize + names_size) throw damaged("neúplný súbor");

    Gazetteer g;
    g.nodes_.reserve(count);
    const char* p = bytes.data() + kHeaderSize;
    uint32_t name_begin = 0;
    for (uint64_t i = 0; i < count; ++i, p += kRecordSize) {
        Node n{};
        n.lat_e5 = static_cast<int32_t>(load_le32(p));
        n.lon_e5 = static_cast<int32_t>(load_le32(p + 4));
        n.name_end = load_le32(p + 8);
        if (std::abs(n.lat_e5) > kMaxLatE5 || std::abs(n.lon_e5) > kMaxLonE5 || n.name_end <= name_begin ||
            n.name_end > names_size)
            throw damaged("poškodený záznam");
        name_begin = n.name_end;
        double v[3];
        unit_vector(n.lat_e5 / 1e5, n.lon_e5 / 1e5, v);
        n.x = v[0], n.y = v[1], n.z = v[2];
        g.nodes_.push_back(n);
    }
    g.names_.assign(bytes.substr(kHeaderSize + count * kRecordSize));
    return g;
}

std::string_view Gazetteer::name_of(size_t i) const {
    const uint32_t begin = i == 0 ? 0 : nodes_[i - 1].name_end;
    return std::string_view(names_).substr(begin, nodes_[i].name_end - begin);
}

void Gazetteer::search(size_t lo, size_t hi, int axis, const double q[3], double& best_chord2, size_t& best) const {
    if (lo >= hi) return;
    const size_t mid = lo + (hi - lo) / 2;
    const Node& n = nodes_[mid];
    const double dx = q[0] - n.x, dy = q[1] - n.y, dz = q[2] - n.z;
    const double d2 = dx * dx + dy * dy + dz * dz;
    if (d2 < best_chord2 || (d2 == best_chord2 && mid < best)) {
        best_chord2 = d2;
        best = mid;
    }
    // The query's own side of the splitting plane first; the other side can
    // hold a nearer place only when the plane is nearer than the best so far.
    const double split = axis == 0 ? dx : (axis == 1 ? dy : dz);
    const int next = (axis + 1) % 3;
    const bool below = split < 0.0;
    if (below) search(lo, mid, next, q, best_chord2, best);
    else search(mid + 1, hi, next, q, best_chord2, best);
    if (split * split > best_chord2) return;
    if (below) search(mid + 1, hi, next, q, best_chord2, best);
    else search(lo, mid, next, q, best_chord2, best);
}

std::optional<NearestPlace> Gazetteer::nearest(double lat, double lon, double within_m) const {
    if (nodes_.empty() || !on_earth(lat, lon) || !(within_m >= 0.0)) return std::nullopt;
    double q[3];
    unit_vector(lat, lon, q);
    double best_chord2 = chord2_of(within_m);
    size_t best = nodes_.size();
    search(0, nodes_.size(), 0, q, best_chord2, best);
    if (best == nodes_.size()) return std::nullopt;
    const Node& n = nodes_[best];
    NearestPlace place{name_of(best), n.lat_e5 / 1e5, n.lon_e5 / 1e5, 0.0};
    place.distance_m = ground_distance_m(lat, lon, place.lat, place.lon);
    if (place.distance_m > within_m) return std::nullopt;  // rounding right at the edge
    return place;
}

}  // namespace tripdesk::geo
