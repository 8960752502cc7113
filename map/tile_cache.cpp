/*
 * Stores each downloaded tile as one file at root/source/z/x/y.tile. The file holds a magic line,
 * then the ETag, Last-Modified and freshness lines, then the image bytes. find parses that layout
 * and treats anything that does not match as absent. store writes the file atomically and keeps a
 * running byte total for the whole root. keep_within_limit counts that total in full on the first
 * store and again whenever the total passes the limit, deleting the oldest files.
 */
#include "map/tile_cache.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/atomic_file.h"
#include "common/c_format.h"
#include "common/file_system.h"
#include "common/io_error.h"

namespace tripdesk::map {

namespace fs = std::filesystem;

namespace {

// The first line of every cache file; a file without it is no tile of ours.
constexpr std::string_view kMagic = "tripdesk-tile 1\n";
constexpr std::string_view kTileExtension = ".tile";

// One header line without its newline; false when the text has none.
bool take_line(std::string_view& text, std::string& line) {
    // The view is moved past the newline, so successive calls read successive header lines.
    const size_t end = text.find('\n');
    if (end == std::string_view::npos) return false;
    line.assign(text.substr(0, end));
    text.remove_prefix(end + 1);
    return true;
}

bool no_newline(const std::string& s) { return s.find_first_of("\r\n") == std::string::npos; }

}  // namespace

TileCache::TileCache(std::string root, std::string source, int64_t limit_bytes)
    : root_(std::move(root)), folder_(root_ + source + "/"), limit_(limit_bytes) {}

std::string TileCache::source_name(std::string_view url_template) {
    // FNV-1a over the template's bytes, printed as 16 hex digits, so the same template always maps
    // to the same folder.
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const char c : url_template) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return c_format("%016llx", static_cast<unsigned long long>(hash));
}

std::string TileCache::path(const TileKey& key) const {
    // A key with z 3, x 4 and y 2 gives folder_ followed by "3/4/2.tile".
    return c_format("%s%d/%d/%d%s", folder_.c_str(), key.z, key.x, key.y, std::string(kTileExtension).c_str());
}

std::optional<CachedTile> TileCache::find(const TileKey& key) const {
    std::string bytes;
    try {
        bytes = read_whole_file(path(key));
    } catch (const IoError&) {
        return std::nullopt;
    }
    std::string_view text = bytes;
    if (!text.starts_with(kMagic)) return std::nullopt;
    text.remove_prefix(kMagic.size());
    CachedTile tile;
    std::string fresh;
    if (!take_line(text, tile.etag) || !take_line(text, tile.last_modified) || !take_line(text, fresh))
        return std::nullopt;
    const auto [end, error] = std::from_chars(fresh.data(), fresh.data() + fresh.size(), tile.fresh_until);
    // The freshness line must parse whole as an integer and the image must not be empty; otherwise
    // the file counts as no tile.
    if (error != std::errc() || end != fresh.data() + fresh.size() || text.empty()) return std::nullopt;
    tile.image.assign(text);
    return tile;
}

void TileCache::store(const TileKey& key, const CachedTile& tile) {
    // A limit of 0 or less turns storing off. A header with a line break would shift the line
    // layout that find reads, so such a tile is not stored.
    if (limit_ <= 0 || !no_newline(tile.etag) || !no_newline(tile.last_modified)) return;
    const std::string file = path(key);
    std::string content(kMagic);
    content += tile.etag + "\n" + tile.last_modified + "\n" + std::to_string(tile.fresh_until) + "\n" + tile.image;
    std::error_code ec;
    // The old size is read before the write so the total can change by the difference; an error
    // here means there was no old file.
    const auto old_size = fs::file_size(file, ec);
    try {
        fs::create_directories(fs::path(file).parent_path());
        write_file_atomically(file, content);
    } catch (const std::exception&) {
        return;  // a cache that cannot be written only costs a download next time
    }
    // The first store has no total yet, so it counts the whole tree instead.
    if (!total_) {
        keep_within_limit();
        return;
    }
    *total_ += static_cast<int64_t>(content.size()) - (ec ? 0 : static_cast<int64_t>(old_size));
    if (*total_ > limit_) keep_within_limit();
}

// Counts every tile file under the root and, over the limit, removes the
// oldest until a tenth of the limit is free again.
void TileCache::keep_within_limit() {
    struct File {
        fs::file_time_type written;
        int64_t size;
        fs::path path;
    };
    std::vector<File> files;
    int64_t total = 0;
    std::error_code ec;
    // Errors end the walk or skip an entry rather than throw. The tiles of every source under root
    // count toward the one limit.
    for (fs::recursive_directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != kTileExtension) continue;
        const auto size = static_cast<int64_t>(it->file_size(ec));
        if (ec) continue;
        files.push_back({it->last_write_time(ec), size, it->path()});
        total += size;
    }
    if (total > limit_) {
        // Oldest write time first, so the tiles stored longest ago go first.
        std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.written < b.written; });
        for (const File& f : files) {
            // Removal stops at nine tenths of the limit; with a 500 MB limit, files are deleted
            // until the total is at most 450 MB.
            if (total <= limit_ - limit_ / 10) break;
            if (fs::remove(f.path, ec)) total -= f.size;
        }
    }
    // The fresh count replaces the running total even when nothing was removed.
    total_ = total;
}

}  // namespace tripdesk::map
