#pragma once
// The lookups of one export run through this: it counts the failed ones and
// keeps the first reason, and once the service could not be reached three
// times in a row it stops asking, so a dead service costs seconds, not a
// time-out per stop. The positions it no longer asks get a text that says so.
#include <string>

#include "geo/geocoder.h"

namespace tripdesk::geo {

// What the lookups of a run came to.
struct LookupTally {
    int asked = 0;              // addresses wanted, skipped ones included
    int failed = 0;             // of those, failed or skipped (no address found)
    std::string first_problem;  // why the first one failed
    bool gave_up = false;       // the service was not asked any more
    bool any_failed() const { return failed > 0; }
};

class GuardedLookup final : public AddressLookup {
public:
    static constexpr int kUnreachableInARow = 3;
    // The cell of a position not asked because the service is down.
    static constexpr const char* kSkippedText = "Google Maps problem !!! (služba nedostupná, adresa sa nezisťovala)";

    explicit GuardedLookup(AddressLookup& service) : service_(service) {}

    AddressReply lookup(const std::string& key, int pause_ms, double latitude, double longitude) override;

    const LookupTally& tally() const { return tally_; }

private:
    AddressLookup& service_;
    LookupTally tally_;
    int unreachable_in_a_row_ = 0;
};

}  // namespace tripdesk::geo
