/*
 * Tests Expression, which parses dBase key and filter expressions against one table's fields and
 * evaluates them for a record. Unsupported functions, wrong argument types and malformed text are
 * refused when the expression is parsed, not when it is evaluated. Evaluating gives a Value whose
 * text has the byte length that length() computed at parse time. matches() reads a condition as
 * true or false. Texts compare in the order of the table's language driver, so the last test
 * builds one table for each driver.
 */
#include "export/mrp/dbase/expression.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/mrp/dbase/dbase_error.h"
#include "support/dbase_fixture.h"
#include "support/files.h"
#include "support/temp_folder.h"

namespace tripdesk::dbase {
namespace {

using namespace testing;
using tripdesk::testing::read_file;

// Every test of the suite shares one table. It is built once in SetUpTestSuite and freed in
// TearDownTestSuite, and the tests only read it.
class ExpressionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const tripdesk::testing::TempFolder folder;
        const std::string path = folder.file("T.DBF");
        // Driver 0x57 stores code page 1252, which holds ž.
        create_table(path, 0x57, "SPZ C(10); KM N(8,1); DATUM D; MESTO C(8); OK L",
                     R"([["ba123ab", 12.5, "2009-03-15", "žilina", true], ["KE1", 7, "2010-12-01", "x", false]])");
        // The table is built from the bytes read here, so it is still usable after the temporary
        // folder goes away.
        table_ = new DbfTable("T.DBF", read_file(path));
    }
    static void TearDownTestSuite() { delete table_; }

    // On every call, checks that the value's byte length equals the length the parse computed. It
    // then decodes the bytes from the table's code page, so the cases can be written as UTF-8.
    static std::string evaluate(const std::string& text, size_t record = 0) {
        const Expression e(text, *table_);
        const Value v = e.evaluate(*table_, record);
        EXPECT_EQ(v.text.size(), e.length()) << text;
        return table_->driver().decode(v.text);
    }

    static DbfTable* table_;
};
DbfTable* ExpressionTest::table_ = nullptr;

TEST_F(ExpressionTest, CharacterKeysHaveDbaseBytes) {
    // VAL() of more digits than a double holds: no number, so STR() cannot show it.
    const std::string beyond_doubles = "STR(VAL('" + std::string(400, '9') + "'),5)";
    struct Case {
        const char* expression;
        const char* result;
    } cases[] = {
        {"SPZ", "ba123ab   "},
        {"upper(SPZ)+DTOS(DATUM)", "BA123AB   20090315"},
        {"T->SPZ", "ba123ab   "},
        {"STR(KM,8,2)", "   12.50"},
        {"STR(KM)", "        13"},
        {"STR(KM*1,3)", nullptr},
        {"STR(KM,3,1)", "***"},
        {"SUBSTR(SPZ,3,3)", "123"},
        {"SUBS(SPZ,8)", "   "},
        {"LEFT(SPZ,2)", "ba"},
        {"RIGHT(SPZ,4)", "b   "},
        {"IIF(KM>10,'big ','smal')", "big "},
        {"IIF(KM>10 .AND. .NOT. OK,'big ','smal')", "smal"},
        {"STR(VAL(SUBSTR(SPZ,3,3))+1,5)", "  124"},
        {"STR(DATUM-{},5)", nullptr},
        {"SPZ-MESTO", "ba123abžilina     "},
        {"UPPER(MESTO)", "ŽILINA  "},
        {beyond_doubles.c_str(), "*****"},
        // Date arithmetic cuts the fraction; a day outside the years 1 to
        // 9999 is the empty date.
        {"DTOS(DATUM+1.9)", "20090316"},
        {"DTOS(DATUM-733480)", "00010101"},
        {"DTOS(DATUM-733481)", "        "},
        {"DTOS(DATUM+2918578)", "99991231"},
        {"DTOS(DATUM+2918579)", "        "},
        {"DTOS(DATUM-1111111111111111111111111111111111)", "        "},
    };
    // A null result means the expression must be refused when parsed. STR(KM) uses width 10 with
    // no decimals, so 12.5 shows as 13. A width of 3 cannot hold 12.5 and gives asterisks.
    // SPZ-MESTO moves SPZ's trailing blanks to the end: "ba123ab" plus "žilina" is 13 characters,
    // then 5 blanks make up the 18. DATUM-733480 reaches 0001-01-01, and one day more gives the
    // empty date of eight blanks.
    for (const Case& c : cases) {
        if (!c.result) {
            EXPECT_THROW(Expression(c.expression, *table_), DbaseError) << c.expression;
            continue;
        }
        EXPECT_EQ(evaluate(c.expression), c.result) << c.expression;
    }
}

TEST_F(ExpressionTest, UnsupportedExpressionsAreRefusedWhenParsed) {
    // The refused texts mix several kinds of fault. Some are functions the engine lacks. Some have
    // arguments of the wrong type, such as SPZ+KM and UPPER(KM). Some are broken syntax or
    // unterminated literals. Others hold positions or numbers that an int or a double cannot hold.
    const std::vector<std::string> refused = {
        "TRIM(SPZ)", "RTRIM(SPZ)+MESTO", "ALLTRIM(SPZ)", "DTOC(DATUM)", "LOWER(SPZ)", "SUBSTR(SPZ,KM,2)",
        "IIF(KM>1,SPZ,MESTO)", "NOSUCH", "SPZ+KM", "UPPER(KM)", "STR(SPZ)", "SPZ = ", "(SPZ", "SPZ 'x'", "'open",
        "SUBSTR(SPZ,99999999999)", "LEFT(SPZ,2147483648)", "KM > 302.2..2", "KM = 1.5.",
        "DATUM + 1" + std::string(400, '0'),  // beyond a double
    };
    for (const std::string& text : refused) {
        EXPECT_THROW(Expression(text, *table_), DbaseError) << text;
    }
    // The message must name the refused function.
    try {
        Expression("TRIM(SPZ)", *table_);
    } catch (const DbaseError& e) {
        EXPECT_NE(std::string(e.what()).find("TRIM"), std::string::npos) << e.what();
    }
}

// Trailing blanks do not count, but a shorter literal is no prefix match: 'ba123' is not equal to
// 'ba123ab'. Neither record is deleted, so DELETED() is false for both.
TEST_F(ExpressionTest, ConditionsCompareTextsWithoutTrailingBlanks) {
    struct Case {
        const char* condition;
        bool first, second;
    } cases[] = {
        {"SPZ ='ba123ab'", true, false},
        {"SPZ ='ba123'", false, false},
        {"SPZ = 'KE1'", false, true},
        {"SPZ <> 'KE1'", true, false},
        {"KM >= 12.5 .OR. OK", true, false},
        {"DATUM > DATUM - 1", true, true},
        // A day no calendar holds is the empty date, before every date.
        {"DATUM > DATUM - 1111111111111111111111111111111111", true, true},
        {"DATUM + 1111111111111111111111111111111111 < DATUM", true, true},
        {"'123' $ SPZ", true, false},
        {"DELETED()", false, false},
        {"MESTO = 'žilina'", true, false},
    };
    for (const Case& c : cases) {
        const Expression e(c.condition, *table_);
        EXPECT_EQ(e.matches(*table_, 0), c.first) << c.condition;
        EXPECT_EQ(e.matches(*table_, 1), c.second) << c.condition;
    }
}

TEST(Expression, TextsOrderAsTheLanguageDriverOrdersThem) {
    // MESTO of the two records: "Čadca" and "Zlín".
    const auto table_for = [](int driver) {
        const tripdesk::testing::TempFolder folder;
        const std::string path = folder.file("T.DBF");
        // The rows are given as UTF-8 and stored as cp852 bytes.
        create_table(path, driver, "MESTO C(8)", R"([["Čadca"], ["Zlín"]])", "cp852");
        return DbfTable("T.DBF", read_file(path));
    };
    struct Case {
        const char* condition;
        bool first, second;
    } cases[] = {
        {"MESTO < 'D'", true, false},      // Č before D here, after Z in byte order
        {"MESTO > 'Cz'", true, true},
        {"MESTO >= 'Čadca  '", true, true},  // trailing blanks do not count
        {"MESTO <= 'Čadca'", true, false},
        {"MESTO <> 'Čadca'", false, true},
    };
    // The Czech (0x1F) and Slovak (0x87) drivers must agree on every case here.
    for (const int driver : {0x1F, 0x87}) {
        const DbfTable table = table_for(driver);
        for (const Case& c : cases) {
            const Expression e(c.condition, table);
            EXPECT_EQ(e.matches(table, 0), c.first) << c.condition << " " << driver;
            EXPECT_EQ(e.matches(table, 1), c.second) << c.condition << " " << driver;
        }
    }
    // A driver whose order is not known can compare texts for equality only.
    const DbfTable unknown = table_for(0x64);
    // = and <> work under an unknown driver. Only the ordering comparisons are refused, and the
    // message names the driver.
    EXPECT_NO_THROW(Expression("MESTO = 'Zlín' .OR. MESTO <> 'x'", unknown));
    try {
        Expression("MESTO > 'D'", unknown);
        ADD_FAILURE() << "accepted";
    } catch (const DbaseError& e) {
        EXPECT_NE(std::string(e.what()).find("language driver 0x64 is not known"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace tripdesk::dbase
