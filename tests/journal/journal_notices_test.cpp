// What the journal says besides its rows, in the program's own words.
#include "journal/journal_notices.h"

#include <gtest/gtest.h>

namespace tripdesk::journal {
namespace {

using Why = CoordinatesOnly::Why;

// Each case pairs a count and reason with the expected Slovak line. A zero count with Why::none
// gives an empty string. Every other case puts the count and a reason phrase in parentheses, and
// only lookup_failed adds its detail after a colon, as with "HTTP 403".
TEST(JournalNotices, CoordinatesOnlyWithTheFirstReason) {
    const struct {
        CoordinatesOnly places;
        std::string text;
    } cases[] = {
        {{0, Why::none, ""}, ""},
        {{3, Why::offline, ""}, "Miesta len so súradnicami: 3 (adresy sa nezisťovali)."},
        {{1, Why::no_key, ""}, "Miesta len so súradnicami: 1 (nie je zadaný kľúč služby)."},
        {{2, Why::lookup_failed, "HTTP 403"}, "Miesta len so súradnicami: 2 (služba adresu nedala: HTTP 403)."},
        {{1, Why::bad_position, ""}, "Miesta len so súradnicami: 1 (zaznamenaná poloha nie je na Zemi)."},
    };
    for (const auto& c : cases) EXPECT_EQ(coordinates_notice(c.places), c.text);
}

}  // namespace
}  // namespace tripdesk::journal
