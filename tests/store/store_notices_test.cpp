// What the user is told about the database, in the program's own words.
#include "store/store_notices.h"

#include <gtest/gtest.h>

namespace tripdesk::store {
namespace {

using NotSaved = StoreCondition::NotSaved;

// A default condition gives no notices, and each problem adds one sentence. The default templates
// are Slovak, and a caller can pass others.
TEST(StoreNotices, DatabaseCondition) {
    StoreCondition fine;
    EXPECT_TRUE(store_notices(fine).empty());

    // The damaged file could be moved aside, so one notice names both the damage reported and the
    // new path.
    StoreCondition moved;
    moved.damaged = true;
    moved.damage = "file is not a database";
    moved.damaged_moved_to = "/d/tripdesk.sqlite.damaged-20090315-102030";
    EXPECT_EQ(store_notices(moved), std::vector<std::string>{
        "Databáza bola poškodená (file is not a database), odložená je ako "
        "/d/tripdesk.sqlite.damaged-20090315-102030; začína sa nová."});

    // Damaged and in a read-only folder: the damaged notice comes first and the not-saved notice
    // second, since the vector comparison checks order.
    StoreCondition read_only_and_damaged;
    read_only_and_damaged.not_saved = NotSaved::read_only;
    read_only_and_damaged.reason = "/d: Permission denied";
    read_only_and_damaged.damaged = true;
    read_only_and_damaged.damage = "database disk image is malformed";
    EXPECT_EQ(store_notices(read_only_and_damaged),
              (std::vector<std::string>{
                  "Databáza je poškodená (database disk image is malformed) a nedá sa odložiť; pokračuje sa bez nej.",
                  "Zmeny sa neukladajú: do priečinka databázy nemožno zapisovať (/d: Permission denied)."}));

    // The window passes its language's templates.
    StoreNoticeTexts english;
    // %1 in a template is replaced by the condition's reason, here the path of the file.
    english.newer_version = "Changes are not saved: %1 was written by a newer version.";
    StoreCondition newer;
    newer.not_saved = NotSaved::newer_version;
    newer.reason = "/d/tripdesk.sqlite";
    EXPECT_EQ(store_notices(newer, english),
              std::vector<std::string>{"Changes are not saved: /d/tripdesk.sqlite was written by a newer version."});
}

}  // namespace
}  // namespace tripdesk::store
