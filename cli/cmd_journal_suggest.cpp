// Trip suggestions on the command line:
//   tripdesk journal suggest CARD --from D --to D [--json] [--month-only] [--label L]
//   tripdesk journal confirm CARD --from D --to D [--only-rule N] [--month-only] [--label L]
// suggest lists what the rules suggest for every trip of the period whose
// category, partner and purpose the user has not given; a suggestion is not
// an entry, nothing is written. confirm enters them (those of rule N only
// with --only-rule) in the ledger, all in one transaction: when the
// database refuses one, none is entered and the status is 1. Places are named
// without the address service: the rules judge positions, not names.
#include <chrono>
#include <cstdio>
#include <functional>

#include "cli/cli_journal_read.h"
#include "cli/cli_journal_suggest.h"
#include "cli/cli_json.h"
#include "cli/cli_selection_command.h"
#include "cli/cli_store.h"
#include "common/c_format.h"
#include "common/io_error.h"
#include "journal/confirm_suggestions.h"
#include "journal/journal_cells.h"
#include "journal/journal_suggestions.h"

namespace tripdesk::cli {

namespace {

int rule_number(journal::SuggestionRule rule) { return static_cast<int>(rule); }

// A list of {"date", "record", "category", "partner", "purpose", "rule"}:
// "date" is the trip's day file, which with "record" names the trip as
// `journal set` takes it.
std::string suggestions_json(const journal::Journal& j, const std::vector<journal::SuggestedTrip>& found) {
    std::string out = "[";
    for (size_t i = 0; i < found.size(); ++i) {
        const journal::JournalTrip& t = j.trips[found[i].trip];
        const journal::TripSuggestion& s = found[i].suggestion;
        if (i > 0) out += ',';
        out += "{\"date\":" + json_string(iso_date(t.day_file)) + ",\"record\":" + std::to_string(t.record) +
               ",\"category\":" + json_string(store::category_name(s.category)) +
               ",\"partner\":" + json_string(s.partner) + ",\"purpose\":" + json_string(s.purpose) +
               ",\"rule\":" + std::to_string(rule_number(s.rule)) + "}";
    }
    return out + "]\n";
}

// One line a trip: its departure, its key (day file, record), where it went,
// then the suggestion; the count at the end.
std::string suggestion_lines(const journal::Journal& j, const std::vector<journal::SuggestedTrip>& found) {
    std::string out;
    for (const journal::SuggestedTrip& f : found) {
        const journal::JournalTrip& t = j.trips[f.trip];
        const journal::TripSuggestion& s = f.suggestion;
        out += c_format("%s %s | %s záznam %d | %s | %s | %s | %s | %s | pravidlo %d\n",
                        journal::date_cell(t.date, {}).c_str(), journal::time_cell(t.start_seconds).c_str(),
                        iso_date(t.day_file).c_str(), t.record, t.from.c_str(), t.to.c_str(),
                        journal::category_cell(s.category, {}).c_str(), s.partner.c_str(), s.purpose.c_str(), rule_number(s.rule));
    }
    return out + c_format("Návrhov: %d\n", static_cast<int>(found.size()));
}

// The rule of --only-rule: a number from 1 to 5.
std::optional<journal::SuggestionRule> only_rule(const std::string& text) {
    if (text.empty()) return std::nullopt;
    if (text.size() != 1 || text[0] < '1' || text[0] > '5') throw UsageError{"--only-rule needs a rule from 1 to 5"};
    return static_cast<journal::SuggestionRule>(text[0] - '0');
}

// The journal of the command's selection and its suggestions, handed to
// `use`; status 1, after saying why, when either cannot be read. A failure
// of `use` itself propagates (a confirmation the database refuses).
int with_suggestions(
    SelectionCommand& c, bool changes,
    const std::function<int(store::Store&, journal::Journal&, std::vector<journal::SuggestedTrip>)>& use) {
    store::Store store = open_store(c.settings);
    if (content_unknown(store, c.settings)) return kFailed;
    if (changes && !store.saves()) return kFailed;
    // Places are named without the address service: the rules judge positions, not names.
    std::optional<journal::Journal> j = journal_or_reason(c.settings, store, journal_selection(c, true), c.progress);
    if (!j) return kFailed;
    std::vector<journal::SuggestedTrip> found;
    try {
        found = journal::journal_suggestions(*j, store.db(), c.s());
    } catch (const store::SqliteError& e) {
        print_unread_reason(e, c.settings);
        return kFailed;
    }
    return use(store, *j, std::move(found));
}

}  // namespace

int run_journal_suggest(const GlobalOptions& global, std::vector<std::string> args) {
    const bool json = take_flag(args, "--json");
    return run_selection_export(global, std::move(args), OutputOption::none, [&](SelectionCommand& c) {
        return with_suggestions(c, false, [&](store::Store&, journal::Journal& j,
                                              std::vector<journal::SuggestedTrip> found) {
            std::fputs((json ? suggestions_json(j, found) : suggestion_lines(j, found)).c_str(), stdout);
            return kOk;
        });
    });
}

int run_journal_confirm(const GlobalOptions& global, std::vector<std::string> args) {
    const std::optional<journal::SuggestionRule> only = only_rule(take_option(args, "--only-rule"));
    return run_selection_export(global, std::move(args), OutputOption::none, [&](SelectionCommand& c) {
        return with_suggestions(c, true, [&](store::Store& store, journal::Journal& j,
                                             std::vector<journal::SuggestedTrip> found) {
            if (only) std::erase_if(found, [&](const journal::SuggestedTrip& s) { return s.suggestion.rule != *only; });
            const journal::EditRules rules = journal::edit_rules(c.s(), std::chrono::system_clock::now());
            journal::ConfirmedSuggestions done;
            try {
                done = journal::confirm_suggestions(store.db(), j, found, rules);
            } catch (const store::SqliteError& e) {
                std::fprintf(stderr, "%s\n", c_format("Návrhy neboli potvrdené: %s", e.what()).c_str());
                return kFailed;
            }
            std::printf("%s\n", c_format("Potvrdené návrhy jázd: %d (záznamov: %d)", done.trips, done.entries).c_str());
            return kOk;
        });
    });
}

}  // namespace tripdesk::cli
