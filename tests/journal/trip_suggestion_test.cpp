// The rules that suggest a trip's category, partner and purpose, each case
// a trip as the rules see it; and the frequent places the user has not named.
#include "journal/trip_suggestion.h"

#include <gtest/gtest.h>

#include <random>

#include "journal/frequent_places.h"
#include "journal/journal_suggestions.h"
#include "journal/offered_places.h"

namespace tripdesk::journal {
namespace {

using namespace std::chrono;
using store::TripCategory;

const GroundPosition kHome{48.1500, 17.1000};
const GroundPosition kWork{48.2000, 17.2000};
const GroundPosition kCustomer{48.3000, 17.3000};
const GroundPosition kShop{48.3020, 17.3000};  // 222 m north of the customer: the radii overlap
const GroundPosition kPark{48.4000, 17.4000};  // a place without defaults
const GroundPosition kNowhere{48.6000, 17.6000};

JournalPlaceIndex places() {
    store::JournalPlace home{"Domov", kHome.lat, kHome.lon, 300, store::PlaceKind::home, std::nullopt, "", ""};
    store::JournalPlace work{"Firma", kWork.lat, kWork.lon, 300, store::PlaceKind::work, std::nullopt, "", ""};
    store::JournalPlace customer{"Zákazník", kCustomer.lat, kCustomer.lon, 300, store::PlaceKind::other,
                                 TripCategory::business, "Alfa s.r.o.", "Servis"};
    store::JournalPlace shop{"Obchod", kShop.lat, kShop.lon, 300, store::PlaceKind::other, TripCategory::private_use,
                             "", "Nákup"};
    store::JournalPlace park{"Park", kPark.lat, kPark.lon, 300, store::PlaceKind::other, std::nullopt, "", ""};
    return JournalPlaceIndex({home, work, customer, shop, park});
}

constexpr CalendarDate kFriday{year(2009), month(3), day(13)};
constexpr CalendarDate kSaturday{year(2009), month(3), day(14)};
constexpr int h(int hours, int minutes = 0) { return hours * 3600 + minutes * 60; }

TEST(TripSuggestion, FirstMatchingRuleWins) {
    const JournalPlaceIndex index = places();
    const app::WorkHours hours = *app::WorkHours::parse("Mon-Fri 07:00-18:00");
    struct Case {
        const char* what;
        TripFacts trip;
        TripSuggestion suggestion;
    };
    const auto near = [](GroundPosition p, double north_m) { return GroundPosition{p.lat + north_m / 111195.0, p.lon}; };
    const Case cases[] = {
        {"home to work", {false, kHome, kWork, kFriday, h(7, 30)}, {TripCategory::commute, "", "", SuggestionRule::commute}},
        {"work to home, late", {false, kWork, kHome, kFriday, h(19, 30)},
         {TripCategory::commute, "", "", SuggestionRule::commute}},
        {"work to a customer", {false, kWork, kCustomer, kFriday, h(10)},
         {TripCategory::business, "Alfa s.r.o.", "Servis", SuggestionRule::place_defaults}},
        {"to a customer at the edge of its radius", {false, kWork, near(kCustomer, -299), kFriday, h(10)},
         {TripCategory::business, "Alfa s.r.o.", "Servis", SuggestionRule::place_defaults}},
        {"19:30 on a Friday, nowhere known", {false, kNowhere, kNowhere, kFriday, h(19, 30)},
         {TripCategory::private_use, "", "", SuggestionRule::after_hours}},
        {"Saturday morning", {false, kWork, kNowhere, kSaturday, h(9)},
         {TripCategory::private_use, "", "", SuggestionRule::after_hours}},
        {"private flag, ending at a customer", {true, kWork, kCustomer, kFriday, h(10)},
         {TripCategory::private_use, "", "", SuggestionRule::private_flag}},
        {"a place without defaults, in working hours", {false, kHome, kPark, kFriday, h(10)},
         {TripCategory::business, "", "", SuggestionRule::business}},
        {"overlapping radii: the shop is nearer", {false, kWork, near(kShop, 50), kFriday, h(10)},
         {TripCategory::private_use, "", "Nákup", SuggestionRule::place_defaults}},
        {"overlapping radii: the customer is nearer", {false, kWork, near(kCustomer, 100), kFriday, h(10)},
         {TripCategory::business, "Alfa s.r.o.", "Servis", SuggestionRule::place_defaults}},
        {"home to home", {false, kHome, kHome, kFriday, h(10)}, {TripCategory::business, "", "", SuggestionRule::business}},
        {"no valid fix: no places, no time", {false, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
         {TripCategory::business, "", "", SuggestionRule::business}},
        {"just outside the radius", {false, kHome, near(kCustomer, -301), kFriday, h(10)},
         {TripCategory::business, "", "", SuggestionRule::business}},
    };
    for (const Case& c : cases) EXPECT_EQ(suggest_trip(c.trip, index, hours), c.suggestion) << c.what;
}

// Trip ends around four spots with scatter within a third of the radius,
// one of them visited twice only, one at a place the user already named,
// and lone ends far apart: the three spots visited often enough come out,
// most visited first, each with every visit and its centre near the spot.
TEST(FrequentPlaces, GathersTheEndsOfARandomCardWithinTheRadius) {
    std::mt19937 random(4711);
    const double radius = 300.0;
    std::uniform_real_distribution<double> scatter(-radius / 3 / 111195.0, radius / 3 / 111195.0);
    struct Spot {
        GroundPosition at;
        int visits;
    };
    const Spot spots[] = {{{48.10, 17.10}, 40}, {{48.20, 17.15}, 9}, {{48.12, 17.30}, 3}, {{48.40, 17.40}, 2}};
    const GroundPosition named{48.30, 17.05};
    std::vector<GroundPosition> ends;
    for (const Spot& s : spots)
        for (int i = 0; i < s.visits; ++i) ends.push_back({s.at.lat + scatter(random), s.at.lon + scatter(random)});
    for (int i = 0; i < 12; ++i) ends.push_back({named.lat + scatter(random), named.lon + scatter(random)});
    for (int i = 0; i < 30; ++i) ends.push_back({47.0 + 0.05 * i, 19.0 + 0.03 * i});  // each alone
    std::shuffle(ends.begin(), ends.end(), random);

    const auto is_named = [&](const GroundPosition& p) { return ground_distance_m(p, named) <= radius; };
    const std::vector<FrequentPlace> found = frequent_places(ends, is_named, radius);
    ASSERT_EQ(found.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(found[i].visits, spots[i].visits) << i;
        EXPECT_LT(ground_distance_m(found[i].centre, spots[i].at), radius / 3) << i;
    }
    // The same ends in another order give the same places.
    std::shuffle(ends.begin(), ends.end(), random);
    const std::vector<FrequentPlace> again = frequent_places(ends, is_named, radius);
    ASSERT_EQ(again.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(again[i].visits, found[i].visits);
    EXPECT_TRUE(frequent_places(ends, is_named, 0.0).empty());
}


// A journal's trips: the ones the user has given a value get no suggestion
// (whatever the value), the others the rules' own; a trip without a valid
// fix is judged without places and time.
TEST(JournalSuggestions, TripsTheUserClassifiedAreLeftOut) {
    const JournalPlaceIndex index = places();
    const app::WorkHours hours = *app::WorkHours::parse("Mon-Fri 07:00-18:00");
    Journal journal;
    const auto trip = [](int record, std::optional<GroundPosition> from, std::optional<GroundPosition> to,
                         std::optional<int> start) {
        JournalTrip t;
        t.date = t.day_file = kFriday;
        t.record = record;
        t.start_position = from;
        t.end_position = to;
        t.start_seconds = start;
        return t;
    };
    journal.trips = {trip(1, kHome, kWork, h(7)), trip(40, kWork, kCustomer, h(10)),
                     trip(90, kCustomer, kNowhere, h(19, 30)), trip(120, std::nullopt, std::nullopt, std::nullopt)};
    std::map<store::TripPlace, store::TripAnnotation> given;
    given[{kFriday, 40}].purpose = "Porada";
    const std::vector<SuggestedTrip> found = journal_suggestions(journal, given, index, hours);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].trip, 0u);
    EXPECT_EQ(found[0].suggestion.rule, SuggestionRule::commute);
    EXPECT_EQ(found[1].trip, 2u);
    EXPECT_EQ(found[1].suggestion.rule, SuggestionRule::after_hours);
    EXPECT_EQ(found[2].trip, 3u);
    EXPECT_EQ(found[2].suggestion.rule, SuggestionRule::business);
    EXPECT_EQ(journal_suggestions(journal, {}, index, hours).size(), 4u);
}

// Offered places: the ends of a journal's trips visited three times, not
// at a journal place, named after the end nearest their centre that has a text.
TEST(OfferedPlaces, FrequentEndsWithTheNearestEndsText) {
    Journal journal;
    const auto trip = [](GroundPosition from, std::string from_text, GroundPosition to, std::string to_text) {
        JournalTrip t;
        t.start_position = from;
        t.from = std::move(from_text);
        t.end_position = to;
        t.to = std::move(to_text);
        return t;
    };
    const GroundPosition pub{48.2500, 17.2500};
    const GroundPosition near_pub{48.2501, 17.2500};  // 11 m north
    // The pub: three ends, the one at its very centre without a text; home: four ends, a journal place.
    journal.trips = {trip(kHome, "Domov", pub, ""), trip(near_pub, "Krčma", kHome, "Domov"),
                     trip(kHome, "Domov", near_pub, "Krčma"), trip(kPark, "Park", kHome, "Domov")};
    const std::vector<OfferedPlace> offered = offered_places(journal, places(), 300.0);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].visits, 3);
    EXPECT_EQ(offered[0].name, "Krčma");
    EXPECT_LT(ground_distance_m(offered[0].centre, pub), 20.0);
    // Without journal places home is offered too, the most visited first.
    const std::vector<OfferedPlace> all = offered_places(journal, JournalPlaceIndex(), 300.0);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].name, "Domov");
    EXPECT_EQ(all[0].visits, 4);
}

}  // namespace
}  // namespace tripdesk::journal
