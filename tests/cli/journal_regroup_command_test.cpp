// `tripdesk journal merge` and `split` over the journal's card
// (tests/support/journal_fixture.h): the 15th's trips start at records 2,
// 5 and 7 (private). The journal, its seal and the GPX export follow.
#include <gtest/gtest.h>

#include "support/journal_card_command.h"
#include "common/file_system.h"

namespace {

using RunResult = tripdesk::testing::CommandRun;

// Drives `journal merge` and `journal split` on the 15th of the journal card and reads each result
// back through the journal's JSON, the GPX export, `journal verify`, the history and the CSV.
// `regroup` builds the command, and `trips` and `tracks` read the day back, so each test can
// compare the state before and after a change. The steps share one card, so each step starts from
// the previous step's result. The refusal cases must leave the day exactly as the fixture made it.
class JournalRegroupCommand : public tripdesk::testing::JournalCardCommand {
protected:
    RunResult regroup(const char* verb, std::vector<std::string> extra) {
        std::vector<std::string> args = {"journal", verb, card_.path(), "--date", "2009-03-15"};
        args.insert(args.end(), extra.begin(), extra.end());
        return run(args);
    }

    // The 15th's trips as the journal's --json lists them: "record km" each.
    std::string trips() {
        const RunResult r = run({"journal", card_.path(), "--from", "2009-03-15", "--to", "2009-03-15", "--offline", "--json"});
        EXPECT_EQ(r.status, 0) << r.err;
        std::string found;
        // Each `"record":` match is cut from just past its 9-character key up to the next comma,
        // and `"km":` from past its 5 characters. For example, `"record":2,...,"km":0.6,` yields
        // "2 0.6", and the entries are joined with ", ".
        for (size_t at = 0; (at = r.out.find("\"record\":", at)) != std::string::npos; ++at) {
            const size_t km = r.out.find("\"km\":", at);
            found += (found.empty() ? "" : ", ") + r.out.substr(at + 9, r.out.find(',', at) - at - 9) + " " +
                     r.out.substr(km + 5, r.out.find(',', km) - km - 5);
        }
        return found;
    }

    // The GPX export's tracks of the 15th.
    int tracks() {
        // Each call overwrites the same file in the home folder, so the count only ever reflects
        // the latest export.
        const std::string gpx = home_.file("den.gpx");
        const RunResult r = run({"export", "gpx", card_.path(), "--from", "2009-03-15", "--to", "2009-03-15", "-o", gpx});
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string text = tripdesk::read_whole_file(gpx);
        int count = 0;
        // Counts every `<trk>` opening tag, one for each exported track.
        for (size_t at = 0; (at = text.find("<trk>", at)) != std::string::npos; ++at) ++count;
        return count;
    }
};

TEST_F(JournalRegroupCommand, MergeAndSplitReachTheJournalTheSealTheHistoryAndTheGpx) {
    // This baseline check matters because both steps below rely on it: merging trip 2 into 5 gives
    // 0.6 + 0.1 = 0.7 km, and splitting that at record 3 gives back 0.1 and 0.6.
    ASSERT_EQ(trips(), "2 0.6, 5 0.1, 7 0.8");
    ASSERT_EQ(tracks(), 3);
    struct Step {
        const char* verb;
        std::vector<std::string> options;
        const char* printed;
        const char* trips;
        int tracks;
    };
    const Step steps[] = {
        {"merge", {"--record", "2", "--reason", "tankovanie"},
         "Jazda od záznamu č. 2 dňa 2009-03-15 je zlúčená s jazdou od záznamu č. 5\n", "2 0.7, 7 0.8", 2},
        {"split", {"--record", "2", "--at", "3", "--reason", "návšteva klienta"},
         "Jazda od záznamu č. 2 dňa 2009-03-15 je rozdelená: nová jazda od záznamu č. 3\n", "2 0.1, 3 0.6, 7 0.8", 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.verb);
        const RunResult r = regroup(step.verb, step.options);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, step.printed);
        EXPECT_EQ(trips(), step.trips);
        EXPECT_EQ(tracks(), step.tracks);
        // The seal must still verify after each change, so a regroup has to keep the journal's
        // seal consistent.
        const RunResult verify = run({"journal", "verify", card_.path()});
        EXPECT_EQ(verify.status, 0) << verify.out << verify.err;
    }
    const RunResult history =
        run({"journal", "history", card_.path(), "--from", "2009-03-15", "--to", "2009-03-15", "--json"});
    // Both changes are logged against record 2 as corrections with an empty old value, and each
    // keeps the reason it was given.
    for (const char* entry : {"\"record\":2,\"field\":\"merge\",\"old\":\"\",\"new\":\"5\",\"reason\":\"tankovanie\","
                              "\"kind\":\"correction\"",
                              "\"record\":2,\"field\":\"split\",\"old\":\"\",\"new\":\"3\",\"reason\":\"návšteva klienta\","
                              "\"kind\":\"correction\""})
        EXPECT_NE(history.out.find(entry), std::string::npos) << entry << "\n" << history.out;
    // The trip's record shows both with their reasons.
    const std::string csv = home_.file("kniha.csv");
    ASSERT_EQ(run({"journal", card_.path(), "--from", "2009-03-15", "--to", "2009-03-15", "--offline", "--csv", csv}).status,
              0);
    const std::string text = tripdesk::read_whole_file(csv);
    // The CSV shows the merge and the split in the trip's row, each with the new value and its
    // reason.
    EXPECT_NE(text.find("zlúčenie: „“ → „s jazdou od záznamu č. 5“ ("), std::string::npos) << text;
    EXPECT_NE(text.find(": tankovanie)"), std::string::npos) << text;
    EXPECT_NE(text.find("rozdelenie: „“ → „nová jazda od záznamu č. 3“ ("), std::string::npos) << text;
}

TEST_F(JournalRegroupCommand, RefusalsAndUsageErrors) {
    struct Case {
        const char* verb;
        std::vector<std::string> options;
        int status;
        const char* says;  // on stderr
    };
    const Case cases[] = {
        {"merge", {"--record", "4", "--reason", "r"}, 1, "Dňa 2009-03-15 nezačína žiadna jazda záznamom č. 4 !!!"},
        {"merge", {"--record", "7", "--reason", "r"}, 1, "je posledná jazda dňa 2009-03-15"},
        {"split", {"--record", "2", "--at", "6", "--reason", "r"}, 1, "Záznam č. 6 nie je vnútri jazdy od záznamu č. 2"},
        {"merge", {"--record", "2"}, 2, "journal merge needs --reason"},
        {"split", {"--record", "2", "--reason", "r"}, 2, "journal split needs --at"},
        {"split", {"--record", "2", "--at", "0", "--reason", "r"}, 2, "--at needs a record number from 1"},
        {"merge", {"--reason", "r"}, 2, "journal merge needs --date and --record"},
    };
    // Each refusal must fail with the expected status and message and print nothing on stdout.
    // Status 1 marks a rejected change and 2 a usage error.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const RunResult r = regroup(c.verb, c.options);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    // A date with no day file on the card is refused with status 1 rather than treated as a day
    // with no trips.
    const RunResult no_day = run({"journal", "merge", card_.path(), "--date", "2009-03-14", "--record", "2", "--reason", "r"});
    EXPECT_EQ(no_day.status, 1);
    EXPECT_NE(no_day.err.find("Na karte nie je súbor dňa 2009-03-14"), std::string::npos) << no_day.err;
    // After every refusal, the 15th still holds its original three trips, so none of the failed
    // commands changed the card.
    EXPECT_EQ(trips(), "2 0.6, 5 0.1, 7 0.8");
}

}  // namespace
