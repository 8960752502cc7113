// What the journal says besides its rows, in the program's own words.
#include "journal/journal_notices.h"

#include <gtest/gtest.h>

namespace tripdesk::journal {
namespace {

using NotSaved = store::StoreCondition::NotSaved;
using Why = CoordinatesOnly::Why;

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

TEST(JournalNotices, DatabaseCondition) {
    store::StoreCondition fine;
    EXPECT_TRUE(store_notices(fine).empty());

    store::StoreCondition moved;
    moved.damaged = true;
    moved.damage = "file is not a database";
    moved.damaged_moved_to = "/d/tripdesk.sqlite.damaged-20090315-102030";
    EXPECT_EQ(store_notices(moved), std::vector<std::string>{
        "Databáza bola poškodená (file is not a database), odložená je ako "
        "/d/tripdesk.sqlite.damaged-20090315-102030; začína sa nová."});

    store::StoreCondition read_only_and_damaged;
    read_only_and_damaged.not_saved = NotSaved::read_only;
    read_only_and_damaged.reason = "/d: Permission denied";
    read_only_and_damaged.damaged = true;
    read_only_and_damaged.damage = "database disk image is malformed";
    EXPECT_EQ(store_notices(read_only_and_damaged),
              (std::vector<std::string>{
                  "Databáza je poškodená (database disk image is malformed) a nedá sa odložiť; denník sa zobrazuje "
                  "bez nej.",
                  "Zmeny sa neukladajú: do priečinka databázy nemožno zapisovať (/d: Permission denied)."}));

    // The window passes its language's templates.
    NoticeTexts english;
    english.newer_version = "Changes are not saved: %1 was written by a newer version.";
    store::StoreCondition newer;
    newer.not_saved = NotSaved::newer_version;
    newer.reason = "/d/tripdesk.sqlite";
    EXPECT_EQ(store_notices(newer, english),
              std::vector<std::string>{"Changes are not saved: /d/tripdesk.sqlite was written by a newer version."});
}

TEST(JournalNotices, FillInTakesValuesInOrderAndLeavesOtherPercents) {
    EXPECT_EQ(fill_in("%2 a %1, 100 %, %3", {"x", "y"}), "y a x, 100 %, %3");
}

}  // namespace
}  // namespace tripdesk::journal
