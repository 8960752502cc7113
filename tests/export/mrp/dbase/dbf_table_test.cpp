/*
 * Tests DbfTable, which parses a dBase table image held in memory, appends records and fills them
 * through typed setters, and writes the whole table back out with image(). The create_table
 * fixture builds each table. Its read_table reader checks what DbfTable writes, so appended rows
 * are read back by code other than DbfTable itself. Values a field cannot take must end in
 * DbaseError, and so must header or record bytes the engine does not accept.
 */
#include "export/mrp/dbase/dbf_table.h"

#include <gtest/gtest.h>

#include "export/mrp/dbase/byte_order.h"
#include "export/mrp/dbase/dbase_error.h"
#include "support/dbase_fixture.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace tripdesk::dbase {
namespace {

using namespace testing;
using tripdesk::testing::read_file;
using tripdesk::testing::TempFolder;
using tripdesk::testing::write_file;

// One field of each kind the tests touch. SPZ holds 10 characters, so longer texts are cut. KM
// keeps one decimal.
const char* const kSpec = "SPZ C(10); KM N(8,1); DATUM D; CAS C(5); OK L; POCET N(4,0)";

// JAZDY.DBF in `folder`; returns its path.
std::string make_table(const TempFolder& folder, int ldid,
                       const std::string& rows = R"([["BA123AB", 12.5, "2009-03-15", "07:15", true, 3]])") {
    const std::string path = folder.file("JAZDY.DBF");
    // ldid is written as the table's language driver. For 0x1F, DbfTable reports code page 852.
    create_table(path, ldid, kSpec, rows);
    return path;
}

TEST(DbfTable, AppendedRecordsReadBackWithAnIndependentReader) {
    const TempFolder folder;
    const std::string path = make_table(folder, 0x1F);
    DbfTable table("JAZDY.DBF", read_file(path));
    EXPECT_EQ(table.driver().code_page(), 852);
    ASSERT_EQ(table.record_count(), 1u);
    // Field names match without regard to case, although the field is named SPZ.
    EXPECT_EQ(table.text(0, "spz"), "BA123AB");
    EXPECT_DOUBLE_EQ(table.number(0, "KM"), 12.5);
    EXPECT_EQ(table.date(0, "DATUM"), (CalendarDate{2009, 3, 15}));

    // append returns the index of the new record, 1 here, and every setter below takes it.
    const size_t r = table.append();
    table.set_text(r, "SPZ", "Žilina-Čadca long");  // cut to 10 characters
    table.set_text(r, "KM", "123.46");                // rounded to the field's decimal
    table.set_date(r, "DATUM", {2026, 12, 10});
    table.set_text(r, "CAS", "08:15");
    table.set_text(r, "OK", "False");
    table.set_number(r, "POCET", 12);
    // image serialises the header and all records, with the given date as the last update. Writing
    // it over the file lets read_table see the appended row.
    const std::string image = table.image({2026, 12, 9});
    write_file(path, image);

    EXPECT_EQ(read_table(path, "cp852"),
              (std::vector<std::string>{R"(["BA123AB", 12.5, "2009-03-15", "07:15", true, 3])",
                                        R"(["Žilina-Čad", 123.5, "2026-12-10", "08:15", false, 12])"}));
    // The header holds the record count at offset 4 and the last update at bytes 1 to 3. The year
    // is stored minus 1900, so 2026 gives 126, followed by month 12 and day 9.
    EXPECT_EQ(get_u32(image, 4), 2u);
    EXPECT_EQ(get_u8(image, 1), 126u);
    EXPECT_EQ(get_u8(image, 2), 12u);
    EXPECT_EQ(get_u8(image, 3), 9u);
    EXPECT_EQ(image.back(), 0x1A);
    // The header length at offset 8, plus two records of the length at offset 10, plus the closing
    // 0x1A byte. Nothing else may follow.
    EXPECT_EQ(image.size(), get_u16(image, 8) + 2 * get_u16(image, 10) + 1);
    // Numbers are right-aligned in the field.
    const DbfTable back("JAZDY.DBF", image);
    EXPECT_EQ(back.field_bytes(1, back.field("KM")), "   123.5");
    EXPECT_EQ(back.field_bytes(1, back.field("POCET")), "  12");
}

TEST(DbfTable, ValuesAFieldCannotTakeAreRefused) {
    const TempFolder folder;
    // Driver 0x57 stores text in code page 1252. Č cannot be stored in it, but ý and í can.
    DbfTable table("JAZDY.DBF", read_file(make_table(folder, 0x57)));
    const size_t r = table.append();
    struct Case {
        const char* field;
        const char* value;
        const char* message;
    } cases[] = {
        {"KM", "abc", "is not a number"},
        {"KM", "1234567.8", "does not fit"},
        {"POCET", "-1000", "does not fit"},
        {"DATUM", "20090231", "is not a date"},
        {"OK", "maybe", "is not a truth value"},
        {"SPZ", "Čadca", "code page 1252"},
        {"NOSUCH", "x", "does not exist"},
    };
    // Each value must be refused with a message that says why. A setter that returns means the
    // value was taken.
    for (const Case& c : cases) {
        try {
            table.set_text(r, c.field, c.value);
            ADD_FAILURE() << c.field << " took " << c.value;
        } catch (const DbaseError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // Record 0 was read from the file, and the setters refuse it. Only appended records take
    // values.
    EXPECT_THROW(table.set_text(0, "SPZ", "X"), DbaseError);  // stored records stay as they are
    table.set_text(r, "SPZ", "Dolný Kubín");                   // 1252 holds these
    // Cut to ten characters like any text.
    EXPECT_EQ(table.text(r, "SPZ"), "Dolný Kubí");
}

TEST(DbfTable, TablesTheEngineDoesNotUnderstandAreRefused) {
    const TempFolder folder;
    const std::string good = read_file(make_table(folder, 0x57, R"([["A", 1, "2009-03-15", "", false, 1], ["B", 2, null, "", true, 2]])"));
    ASSERT_NO_THROW(DbfTable("T", good));
    // Record 1 has a null date, which reads back as the default CalendarDate.
    ASSERT_EQ(DbfTable("T", good).date(1, "DATUM"), CalendarDate{});
    struct Case {
        const char* what;
        std::string image;
    };
    std::vector<Case> cases;
    // Copies the good image with one byte replaced, so each case breaks a single rule.
    const auto patched = [&](size_t at, char value) {
        std::string s = good;
        s[at] = value;
        return s;
    };
    const size_t header = get_u16(good, 8), record = get_u16(good, 10);
    // Cut after the first record while the header still counts two.
    cases.push_back({"a record missing", good.substr(0, header + record) + "\x1A"});
    // The header count is 3, against two stored records.
    cases.push_back({"count too high", patched(4, 3)});
    cases.push_back({"trailing bytes", good + "xyz"});
    // Another version byte at offset 0.
    cases.push_back({"other version", patched(0, 0x30)});
    // Offsets 14 and 15 are the dBase transaction and encryption flags. Setting either one is
    // refused.
    cases.push_back({"unfinished transaction", patched(14, 1)});
    cases.push_back({"encrypted", patched(15, 1)});
    // The header record length is one more than the fields add up to.
    cases.push_back({"record length", patched(10, char(record + 1))});
    // Offset 32 starts the first field descriptor, and its byte 11 is the field type.
    cases.push_back({"field type", patched(32 + 11, 'B')});
    // The first byte of every record is its deletion flag, and X is not a flag the engine accepts.
    cases.push_back({"damaged deletion flag", patched(header, 'X')});
    cases.push_back({"too short", good.substr(0, 20)});
    for (const Case& c : cases) EXPECT_THROW(DbfTable("T", c.image), DbaseError) << c.what;
}

}  // namespace
}  // namespace tripdesk::dbase
