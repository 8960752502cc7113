/*
 * Wraps another lookup, counting every call and each failure and keeping the first failure's
 * reason. After three unreachable replies in a row it stops calling the wrapped lookup and returns
 * a skipped reply marked failed and unreachable.
 */
#include "geo/guarded_lookup.h"

namespace tripdesk::geo {

AddressReply GuardedLookup::lookup(const std::string& key, int pause_ms, double latitude, double longitude) {
    ++tally_.asked;
    if (tally_.gave_up) {
        ++tally_.failed;
        return {false, kSkippedText, "služba nedostupná", true, true};
    }
    AddressReply reply = service_.lookup(key, pause_ms, latitude, longitude);
    if (reply.failed) {
        ++tally_.failed;
        if (tally_.first_problem.empty()) tally_.first_problem = reply.problem;
    }
    // Any reachable reply, even a failed one, resets the run; unreachable, HTTP 500, unreachable
    // leaves the count at 1.
    unreachable_in_a_row_ = reply.unreachable ? unreachable_in_a_row_ + 1 : 0;
    if (unreachable_in_a_row_ >= kUnreachableInARow) tally_.gave_up = true;
    return reply;
}

}  // namespace tripdesk::geo
