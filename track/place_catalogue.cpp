/*
 * Reads the logbook program's place map and name file. The map is parsed into a vector and
 * searched linearly for the nearest entry. Names are found at fixed record offsets, either read
 * with pread per ID or taken from a copy of the whole file.
 */
#include "track/place_catalogue.h"

#include <cmath>
#include <fcntl.h>
#include <unistd.h>

#include "common/atomic_file.h"
#include "common/file_system.h"
#include "common/io_error.h"
#include "track/cp1250.h"
#include "track/day_file.h"
#include "track/path_lookup.h"

namespace tripdesk::track {

namespace {
constexpr size_t kMapEntryBytes = 20;
constexpr size_t kNameRecordBytes = 35;
constexpr size_t kNameTextBytes = 34;

// The unsigned cast keeps bytes from 0x80 up, the Windows-1250 letters, from counting as blanks;
// control bytes do count.
bool is_blank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// The name a whole 35-byte record holds.
std::string record_name(const char* record) {
    size_t len = static_cast<unsigned char>(record[0]);
    // A length byte above 34 reads only the record's 34 text bytes.
    if (len > kNameTextBytes) len = kNameTextBytes;
    std::string_view text(record + 1, len);
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return cp1250_to_utf8(text);
}
}  // namespace

std::string logbook_folder(std::string_view output_dir_kj) {
    std::string_view s = output_dir_kj;
    if (s.empty()) return {};
    // The last character goes first, so a trailing separator is not where the cut stops.
    s.remove_suffix(1);
    while (!s.empty() && s.back() != '\\' && s.back() != '/') s.remove_suffix(1);
    return std::string(s);
}

PlaceMap PlaceMap::parse(std::string_view bytes) {
    std::vector<PlaceEntry> entries;
    entries.reserve(bytes.size() / kMapEntryBytes);
    for (size_t off = 0; off + kMapEntryBytes <= bytes.size(); off += kMapEntryBytes) {
        const char* p = bytes.data() + off;
        // The ID sits at offset 0, the longitude at 8 and the latitude at 12; the other bytes are
        // skipped.
        entries.push_back({static_cast<int>(load_le32(p)), float_from_word(load_le32(p + 8)),
                           float_from_word(load_le32(p + 12))});
    }
    return PlaceMap(std::move(entries));
}

PlaceMap PlaceMap::load(std::string_view logbook_folder) {
    return parse(read_whole_file(resolve_ignoring_case(logbook_folder, "KJ_KLM/MISTA.MAP")));
}

int PlaceMap::nearest(float lat, float lon) const {
    float best = 999999.0f;
    int best_id = 0;
    for (const PlaceEntry& e : entries_) {
        const float dlon = e.lon - lon;
        const float dlat = e.lat - lat;
        const float d = std::sqrt(dlon * dlon + dlat * dlat);
        // An entry 999999 or more away never wins, which leaves 0.
        if (d < best) {
            best = d;
            best_id = e.id;
        }
    }
    return best_id;
}

int nearest_place(std::string_view logbook_folder, float lat, float lon) {
    // Reads the whole map on each call.
    return PlaceMap::load(logbook_folder).nearest(lat, lon);
}

std::string place_name(int id, std::string_view logbook_folder) {
    const std::string path = resolve_ignoring_case(logbook_folder, "NAZVY.KJ");
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // The file is opened before the ID is checked, so a missing file throws its own error first.
    if (fd < 0) throw_errno(path);
    if (id < kFirstPlaceId) {
        ::close(fd);
        throw IoError(path + ": place " + std::to_string(id) + " lies before the first record");
    }
    char record[kNameRecordBytes];
    // The offset is widened before multiplying so that a large ID cannot overflow int: ID 824281
    // lies at 2 × 35 = byte 70.
    const off_t at = static_cast<off_t>(id - kFirstPlaceId) * static_cast<off_t>(kNameRecordBytes);
    ssize_t n;
    do {
        n = ::pread(fd, record, sizeof record, at);
    } while (n < 0 && errno == EINTR);
    // errno is saved because close may change it before it is thrown.
    const int err = errno;
    ::close(fd);
    if (n < 0) {
        errno = err;
        throw_errno(path);
    }
    // A short read, including 0 bytes at the end of the file, means there is no record.
    if (n < static_cast<ssize_t>(kNameRecordBytes)) return {};
    return record_name(record);
}

PlaceNames PlaceNames::load(std::string_view logbook_folder) {
    return PlaceNames(read_whole_file(resolve_ignoring_case(logbook_folder, "NAZVY.KJ")));
}

std::string PlaceNames::name(int id) const {
    if (id < kFirstPlaceId) return {};
    const size_t at = static_cast<size_t>(id - kFirstPlaceId) * kNameRecordBytes;
    if (at + kNameRecordBytes > bytes_.size()) return {};
    return record_name(bytes_.data() + at);
}

}  // namespace tripdesk::track
