// `tripdesk journal suggest` over the journal's card (tests/support/journal_fixture.h):
// its trips of Sunday 15 March 2009 run from the catalogue place to X, X to
// Y and, flagged private, Y to Z; the trip of 16 March has no valid fix.
#include <gtest/gtest.h>

#include "support/journal_card_command.h"
#include "store/database.h"

namespace {

using RunResult = tripdesk::testing::CommandRun;

class JournalSuggestCommand : public tripdesk::testing::JournalCardCommand {
protected:
    RunResult suggest(std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"journal", "suggest", card_.path(), "--from", "2009-03-15", "--to", "2009-03-16"};
        args.insert(args.end(), extra.begin(), extra.end());
        return run(args);
    }

    void add_places() {
        using tripdesk::testing::kPlaceLat, tripdesk::testing::kPlaceLon, tripdesk::testing::kXLat,
            tripdesk::testing::kXLon, tripdesk::testing::kYLat, tripdesk::testing::kYLon;
        const auto text = [](double v) { return std::to_string(v); };
        ASSERT_EQ(run({"journal", "place", "add", "--name", "Domov", "--lat", text(kPlaceLat), "--lon", text(kPlaceLon),
                       "--kind", "home"})
                      .status,
                  0);
        ASSERT_EQ(run({"journal", "place", "add", "--name", "Firma", "--lat", text(kXLat), "--lon", text(kXLon), "--kind",
                       "work"})
                      .status,
                  0);
        ASSERT_EQ(run({"journal", "place", "add", "--name", "Zákazník", "--lat", text(kYLat), "--lon", text(kYLon),
                       "--partner", "Alfa s.r.o.", "--purpose", "Servis"})
                      .status,
                  0);
    }
};

// Without places: a Sunday's trips are after hours, the flagged one private,
// the trip without a fix (no time to judge) business.
TEST_F(JournalSuggestCommand, WithoutPlacesTheFlagAndTheHoursDecide) {
    const RunResult r = suggest({"--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "[{\"date\":\"2009-03-15\",\"record\":2,\"category\":\"private\",\"partner\":\"\",\"purpose\":\"\","
              "\"rule\":4},"
              "{\"date\":\"2009-03-15\",\"record\":5,\"category\":\"private\",\"partner\":\"\",\"purpose\":\"\","
              "\"rule\":4},"
              "{\"date\":\"2009-03-15\",\"record\":7,\"category\":\"private\",\"partner\":\"\",\"purpose\":\"\","
              "\"rule\":1},"
              "{\"date\":\"2009-03-16\",\"record\":1,\"category\":\"business\",\"partner\":\"\",\"purpose\":\"\","
              "\"rule\":5}]\n");
}

// With home, work and a customer: home to work is a commute, the trip to the
// customer takes its defaults; a trip the user gave a purpose (long after
// its lock, so with a reason) is the user's and gets no suggestion; nothing
// is written by listing.
TEST_F(JournalSuggestCommand, PlacesSuggestAndTheUsersTripsAreLeftOut) {
    add_places();
    const RunResult text = suggest();
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out,
              "15/03/2009 08:00 | 2009-03-15 záznam 2 | Domov | Firma | cesta do práce |  |  | pravidlo 2\n"
              "15/03/2009 09:00 | 2009-03-15 záznam 5 | Firma | Zákazník | služobná | Alfa s.r.o. | Servis | pravidlo 3\n"
              "15/03/2009 10:00 | 2009-03-15 záznam 7 | Zákazník | pri obci Smolenice (5.1 km V) | súkromná |  |  | "
              "pravidlo 1\n"
              "16/03/2009  | 2009-03-16 záznam 1 |  |  | služobná |  |  | pravidlo 5\n"
              "Návrhov: 4\n");
    EXPECT_EQ(suggest().out, text.out);

    ASSERT_EQ(run({"journal", "set", card_.path(), "--date", "2009-03-15", "--record", "5", "--purpose", "Porada",
                   "--reason", "doplnené neskôr"})
                  .status,
              0);
    const RunResult after = suggest({"--json"});
    ASSERT_EQ(after.status, 0) << after.err;
    EXPECT_EQ(after.out.find("\"record\":5,"), std::string::npos) << after.out;
    EXPECT_NE(after.out.find("\"record\":2,\"category\":\"commute\""), std::string::npos) << after.out;
}

// Confirmed long after the trips' lock: every value a correction that
// carries the rule as its reason, never refused; the trips confirmed leave
// the suggestions, and a second confirmation has nothing left to enter.
TEST_F(JournalSuggestCommand, ConfirmEntersEachSuggestionOnceWithItsRule) {
    add_places();
    const auto confirm = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = {"journal", "confirm", card_.path(), "--from", "2009-03-15", "--to", "2009-03-16"};
        args.insert(args.end(), extra.begin(), extra.end());
        return run(args);
    };
    struct Step {
        std::vector<std::string> options;
        const char* printed;
        const char* left;  // suggest's count afterwards
    };
    const Step steps[] = {
        {{"--only-rule", "3"}, "Potvrdené návrhy jázd: 1 (záznamov: 3)\n", "Návrhov: 3\n"},
        {{"--only-rule", "4"}, "Potvrdené návrhy jázd: 0 (záznamov: 0)\n", "Návrhov: 3\n"},
        {{}, "Potvrdené návrhy jázd: 3 (záznamov: 3)\n", "Návrhov: 0\n"},
        {{}, "Potvrdené návrhy jázd: 0 (záznamov: 0)\n", "Návrhov: 0\n"},
    };
    for (const Step& step : steps) {
        const RunResult r = confirm(step.options);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, step.printed);
        const std::string listed = suggest().out;
        EXPECT_TRUE(listed.ends_with(step.left)) << listed;
    }

    const RunResult history = run({"journal", "history", card_.path(), "--from", "2009-03-15", "--to", "2009-03-16", "--json"});
    ASSERT_EQ(history.status, 0) << history.err;
    for (const char* entry :
         {"\"field\":\"category\",\"old\":\"\",\"new\":\"commute\",\"reason\":\"potvrdený návrh, pravidlo 2\","
          "\"kind\":\"correction\"",
          "\"field\":\"purpose\",\"old\":\"\",\"new\":\"Servis\",\"reason\":\"potvrdený návrh, pravidlo 3\","
          "\"kind\":\"correction\"",
          "\"new\":\"private\",\"reason\":\"potvrdený návrh, pravidlo 1\""})
        EXPECT_NE(history.out.find(entry), std::string::npos) << entry << "\n" << history.out;
    const RunResult verify = run({"journal", "verify", card_.path(), "--from", "2009-03-15", "--to", "2009-03-16"});
    EXPECT_EQ(verify.status, 0) << verify.out << verify.err;
}

// The database refuses the last trip's entry: the command fails saying so,
// and none of the period's suggestions is confirmed.
TEST_F(JournalSuggestCommand, ConfirmationRefusedPartWayConfirmsNothing) {
    add_places();
    {
        tripdesk::store::Database db(home_.file("tripdesk.sqlite"), tripdesk::store::Database::Mode::read_write_create,
                                     1000);
        db.exec("CREATE TRIGGER refuse_rule_5 BEFORE INSERT ON ledger WHEN new.reason = 'potvrdený návrh, pravidlo 5' "
                "BEGIN SELECT RAISE(ABORT, 'odmietnuté'); END");
    }
    const RunResult r = run({"journal", "confirm", card_.path(), "--from", "2009-03-15", "--to", "2009-03-16"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Návrhy neboli potvrdené: odmietnuté"), std::string::npos) << r.err;
    EXPECT_TRUE(suggest().out.ends_with("Návrhov: 4\n"));
}

// The journal's files read back by independent readers (Python's csv module,
// openpyxl, pdftotext): before confirmation no suggested value is printed and
// the trips awaiting it are counted as missing; once confirmed, the values
// are the trips' and the count is gone.
TEST_F(JournalSuggestCommand, FilesCountUnconfirmedSuggestionsAsMissingAndPrintOnlyConfirmedValues) {
    add_places();
    // Per trip "kind/partner/purpose", then the line of what is missing, from the CSV and from the XLSX.
    const char* const kReader =
        "import csv, sys, openpyxl\n"
        "def show(rows):\n"
        "  rows = [['' if c is None else str(c) for c in r] for r in rows]\n"
        "  head = next(r for r in rows if r and r[0] == 'Poradové číslo')\n"
        "  kind, partner, purpose = (head.index(h) for h in ('Druh jazdy', 'Obchodný partner', 'Účel jazdy'))\n"
        "  out = [r[kind] + '/' + r[partner] + '/' + r[purpose] for r in rows if r and r[0].isdigit()]\n"
        "  out += [c for r in rows for c in r if c.startswith('chýba')]\n"
        "  print(';'.join(out))\n"
        "with open(sys.argv[1], newline='', encoding='utf-8') as f: show(list(csv.reader(f, delimiter=';')))\n"
        "show(openpyxl.load_workbook(sys.argv[2])['Kniha jázd'].iter_rows(values_only=True))\n";
    struct Files {
        std::string tables;  // the reader's lines
        std::string pdf;     // pdftotext's
    };
    const auto files = [&]() -> Files {
        const std::string csv = home_.file("kniha.csv"), xlsx = home_.file("kniha.xlsx"), pdf = home_.file("kniha.pdf");
        const RunResult r = run({"journal", card_.path(), "--from", "2009-03-15", "--to", "2009-03-16", "--offline",
                                 "--csv", csv, "--xlsx", xlsx, "--pdf", pdf});
        EXPECT_EQ(r.status, 0) << r.err;
        const auto read = tripdesk::testing::run_program("/usr/bin/python3", {"-c", kReader, csv, xlsx});
        EXPECT_EQ(read.status, 0) << read.err;
        return {read.out, tripdesk::testing::run_program("/usr/bin/pdftotext", {"-layout", pdf, "-"}).out};
    };

    const Files before = files();
    const std::string unconfirmed =
        "služobná//;služobná//;súkromná//;služobná//;chýba: účel 3, vodič 4, stav počítadla 4, potvrdenie návrhu 4\n";
    EXPECT_EQ(before.tables, unconfirmed + unconfirmed);
    EXPECT_NE(before.pdf.find("chýba: účel 3, vodič 4, stav počítadla 4, potvrdenie návrhu 4"), std::string::npos)
        << before.pdf;
    for (const char* suggested : {"Alfa s.r.o.", "Servis"})
        EXPECT_EQ(before.pdf.find(suggested), std::string::npos) << suggested << "\n" << before.pdf;

    ASSERT_EQ(run({"journal", "confirm", card_.path(), "--from", "2009-03-15", "--to", "2009-03-16"}).status, 0);
    const Files after = files();
    const std::string confirmed =
        "cesta do práce//;služobná/Alfa s.r.o./Servis;súkromná//;služobná//;chýba: účel 1, vodič 4, stav počítadla 4\n";
    EXPECT_EQ(after.tables, confirmed + confirmed);
    EXPECT_EQ(after.pdf.find("potvrdenie návrhu"), std::string::npos) << after.pdf;
    EXPECT_NE(after.pdf.find("Alfa s.r.o."), std::string::npos) << after.pdf;
}

TEST_F(JournalSuggestCommand, WorkingHoursThatAreNoHoursFailWithTheSetting) {
    const RunResult r = run({"--set", "FRM_SETEXP.JournalWorkHours=weekdays", "journal", "suggest", card_.path(),
                             "--from", "2009-03-15", "--to", "2009-03-16"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Neplatný pracovný čas JournalWorkHours: \"weekdays\""), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

TEST_F(JournalSuggestCommand, UsageErrors) {
    const std::string card = card_.path();
    for (const std::vector<std::string>& args : {std::vector<std::string>{"journal", "suggest", card},
                                                 {"journal", "suggest", card, "--from", "2009-03-15"},
                                                 {"journal", "suggest", "--from", "2009-03-15", "--to", "2009-03-16"},
                                                 {"journal", "suggest", card, "--from", "2009-03-15", "--to",
                                                  "2009-03-16", "--only-rule", "2"},
                                                 {"journal", "confirm", card, "--from", "2009-03-15"},
                                                 {"journal", "confirm", card, "--from", "2009-03-15", "--to",
                                                  "2009-03-16", "--json"},
                                                 {"journal", "confirm", card, "--from", "2009-03-15", "--to",
                                                  "2009-03-16", "--only-rule", "0"},
                                                 {"journal", "confirm", card, "--from", "2009-03-15", "--to",
                                                  "2009-03-16", "--only-rule", "6"},
                                                 {"journal", "confirm", card, "--from", "2009-03-15", "--to",
                                                  "2009-03-16", "--only-rule", "business"}})
        EXPECT_EQ(run(args).status, 2) << args.back();
}

}  // namespace
