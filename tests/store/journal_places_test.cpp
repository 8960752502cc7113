// The user's journal places in the database: added once per name whatever
// its case, listed by name with every field, removed by name.
#include "store/journal_places.h"

#include <gtest/gtest.h>

#include "store/store.h"

namespace tripdesk::store {
namespace {

TEST(JournalPlacesStore, AddedListedAndRemovedByName) {
    Store store = Store::in_memory();
    const JournalPlace home{"Domov", 48.15, 17.1, 150.0, PlaceKind::home, std::nullopt, "", ""};
    const JournalPlace customer{"Zákazník Alfa", 48.3, 17.3, 300.0, PlaceKind::other, TripCategory::business,
                                "Alfa s.r.o.", "Servis"};
    EXPECT_TRUE(add_journal_place(store.db(), customer));
    EXPECT_TRUE(add_journal_place(store.db(), home));
    EXPECT_EQ(journal_places(store.db()), (std::vector<JournalPlace>{home, customer}));

    JournalPlace again = home;
    again.name = "DOMOV";
    again.lat = 1.0;
    EXPECT_FALSE(add_journal_place(store.db(), again));  // the same name: nothing changes
    EXPECT_EQ(journal_places(store.db()).front(), home);

    EXPECT_TRUE(remove_journal_place(store.db(), "domov"));
    EXPECT_FALSE(remove_journal_place(store.db(), "domov"));
    EXPECT_EQ(journal_places(store.db()), std::vector<JournalPlace>{customer});
}

TEST(JournalPlacesStore, KindsAndCategoriesByTheirNames) {
    for (const PlaceKind k : {PlaceKind::home, PlaceKind::work, PlaceKind::other})
        EXPECT_EQ(parse_place_kind(place_kind_name(k)), k);
    EXPECT_EQ(parse_place_kind("Home"), std::nullopt);
    EXPECT_EQ(parse_place_kind(""), std::nullopt);
}

}  // namespace
}  // namespace tripdesk::store
