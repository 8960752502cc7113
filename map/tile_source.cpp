/*
 * Chains two tile sources: the first is asked for the whole batch and the second only for the keys
 * the first left empty. The second's answers are written back into the same positions. Whether the
 * second ever gave a tile decides if the settings' credit joins the attribution.
 */
#include "map/tile_source.h"

namespace tripdesk::map {

TileChain::TileChain(std::unique_ptr<TileSource> first, std::unique_ptr<TileSource> second, std::vector<Text> notes,
                     std::string credit)
    : first_(std::move(first)), second_(std::move(second)), notes_(std::move(notes)), credit_(std::move(credit)) {}

std::vector<std::string> TileChain::tiles(const std::vector<TileKey>& keys) {
    // Without a first source every key starts empty, so the second source gets the whole batch.
    std::vector<std::string> found = first_ ? first_->tiles(keys) : std::vector<std::string>(keys.size());
    if (!second_) return found;
    std::vector<TileKey> missing;
    // Maps each missing key back to its index in the batch, e.g. keys A, B, C with only B empty
    // give missing {B} and where {1}.
    std::vector<size_t> where;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!found[i].empty()) continue;
        missing.push_back(keys[i]);
        where.push_back(i);
    }
    if (missing.empty()) return found;
    std::vector<std::string> more = second_->tiles(missing);
    for (size_t k = 0; k < where.size(); ++k) {
        if (!more[k].empty()) second_used_ = true;
        found[where[k]] = std::move(more[k]);
    }
    return found;
}

std::string TileChain::attribution() const {
    const std::string own = first_ ? first_->attribution() : std::string();
    if (own.empty()) return credit_;
    // The comparison keeps a credit equal to the pack's own from printing twice.
    if (second_used_ && !credit_.empty() && credit_ != own) return own + "; " + credit_;
    return own;
}

std::vector<Text> TileChain::notes() const {
    std::vector<Text> all = notes_;
    for (const TileSource* s : {first_.get(), second_.get()}) {
        if (!s) continue;
        for (Text& n : s->notes()) all.push_back(std::move(n));
    }
    return all;
}

std::string TileSource::note() const {
    std::string line;
    for (const Text& n : notes()) line += (line.empty() ? "" : " ") + n.slovak();
    return line;
}

}  // namespace tripdesk::map
