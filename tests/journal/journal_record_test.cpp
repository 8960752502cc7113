// The electronic trip record read back by independent readers: the XLSX
// with openpyxl (headings, real dates, times and numbers, the frozen row,
// the vehicle and company block, the sheet of purchases), the PDF with
// pdftotext (the footer's range and hash, a correction's original value
// and reason); the profiles' missing fields and the purchases' totals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "journal/journal_closing.h"
#include "journal/journal_csv.h"
#include "journal/journal_pdf.h"
#include "journal/journal_profile.h"
#include "journal/journal_purchases.h"
#include "journal/journal_xlsx.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace tripdesk::journal {
namespace {

using namespace std::chrono;
using testing::TempFolder;

// Builds a trip on the given day of March 2009 that departs at 08:00 plus `record` minutes and
// arrives ten minutes later. Record 2 gives 08:02–08:12, as in the first XLSX row. The odometer
// starts at 1000 + record, so record 2 with 50 km reads 1002 to 1052.
JournalTrip trip(int day_of_month, int record, int64_t seq, double km) {
    JournalTrip t;
    t.date = t.day_file = CalendarDate{year(2009), month(3), day(static_cast<unsigned>(day_of_month))};
    t.record = record;
    t.seq = seq;
    t.start_seconds = 8 * 3600 + record * 60;
    t.end_seconds = 8 * 3600 + record * 60 + 600;
    t.from = "Žilina, Štúrova 5";
    t.to = "Košice, Hlavná 1";
    // Ten thousand distance units make one kilometre here: 50 km becomes 500000, and the closing
    // test sets 600 km the same way.
    t.distance_units = km * 10000;
    t.driver_key = "12345678";
    t.driver = "Ján Vzorový";
    t.odometer_start = 1000.0 + record;
    t.odometer_end = 1000.0 + record + km;
    return t;
}

// Three trips: one corrected twice, one private, one commute across
// midnight without a purpose; a vehicle, a company and two purchases.
Journal sample() {
    Journal j;
    j.vehicle = "BA-123AB";
    // The header holds VIN, make, model, company and IČO in that order. The XLSX shows them in
    // column 2 under the vehicle, rows 2 to 6.
    j.header = {"WVWZZZ1JZXW000001", "Škoda", "Octavia", "Firma s.r.o.", "12345678"};
    j.from = CalendarDate{year(2009), month(3), day(1)};
    j.to = CalendarDate{year(2009), month(3), day(31)};
    // The PDF footer shows only the first 16 characters of this hash after "odtlačok".
    j.head_hash = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
    JournalTrip first = trip(15, 2, 7, 50.0);
    first.purpose = "Porada v Nitre";
    first.partner = "Odberateľ a.s.";
    // Each correction holds field, old value, new value, time, user and reason. The exports render
    // the empty new category as "služobná" and translate the old "private" to "súkromná".
    first.corrections = {{"purpose", "Porada", "Porada v Nitre", "2009-03-25 09:10:00", "jan", "preklep v účele"},
                         {"category", "private", "", "2009-03-26 10:00:00", "eva", "jazda bola služobná"}};
    JournalTrip second = trip(16, 1, 8, 30.0);
    second.is_private = second.recorded_private = true;
    JournalTrip third = trip(16, 9, 9, 20.0);
    third.commute = true;
    // The third trip ends at 00:40 on 17 March. Its end cell is therefore a full date and time: a
    // datetime in the XLSX and "17.03.2009 00:40" in the CSV.
    third.end_date = CalendarDate{year(2009), month(3), day(17)};
    third.end_seconds = 40 * 60;
    j.trips = {first, second, third};
    // These totals feed the PDF's summary lines: two corrections, and 100 km split into 50
    // business, 30 private and 20 commute.
    j.totals = totals_of(j.trips);
    // A purchase holds number, date, kind, quantity, unit, net price, VAT and description,
    // matching the purchases sheet's headings. The two net prices add up to 17.10.
    store::Purchase fuel{1, CalendarDate{year(2009), month(3), day(15)}, store::PurchaseKind::fuel, 6.5, "l",
                         9.1, 1.82, "Shell Senec"};
    store::Purchase wash{2, CalendarDate{year(2009), month(3), day(16)}, store::PurchaseKind::service, 1, "ks",
                         8.0, 1.6, "umytie"};
    // The empty second member means the purchase has no corrections, so its Opravy cell reads
    // None.
    j.purchases = {{fuel, {}}, {wash, {}}};
    return j;
}

TEST(JournalXlsx, ReadBackByOpenpyxlWithRealDatesNumbersAndBothSheets) {
    TempFolder folder;
    const std::string path = folder.file("kniha.xlsx");
    write_journal_xlsx(path, sample());
    // cell() tags each value with its Python type. A date or number written as text would print as
    // a quoted repr and fail the comparison.
    const char* script = R"py(
import sys, openpyxl, datetime
def cell(v):
    if isinstance(v, datetime.datetime): return 'date:' + v.strftime('%Y-%m-%d %H:%M')
    if isinstance(v, datetime.time): return 'time:' + v.strftime('%H:%M')
    if isinstance(v, (int, float)) and not isinstance(v, bool): return 'num:%g' % v
    return repr(v)
wb = openpyxl.load_workbook(sys.argv[1])
print(wb.sheetnames)
ws = wb['Kniha jázd']
print(' '.join(str(ws.cell(row=r, column=2).value) for r in range(1, 7)))
print(ws.freeze_panes)
print('|'.join(c.value for c in ws[9]))
for r in (10, 11, 12):
    print(' '.join(cell(c.value) for c in ws[r]))
p = wb['Nákupy']
print('|'.join(c.value for c in p[9]))
print(' '.join(cell(c.value) for c in p[10]))
)py";
    // The test needs python3 at /usr/bin with openpyxl installed. On a non-zero status it prints
    // the script's stderr.
    const auto r = testing::run_program("/usr/bin/python3", {"-c", script, path});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string expected =
        "['Kniha jázd', 'Nákupy']\n"
        "BA-123AB WVWZZZ1JZXW000001 Škoda Octavia Firma s.r.o. 12345678\n"
        "A10\n"
        "Poradové číslo|Dátum|Čas začatia|Čas skončenia|Vodič|Účel jazdy|Obchodný partner|Miesto začatia|"
        "Miesto skončenia|Km|Stav počítadla pred jazdou|Stav počítadla po jazde|Druh jazdy|Opravy\n"
        "num:7 date:2009-03-15 00:00 time:08:02 time:08:12 'Ján Vzorový' 'Porada v Nitre' 'Odberateľ a.s.' "
        "'Žilina, Štúrova 5' 'Košice, Hlavná 1' num:50 num:1002 num:1052 'služobná' 'účel: „Porada“ → „Porada v "
        "Nitre“ (2009-03-25 09:10:00, jan: preklep v účele); druh jazdy: „súkromná“ → „služobná“ (2009-03-26 "
        "10:00:00, eva: jazda bola služobná)'\n"
        "num:8 date:2009-03-16 00:00 time:08:01 time:08:11 'Ján Vzorový' None None 'Žilina, Štúrova 5' "
        "'Košice, Hlavná 1' num:30 num:1001 num:1031 'súkromná' None\n"
        "num:9 date:2009-03-16 00:00 time:08:09 date:2009-03-17 00:40 'Ján Vzorový' None None 'Žilina, Štúrova 5' "
        "'Košice, Hlavná 1' num:20 num:1009 num:1029 'cesta do práce' None\n"
        "Číslo|Dátum|Druh|Množstvo|Jednotka|Cena bez DPH|DPH|Popis|Opravy\n"
        "num:1 date:2009-03-15 00:00 'palivo' num:6.5 'l' num:9.1 num:1.82 'Shell Senec' None\n";
    EXPECT_EQ(r.out, expected);
    // The folder holds only kniha.xlsx, so the writer leaves no temporary file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);  // no temporary left
}

TEST(JournalCsv, CarriesTheRecordsHeadingsInOrderAfterTheVehicleBlock) {
    // Lines end in CRLF and fields are separated by semicolons. Text is quoted, while numbers,
    // dates and times are not. Quantities and prices come out with a decimal comma and two places,
    // so 6.5 becomes "6,50".
    const std::string text = journal_csv_text(sample(), {".", ","});
    EXPECT_EQ(text.rfind("\"Vozidlo (EČV)\";\"BA-123AB\"\r\n\"VIN\";\"WVWZZZ1JZXW000001\"\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("\"IČO\";\"12345678\"\r\n\"Obdobie\";\"01.03.2009 – 31.03.2009\"\r\n\r\n"
                        "\"Poradové číslo\";\"Dátum\";\"Čas začatia\";\"Čas skončenia\";\"Vodič\";\"Účel jazdy\";"
                        "\"Obchodný partner\";\"Miesto začatia\";\"Miesto skončenia\";\"Km\";"
                        "\"Stav počítadla pred jazdou\";\"Stav počítadla po jazde\";\"Druh jazdy\";\"Opravy\";"
                        "\"Poznámka\"\r\n"
                        "7;15.03.2009;08:02;08:12;\"Ján Vzorový\";\"Porada v Nitre\";\"Odberateľ a.s.\";"),
              std::string::npos)
        << text;
    // The commute trip's row ends with its category and two empty quoted cells, Opravy and
    // Poznámka.
    EXPECT_NE(text.find(";\"cesta do práce\";\"\";\"\"\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("9;16.03.2009;08:09;17.03.2009 00:40;"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Nákupy\"\r\n\"Číslo\";\"Dátum\";\"Druh\""), std::string::npos) << text;
    EXPECT_NE(text.find("1;15.03.2009;\"palivo\";6,50;\"l\";9,10;1,82;\"Shell Senec\";\"\"\r\n"), std::string::npos)
        << text;
}

TEST(JournalPdf, FooterCarriesThePeriodTheNumbersAndTheHeadHashAndCorrectionsShowTheOriginal) {
    TempFolder folder;
    const std::string path = folder.file("j.pdf");
    write_journal_pdf(path, sample());
    // With -layout, pdftotext keeps each printed line together, so the single-line phrases below
    // can be matched directly.
    const std::string text = testing::run_program("/usr/bin/pdftotext", {"-layout", path, "-"}).out;
    // The range 7–9 comes from the trips' sequence numbers. The odometer runs from the first
    // trip's 1002 to the last trip's 1029. The fuel figure is 6.5 l over 100 km driven.
    for (const char* expected :
         {"Opravy v období: 2", "VIN: WVWZZZ1JZXW000001", "Škoda Octavia", "Firma s.r.o.", "IČO: 12345678",
          "poradové čísla 7–9", "odtlačok 0123456789abcdef", "strana 1 z 1",
          "Oprava – účel: „Porada“ → „Porada v Nitre“ (2009-03-25 09:10:00, jan: preklep v účele)",
          "Odberateľ", "Cesta do práce: 20.00 km",
          "Stav počítadla na začiatku obdobia: 1002.0 km, na konci obdobia: 1029.0 km",
          "03/2009: 100.00 km (služobné 50.00, súkromné 30.00, cesta do práce 20.00)", "Nákupy spolu: bez DPH 17.10",
          "Palivo: 6.50 l, 6.50 l/100 km"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    // The original value is drawn struck through: a line over its glyphs, which
    // pdftotext does not show; the words are all there.
}

// A purchase's correction carries both of its values, who, when and the
// reason: wider than the page, it goes on over the next line, whole; the
// period's corrections count it beside the trips' two.
TEST(JournalPdf, APurchasesCorrectionWiderThanThePageIsPrintedWhole) {
    Journal j = sample();
    store::PurchaseHistory& fuel = j.purchases[0];
    store::Purchase before = fuel.purchase;
    // The old net of 9.90 differs from the current 9.10, so the correction's two texts differ.
    before.net = 9.9;
    store::LedgerEntry e;
    e.time = "2009-03-27 08:00:00";
    e.user = "jan";
    e.field = store::ledger_field::purchase;
    e.old_value = store::purchase_text(before);
    e.new_value = store::purchase_text(fuel.purchase);
    e.reason = "suma z bločku čerpacej stanice bola prepísaná nesprávne, opravené podľa faktúry č. 2009/0315";
    e.kind = store::EntryKind::correction;
    fuel.corrections = {e};
    TempFolder folder;
    const std::string path = folder.file("j.pdf");
    write_journal_pdf(path, j);
    std::string text;
    // Runs of spaces and newlines collapse into one space, and leading ones are dropped. A
    // correction wrapped over several lines then matches as one string.
    for (const char c : testing::run_program("/usr/bin/pdftotext", {path, "-"}).out) {
        const bool space = c == ' ' || c == '\n';
        if (!space || (!text.empty() && text.back() != ' ')) text += space ? ' ' : c;
    }
    for (const char* expected :
         {"„palivo 6.5 l, bez DPH 9.90, DPH 1.82, Shell Senec“ → „palivo 6.5 l, bez DPH 9.10, DPH 1.82, Shell Senec“",
          "(2009-03-27 08:00:00, jan: suma z bločku čerpacej stanice bola prepísaná nesprávne, opravené podľa faktúry "
          "č. 2009/0315)",
          "2. 16/03/2009 servis 1 ks", "Opravy v období: 3"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
}

TEST(JournalProfile, EachProfileCountsItsRequiredFieldsThatTripsLack) {
    Journal j = sample();
    // Each trip now lacks one field. SK and CZ count all three, while AT and DE skip the private
    // trip's driver.
    j.trips[0].purpose.clear();      // business without a purpose
    j.trips[1].driver.reset();       // private without a driver
    j.trips[2].odometer_end.reset();  // commute without the odometer after
    struct Case {
        Profile profile;
        const char* text;
    };
    const Case cases[] = {
        {Profile::SK, "chýba: účel 1, vodič 1, stav počítadla 1"},
        {Profile::CZ, "chýba: účel 1, vodič 1, stav počítadla 1"},
        {Profile::AT, "chýba: účel 1, stav počítadla 1"},
        {Profile::DE, "chýba: účel 1, stav počítadla 1"},  // the partner is given
    };
    for (const Case& c : cases) {
        j.profile = c.profile;
        EXPECT_EQ(missing_text(j), c.text) << static_cast<int>(c.profile);
    }
    j.profile = Profile::DE;
    j.trips[0].partner.clear();
    EXPECT_EQ(missing_text(j), "chýba: účel 1, partner 1, stav počítadla 1");
    // With its driver removed, the private trip still lacks nothing under DE, since a private trip
    // needs no partner.
    EXPECT_EQ(missing_fields(j.trips[1], Profile::DE), std::vector<RequiredField>{});  // private: no partner needed

    // Trips the user has not answered for count under every profile, after the fields.
    j.trips[0].awaits_confirmation = j.trips[1].awaits_confirmation = true;
    // Trips awaiting confirmation count under every profile and are listed after the missing
    // fields.
    EXPECT_EQ(missing_text(j), "chýba: účel 1, partner 1, stav počítadla 1, potvrdenie návrhu 2");
    // A given label and field names replace the Slovak ones. Fields with a zero count are left
    // out, such as the driver here.
    EXPECT_EQ(missing_text(j, "missing", {"purpose", "partner", "driver", "odometer", "confirmation"}),
              "missing: purpose 1, partner 1, odometer 1, confirmation 2");
    j.trips[0].purpose = "Porada";
    j.trips[0].partner = "Alfa s.r.o.";
    j.trips[2].odometer_end = 1029.0;
    EXPECT_EQ(missing_text(j), "chýba: potvrdenie návrhu 2");
    // parse_profile ignores letter case. An unknown code gives nullopt.
    EXPECT_EQ(parse_profile("at"), Profile::AT);
    EXPECT_EQ(parse_profile("PL"), std::nullopt);
}

TEST(JournalClosing, AustrianMonthsOverFiveHundredPrivateKilometresAreMarked) {
    Journal j = sample();
    // The private trip alone is 600 km, above the 500 km monthly limit that only the AT profile
    // marks.
    j.trips[1].distance_units = 600.0 * 10000;  // private
    j.profile = Profile::AT;
    const auto months = month_subtotals(j);
    ASSERT_EQ(months.size(), 1u);
    EXPECT_TRUE(months[0].over_private_limit);
    EXPECT_NE(subtotal_text(months[0]).find("– súkromné nad 500 km"), std::string::npos);
    j.profile = Profile::SK;
    EXPECT_FALSE(month_subtotals(j)[0].over_private_limit);
    // The midnight commute counts on its departure day, 16 March, so that day's commute total is
    // 20 km.
    const auto days = day_subtotals(j);
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[1].label, "16/03/2009");
    EXPECT_DOUBLE_EQ(days[1].commute_km, 20.0);
}

TEST(JournalPurchases, TotalsPerHundredKilometresAndPerKilometre) {
    Journal j = sample();
    // The net total is 9.1 + 8.0 = 17.1. Only the fuel purchase adds litres, 6.5. Over 100 km
    // driven, that gives 6.5 l/100 km and 0.171 per km. No kWh were bought, so there is no kWh
    // figure.
    const PurchaseTotals t = purchase_totals(j);
    EXPECT_DOUBLE_EQ(t.net, 17.1);
    EXPECT_DOUBLE_EQ(t.litres, 6.5);
    ASSERT_TRUE(t.litres_per_100_km);
    EXPECT_DOUBLE_EQ(*t.litres_per_100_km, 6.5);  // 100 km driven
    EXPECT_FALSE(t.kwh_per_100_km);
    EXPECT_DOUBLE_EQ(*t.net_per_km, 0.171);
    j.trips.clear();
    j.totals = totals_of(j.trips);
    // With zero kilometres driven, the per-distance figure is left empty rather than computed as a
    // division by zero.
    EXPECT_FALSE(purchase_totals(j).litres_per_100_km);  // nothing driven: no figure rather than infinity
}

}  // namespace
}  // namespace tripdesk::journal
