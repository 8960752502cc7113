/*
 * Tests IndexedTable, which opens a dBase table together with its MDX index. Records are appended
 * through table(), and commit rebuilds every tag and writes both files. create_table and
 * write_index build each pair, while walk_index and read_table check the result with an
 * independent reader. Each tag is checked against the table when the pair is opened and again
 * after a commit. Damage, an unknown collation or a lock held by another process must end in
 * DbaseError, with both files left byte for byte as they were.
 */
#include "export/mrp/dbase/indexed_table.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "common/c_format.h"
#include "export/mrp/dbase/byte_order.h"
#include "export/mrp/dbase/dbase_error.h"
#include "support/child_process.h"
#include "support/dbase_fixture.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace tripdesk::dbase {
namespace {

using namespace testing;
using tripdesk::testing::read_file;
using tripdesk::testing::write_file;

// POZN is 40 long, which gives room for the UPPER(POZN) tag of key length 40.
const char* const kSpec = "SPZ C(10); KM N(9,1); DATUM D; POZN C(40)";

// A table and its index in a folder of their own, removed with them.
struct Files {
    tripdesk::testing::TempFolder folder;
    // Members are initialised in declaration order, so the folder exists before both paths are
    // taken from it.
    std::string dbf = folder.file("JAZDY.DBF");
    std::string mdx = folder.file("JAZDY.MDX");
};

// Builds rows first to first+count-1 as a JSON array. The formulas spread the keys so tags see
// both repeats and distinct values. For example, i=1 gives ["BA123AB", 1919.5, "2009-02-02", "note
// 00031"], and every i divisible by 3 gets KE999ZZ.
std::string rows_json(int count, int first = 0) {
    std::string rows = "[";
    for (int i = first; i < first + count; ++i) {
        rows += c_format(R"(%s["%s", %d.5, "2009-%02d-%02d", "note %05d"])", i > first ? "," : "",
                         i % 3 ? "BA123AB" : "KE999ZZ", (i * 7919) % 2000, 1 + i % 12, 1 + i % 28,
                         (i * 31) % 997);
    }
    return rows + "]";
}

// The fifth field makes SPZUNI unique and the sixth makes KMDESC descending, as the place-name
// test shows for KAMUNI and KAMDESC. DALEKO adds a filter condition, so only records that meet it
// get entries.
const std::vector<TagSpec> kTags = {
    {"SPZ", "SPZ", 'C', 10},
    {"KM", "KM", 'N'},
    {"DATUM", "DATUM", 'D'},
    {"SPZDAT", "SPZ+DTOS(DATUM)", 'C', 18},
    {"POZN", "UPPER(POZN)", 'C', 40},
    {"KMDESC", "KM", 'N', 0, false, true},
    {"SPZUNI", "SPZ", 'C', 10, true},
    {"DALEKO", "SUBSTR(SPZ,1,2)", 'C', 2, false, false, "KM > 1000 .AND. .NOT. DELETED()"},
};

Files make_files(int rows, int ldid = 0x57, const std::vector<TagSpec>& tags = kTags) {
    Files f;
    create_table(f.dbf, ldid, kSpec, rows_json(rows));
    write_index(f.dbf, f.mdx, tags);
    return f;
}

// walk_index prints one line per tag it checked. A zero status and exactly `tags` lines mean every
// tag passed.
void expect_walk_passes(const Files& f, size_t tags) {
    const tripdesk::testing::CommandRun walk = walk_index(f.dbf, f.mdx);
    EXPECT_EQ(walk.status, 0) << walk.out;
    EXPECT_EQ(size_t(std::count(walk.out.begin(), walk.out.end(), '\n')), tags) << walk.out;
}

TEST(IndexedTable, AppendRebuildsEveryTagConsistently) {
    // 1500 stored rows plus the 700 appended below give the 2200 records counted afterwards.
    const Files f = make_files(1500);
    expect_walk_passes(f, kTags.size());
    {
        IndexedTable t(f.dbf, f.mdx);
        for (int i = 0; i < 700; ++i) {
            const size_t r = t.table().append();
            t.table().set_text(r, "SPZ", i % 2 ? "ZA555CC" : "BA123AB");
            // For i=699: 699*104729 % 3000 is 2571, so 2571.25 is stored with one decimal as
            // 2571.3. The month is 1+699%12=4 and the day is 1+699%28=28, which matches the last
            // row checked below.
            t.table().set_number(r, "KM", (i * 104729) % 3000 + 0.25);
            t.table().set_date(r, "DATUM", {2026, 1 + i % 12, 1 + i % 28});
            t.table().set_text(r, "POZN", c_format("appended %d", i));
        }
        // The commit date becomes the index's last update, so offset 44 then reads 2026 minus
        // 1900, which is 126.
        t.commit({2026, 12, 10});
        // The committed files were opened again and checked.
        EXPECT_EQ(t.table().stored_count(), 2200u);
    }
    expect_walk_passes(f, kTags.size());
    const std::vector<std::string> rows = read_table(f.dbf);
    ASSERT_EQ(rows.size(), 2200u);
    EXPECT_EQ(rows.back(), R"(["ZA555CC", 2571.3, "2026-04-28", "appended 699"])");
    // Reopening checks every tag against the table once more.
    EXPECT_NO_THROW(IndexedTable(f.dbf, f.mdx));
    const std::string index = read_file(f.mdx);
    // Offset 32 of the index holds the file size in 512-byte pages.
    EXPECT_EQ(get_u32(index, 32) * 512, index.size());
    EXPECT_EQ(get_u8(index, 44), 126u);
}

TEST(IndexedTable, FilterMatchesWholeValuesOfLiveRecords) {
    // Nine rows. Indexes 0, 3 and 6 get KE999ZZ, and the rest get BA123AB.
    const Files f = make_files(9, 0x57, {{"SPZ", "SPZ", 'C', 10}, {"KM", "KM", 'N'}});
    std::string dbf = read_file(f.dbf);
    const size_t header = get_u16(dbf, 8), record = get_u16(dbf, 10);
    dbf[header + 1 * record] = '*';  // record 2 (BA123AB) deleted
    write_file(f.dbf, dbf);
    const IndexedTable t(f.dbf, f.mdx);  // deleted records keep their index entries
    // Results are zero-based record indexes. Index 1 is left out because it is deleted, even
    // though its key stays in the SPZ tag.
    EXPECT_EQ(t.filter("SPZ ='BA123AB'"), (std::vector<size_t>{2, 4, 5, 7, 8}));
    EXPECT_EQ(t.filter("SPZ ='KE999ZZ'"), (std::vector<size_t>{0, 3, 6}));
    // A condition matches whole values only, so 'BA123' finds nothing.
    EXPECT_TRUE(t.filter("SPZ ='BA123'").empty());
}

// Damages a table/index pair in one way; the engine must refuse it, saying
// why, and leave both files as they were.
struct Damage {
    const char* what;
    const char* message;
    std::function<void(Files&)> apply;
};

TEST(IndexedTable, IndexesThatDisagreeOrCannotBeEvaluatedAreRefused) {
    // Reads the tag count at offset 28 and scans the tag table from offset 544 in 32-byte slots,
    // each with a zero-terminated name at +4 and the tag header's page at +0. It returns the byte
    // offset of the page named by the header's first word, or 0 if no tag has the name.
    const auto leaf_of = [](const std::string& mdx, const char* tag_name) {
        for (int t = 0; t < int(get_u16(mdx, 28)); ++t)
            if (mdx.compare(544 + 32 * t + 4, std::strlen(tag_name) + 1, std::string(tag_name) + '\0') == 0)
                return size_t(get_u32(mdx, get_u32(mdx, 544 + 32 * t) * 512)) * 512;
        return size_t(0);
    };
    // Each damage pairs a message fragment with the change that must provoke it. The
    // index_skeleton cases replace the index with one holding a single tag: TRIM, DTOC and SOUNDEX
    // are refused by name, and SPZ is 10 long, not 12.
    const std::vector<Damage> damages = {
        {"a record changed after indexing", "has key",
         [](Files& f) {
             std::string dbf = read_file(f.dbf);
             dbf[get_u16(dbf, 8) + 1] = 'X';  // SPZ of record 1
             write_file(f.dbf, dbf);
         }},
        {"a record added without indexing", "entries",
         [](Files& f) {
             // Appending through DbfTable alone leaves the index without an entry for the new
             // record.
             DbfTable t("JAZDY.DBF", read_file(f.dbf));
             t.set_text(t.append(), "SPZ", "BA123AB");
             // The date is filled in so that an empty DATUM cannot be the reason for refusal.
             t.set_date(t.record_count() - 1, "DATUM", {2009, 1, 1});
             write_file(f.dbf, t.image({2026, 12, 10}));
         }},
        {"two entries swapped", "out of key order",
         [&](Files& f) {
             std::string mdx = read_file(f.mdx);
             // Swaps the first two 16-byte entries, which start at offset 8 of that page, so their
             // keys end up out of order.
             const size_t leaf = leaf_of(mdx, "KM");
             std::string first = mdx.substr(leaf + 8, 16);
             std::copy(mdx.begin() + long(leaf + 24), mdx.begin() + long(leaf + 40), mdx.begin() + long(leaf + 8));
             std::copy(first.begin(), first.end(), mdx.begin() + long(leaf + 24));
             write_file(f.mdx, mdx);
         }},
        {"a root outside the file", "outside the file",
         [](Files& f) {
             std::string mdx = read_file(f.mdx);
             // The tag header's first word is set to page 9999, far past the end of the file.
             put_u32(mdx, get_u32(mdx, 544) * 512, 9999);
             write_file(f.mdx, mdx);
         }},
        {"interior nodes that all point at one child, ten levels deep", "reaches a page twice",
         [](Files& f) {
             // Walked naively this tree has 64^9 paths: the walk must stop at
             // the second visit of a page instead.
             std::string mdx = read_file(f.mdx);
             // Offsets 14 and 18 of the tag header give the key count per node and the entry size
             // that the new nodes are laid out with.
             const size_t header = size_t(get_u32(mdx, 544)) * 512;
             const size_t keys = get_u16(mdx, header + 14), group = get_u16(mdx, header + 18);
             const uint32_t first = uint32_t(mdx.size() / 512);
             // Appends ten 1024-byte nodes of two pages each. Each of the first nine holds the key
             // count and keys+1 pointers, all naming the next node at first+2*(level+1). The tenth
             // node is all zero.
             for (uint32_t level = 0; level < 10; ++level) {
                 std::string node(1024, '\0');
                 if (level < 9) {
                     put_u32(node, 0, uint32_t(keys));
                     for (size_t i = 0; i <= keys; ++i) put_u32(node, 8 + i * group, first + 2 * (level + 1));
                 }
                 mdx += node;
             }
             // The page count at offset 32 grows to cover the new nodes, and the tag's root
             // becomes the first of them.
             put_u32(mdx, 32, uint32_t(mdx.size() / 512));
             put_u32(mdx, header, first);
             write_file(f.mdx, mdx);
         }},
        {"a TRIM key", "TRIM",
         [](Files& f) { write_file(f.mdx, index_skeleton("JAZDY", 0x57, {{"T", "TRIM(SPZ)+POZN", 'C', 50}})); }},
        {"a DTOC key", "DTOC",
         [](Files& f) { write_file(f.mdx, index_skeleton("JAZDY", 0x57, {{"T", "DTOC(DATUM)", 'C', 8}})); }},
        {"an unknown function", "not supported",
         [](Files& f) { write_file(f.mdx, index_skeleton("JAZDY", 0x57, {{"T", "SOUNDEX(SPZ)", 'C', 4}})); }},
        {"a wrong key length", "key length",
         [](Files& f) { write_file(f.mdx, index_skeleton("JAZDY", 0x57, {{"T", "SPZ", 'C', 12}})); }},
        {"a character tag of an unknown order", "tag SPZ (SPZ): the character order of language driver 0x64",
         [](Files& f) {
             std::string dbf = read_file(f.dbf);
             // Byte 29 of the table header is the language driver. 0x64 has no known character
             // order, so the SPZ tag cannot be checked against the table.
             dbf[29] = 0x64;
             write_file(f.dbf, dbf);
         }},
    };
    // Each damage starts from fresh files of 200 rows. The snapshot is taken after the damage, so
    // the checks below compare against the damaged bytes.
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        Files f = make_files(200);
        d.apply(f);
        const std::string dbf = read_file(f.dbf), mdx = read_file(f.mdx);
        try {
            IndexedTable t(f.dbf, f.mdx);
            ADD_FAILURE() << "accepted";
        } catch (const DbaseError& e) {
            EXPECT_NE(std::string(e.what()).find(d.message), std::string::npos) << e.what();
        }
        // A refused open must not rewrite either file.
        EXPECT_EQ(read_file(f.dbf), dbf);
        EXPECT_EQ(read_file(f.mdx), mdx);
    }
}

TEST(IndexedTable, NumberKeyVariantOfTheIndexIsKept) {
    // Zero rows, so the single record appended below gives the index exactly one KM entry to
    // patch.
    const Files f = make_files(0, 0x57, {{"KM", "KM", 'N'}});
    {
        // Rebuild the fixture from a table holding 53680, then patch its key
        // to the variant that keeps the zero down to the units.
        DbfTable t("JAZDY.DBF", read_file(f.dbf));
        const size_t r = t.append();
        t.set_number(r, "KM", 53680);
        t.set_date(r, "DATUM", {2009, 1, 1});
        write_file(f.dbf, t.image({2026, 12, 10}));
        write_index(f.dbf, f.mdx, {{"KM", "KM", 'N'}});
        std::string mdx = read_file(f.mdx);
        // 0x39 0x11 starts the Significant key of 53680, as in the NumberKey tests. The patch
        // turns 0x11 into 0x15, the ToUnits byte.
        const size_t at = mdx.find(std::string("\x39\x11\x53\x68", 4));
        ASSERT_NE(at, std::string::npos);
        mdx[at + 1] = 0x15;
        write_file(f.mdx, mdx);
    }
    IndexedTable t(f.dbf, f.mdx);
    const size_t r = t.table().append();
    t.table().set_number(r, "KM", 1200);
    t.table().set_date(r, "DATUM", {2009, 1, 2});
    t.commit({2026, 12, 10});
    const std::string mdx = read_file(f.mdx);
    EXPECT_NE(mdx.find(std::string("\x39\x15\x53\x68", 4)), std::string::npos);
    // The appended 1200 gets 0x11 as its second byte, not the 0x09 of its Significant key. This
    // shows that new keys follow the variant already in the index, while 53680 keeps its 0x15.
    EXPECT_NE(mdx.find(std::string("\x38\x11\x12\x00", 4)), std::string::npos);
    expect_walk_passes(f, 1);
}

TEST(IndexedTable, ACommitThatCannotBuildEveryKeyWritesNothing) {
    const Files f = make_files(20);
    const std::string dbf = read_file(f.dbf), mdx = read_file(f.mdx);
    IndexedTable t(f.dbf, f.mdx);
    // The DATUM tag cannot key the empty date, so the whole commit must fail before either file is
    // touched.
    t.table().set_text(t.table().append(), "SPZ", "BA123AB");  // no date for the DATUM tag
    try {
        t.commit({2026, 12, 10});
        ADD_FAILURE() << "committed";
    } catch (const DbaseError& e) {
        EXPECT_NE(std::string(e.what()).find("empty date"), std::string::npos) << e.what();
    }
    EXPECT_EQ(read_file(f.dbf), dbf);
    EXPECT_EQ(read_file(f.mdx), mdx);
}

TEST(IndexedTable, CodePageTextIsStoredForTheLanguageDriver) {
    const std::vector<TagSpec> tags = {{"KM", "KM", 'N'}, {"DATUM", "DATUM", 'D'}};
    // Driver 0x87 with only number and date tags, so the cp852 text in SPZ and POZN is stored
    // without any character key to check.
    const Files f = make_files(3, 0x87, tags);
    {
        IndexedTable t(f.dbf, f.mdx);
        const size_t r = t.table().append();
        t.table().set_text(r, "SPZ", "ŽA-Čučma");
        t.table().set_number(r, "KM", 1);
        t.table().set_date(r, "DATUM", {2026, 12, 10});
        t.table().set_text(r, "POZN", "Štúrovo - Nitra");
        t.commit({2026, 12, 10});
    }
    EXPECT_EQ(read_table(f.dbf, "cp852").back(), R"(["ŽA-Čučma", 1.0, "2026-12-10", "Štúrovo - Nitra"])");
    expect_walk_passes(f, tags.size());
}

// Czech and Slovak place names: existing rows, and rows an export appends.
const char* const kPlaceSpec = "SPZ C(10); KAM C(20); KM N(9,1)";
const char* const kStoredPlaces = R"([["BA123AB", "Žilina", 1], ["BA123AB", "brno", 2], ["KE999ZZ", "Brno", 3],)"
                                  R"( ["BA123AB", "Praha 9", 4], ["BA123AB", "Čadca", 5], ["KE999ZZ", "Cheb", 6],)"
                                  R"( ["BA123AB", "Ústí nad Labem", 7], ["BA123AB", "Zlín", 8]])";
const char* const kAppendedPlaces[] = {"Praha A", "Uherský Brod", "Řevnice", "Rokycany", "Šaľa", "Senec", "Ľubochňa",
                                       "Levoča", "Dolný Kubín", "Ďáblice", "brod", "Žilina", "Čadca"};
const std::vector<TagSpec> kPlaceTags = {
    {"KAM", "KAM", 'C', 20},
    {"KAMUP", "UPPER(KAM)", 'C', 20},
    {"SPZKAM", "SPZ+LEFT(KAM,6)", 'C', 16},
    {"KAMDESC", "KAM", 'C', 20, false, true},
    {"KAMUNI", "UPPER(KAM)", 'C', 20, true},
    {"KM", "KM", 'N'},
    // Places from Č up to D: Č sorts between C and D here, after every
    // ASCII letter in byte order.
    {"CADCA", "KAM", 'C', 20, false, false, "KAM >= \"Č\" .AND. KAM < \"D\""},
};

// The KAM values of a tag's entries in index order, as text.
std::vector<std::string> places_in_tag_order(const Files& f, const std::string& tag_name) {
    const DbfTable table("JAZDY.DBF", read_file(f.dbf));
    const MdxFile index("JAZDY.MDX", read_file(f.mdx));
    std::vector<std::string> places;
    // Entry record numbers are 1-based, so one is taken off to read the row.
    for (const MdxTag& tag : index.tags())
        if (tag.name == tag_name)
            for (const MdxEntry& e : index.entries(tag)) places.push_back(table.text(e.record - 1, "KAM"));
    return places;
}

TEST(IndexedTable, CzechAndSlovakPlaceNamesAreIndexedInTheDriversOrder) {
    struct Case {
        int driver;
        std::vector<std::string> order;  // KAM tag after the append, written out by hand
    } cases[] = {
        // Czech: lower case first at the first difference, digits after letters.
        {0x1F,
         {"brno", "brod", "Brno", "Cheb", "Čadca", "Čadca", "Dolný Kubín", "Ďáblice", "Levoča", "Ľubochňa", "Praha A",
          "Praha 9", "Rokycany", "Řevnice", "Senec", "Šaľa", "Uherský Brod", "Ústí nad Labem", "Zlín", "Žilina",
          "Žilina"}},
        // Slovak: digits before letters, ď and ľ inside their letter.
        {0x87,
         {"brno", "brod", "Brno", "Cheb", "Čadca", "Čadca", "Dolný Kubín", "Ďáblice", "Levoča", "Ľubochňa", "Praha 9",
          "Praha A", "Rokycany", "Řevnice", "Senec", "Šaľa", "Uherský Brod", "Ústí nad Labem", "Zlín", "Žilina",
          "Žilina"}},
    };
    // Every driver gets a fresh pair built with all the place tags, and each tag is walked before
    // and after the append.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver);
        const Files f;
        create_table(f.dbf, c.driver, kPlaceSpec, kStoredPlaces, "cp852");
        write_index(f.dbf, f.mdx, kPlaceTags);
        expect_walk_passes(f, kPlaceTags.size());
        {
            IndexedTable t(f.dbf, f.mdx);
            int km = 10;
            // 13 appended places after 8 stored ones give the 21 entries of each order. KM runs
            // from 10 to 22, and even values take KE999ZZ, so the last row is KE999ZZ, Čadca, 22.
            for (const char* place : kAppendedPlaces) {
                const size_t r = t.table().append();
                t.table().set_text(r, "SPZ", km % 2 ? "BA123AB" : "KE999ZZ");
                t.table().set_text(r, "KAM", place);
                t.table().set_number(r, "KM", km++);
            }
            t.commit({2026, 12, 10});
        }
        expect_walk_passes(f, kPlaceTags.size());
        EXPECT_EQ(places_in_tag_order(f, "KAM"), c.order);
        std::vector<std::string> descending(c.order.rbegin(), c.order.rend());
        EXPECT_EQ(places_in_tag_order(f, "KAMDESC"), descending);
        // A unique tag keeps one record of each key.
        EXPECT_EQ(places_in_tag_order(f, "KAMUNI").size(), c.order.size() - 3);  // BRNO, ČADCA, ŽILINA twice
        // The filter keeps only Čadca twice. Cheb sorts before Č, and D and everything after it
        // fail the second test.
        EXPECT_EQ(places_in_tag_order(f, "CADCA"), (std::vector<std::string>{"Čadca", "Čadca"}));
        EXPECT_EQ(read_table(f.dbf, "cp852").back(), R"(["KE999ZZ", "Čadca", 22.0])");
        EXPECT_NO_THROW(IndexedTable(f.dbf, f.mdx));
    }
}

TEST(IndexedTable, KamenickyTablesKeepTheCzechOrder) {
    // The Perl reader has no Kamenicky code page, so the order is checked
    // against the list written out here and by reopening the files.
    const Files f;
    // Driver 0x20 with two stored rows. The seven appended names make nine entries in each tag.
    create_table(f.dbf, 0x20, kPlaceSpec, R"([["BA123AB", "Brno", 1], ["BA123AB", "Zlin", 2]])");
    write_index(f.dbf, f.mdx, {{"KAM", "KAM", 'C', 20}, {"KAMUP", "UPPER(KAM)", 'C', 20}});
    {
        IndexedTable t(f.dbf, f.mdx);
        for (const char* place : {"Žilina", "Čadca", "Cheb", "brno", "Ústí", "Praha 9", "Praha A"}) {
            const size_t r = t.table().append();
            t.table().set_text(r, "KAM", place);
        }
        t.commit({2026, 12, 10});
    }
    EXPECT_EQ(places_in_tag_order(f, "KAM"), (std::vector<std::string>{"brno", "Brno", "Cheb", "Čadca", "Praha A",
                                                                        "Praha 9", "Ústí", "Zlin", "Žilina"}));
    EXPECT_EQ(places_in_tag_order(f, "KAMUP"), (std::vector<std::string>{"Brno", "brno", "Cheb", "Čadca", "Praha A",
                                                                          "Praha 9", "Ústí", "Zlin", "Žilina"}));
    // Kamenicky bytes of Ž and Č in the table.
    const std::string dbf = read_file(f.dbf);
    EXPECT_NE(dbf.find("\x92ilina"), std::string::npos);
    EXPECT_NE(dbf.find("\x80" "adca"), std::string::npos);
    EXPECT_NO_THROW(IndexedTable(f.dbf, f.mdx));
}

TEST(IndexedTable, AnIndexInByteOrderIsRefusedForACzechTable) {
    // Built while the table named the byte-order driver, then the header
    // switched to the Czech driver: Brno and brno, and digits and letters,
    // are now out of order.
    const Files f;
    create_table(f.dbf, 0x57, kPlaceSpec, R"([["BA123AB", "brno", 1], ["BA123AB", "Brno", 2], ["BA123AB", "Zlin", 3]])");
    write_index(f.dbf, f.mdx, {{"KM", "KM", 'N'}, {"KAM", "KAM", 'C', 20}});
    std::string dbf = read_file(f.dbf), mdx = read_file(f.mdx);
    // Byte 29 of the table and byte 31 of the index both name the driver. Both are switched, so
    // the drivers agree and only the key order is wrong.
    dbf[29] = 0x1F;
    mdx[31] = 0x1F;
    write_file(f.dbf, dbf);
    write_file(f.mdx, mdx);
    try {
        IndexedTable t(f.dbf, f.mdx);
        ADD_FAILURE() << "accepted";
    } catch (const DbaseError& e) {
        // In byte order the KAM tag holds Brno, Zlin, brno, which are records 2, 3 and 1. The
        // Czech order puts brno first, so the adjacent pair 3 and 1 is reported.
        EXPECT_NE(std::string(e.what()).find("tag KAM (KAM): records 3 and 1 are out of key order (character order "
                                             "DB852CZ0 of language driver 0x1F)"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(read_file(f.dbf), dbf);
    EXPECT_EQ(read_file(f.mdx), mdx);
}

// A helper process that holds a lock of one kind on a file until killed.
class LockHolder {
public:
    // Starts python3 to take an exclusive flock or lockf lock on path. The constructor then polls
    // up to 2000 times, 10 ms apart, for the ready file, which the helper creates only once it
    // holds the lock.
    LockHolder(const std::string& path, const std::string& kind)
        : ready_(path + ".ready"), holder_({"/usr/bin/python3", "-c", kScript, path, kind, ready_}) {
        struct stat st {};
        for (int i = 0; i < 2000 && ::stat(ready_.c_str(), &st) != 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~LockHolder() { ::unlink(ready_.c_str()); }

private:
    // argv[1] is the locked file, argv[2] the lock kind and argv[3] the ready file. The 60-second
    // sleep keeps the lock held while the test tries to open the pair.
    static constexpr const char* kScript = "import fcntl, os, sys, time\n"
                                           "f = open(sys.argv[1], 'r+b')\n"
                                           "if sys.argv[2] == 'flock': fcntl.flock(f, fcntl.LOCK_EX)\n"
                                           "else: fcntl.lockf(f, fcntl.LOCK_EX)\n"
                                           "open(sys.argv[3], 'w').close()\n"
                                           "time.sleep(60)\n";
    std::string ready_;
    // Declared after ready_, so the ready path is set before the helper is started with it.
    tripdesk::testing::ChildProcess holder_;
};

TEST(IndexedTable, ATableLockedByAnotherProgramIsAClearError) {
    const Files f = make_files(5);
    // flock and lockf locks are separate on Linux, so each kind is tried on each file of the pair.
    for (const char* kind : {"flock", "lockf"}) {
        for (const std::string& locked : {f.dbf, f.mdx}) {
            SCOPED_TRACE(std::string(kind) + " " + locked);
            LockHolder holder(locked, kind);
            try {
                IndexedTable t(f.dbf, f.mdx);
                ADD_FAILURE() << "opened a locked table";
            } catch (const DbaseError& e) {
                EXPECT_NE(std::string(e.what()).find("locked by another program"), std::string::npos) << e.what();
            }
        }
    }
    // Each holder is gone at the end of its iteration, so the pair must open again.
    EXPECT_NO_THROW(IndexedTable(f.dbf, f.mdx));
}

}  // namespace
}  // namespace tripdesk::dbase
