// Merging and splitting the journal's trips on the command line:
//   tripdesk journal merge CARD --date D --record N --reason TEXT [--label L]
//   tripdesk journal split CARD --date D --record N --at M --reason TEXT [--label L]
// D is the trip's day file date and N its first counted record, as
// `journal set` names a trip. merge joins that trip with the day's next one,
// split starts a new trip at record M. Each is a ledger entry with the
// reason; a refusal (no such trip, M outside it, nothing after the day's
// last trip) writes nothing and the status is 1.
#include <cstdio>

#include "app/image_info.h"
#include "cli/cli_journal_read.h"
#include "cli/cli_journal_regroup.h"
#include "cli/cli_record_number.h"
#include "cli/cli_selection.h"
#include "cli/cli_settings.h"
#include "cli/cli_store.h"
#include "common/c_format.h"
#include "common/paths.h"
#include "journal/trip_regrouping.h"

namespace tripdesk::cli {

namespace {

struct RegroupArgs {
    CommandSettings settings;
    std::string folder;
    std::string vehicle;
    CalendarDate date;
    int record = 0;
    std::string reason;
};

RegroupArgs take_regroup_args(const GlobalOptions& global, std::vector<std::string>& args, const char* command) {
    const std::string date_text = take_option(args, "--date");
    const std::string record_text = take_option(args, "--record");
    const std::string reason = take_option(args, "--reason");
    const std::string label = take_option(args, "--label");
    if (date_text.empty() || record_text.empty()) throw UsageError{std::string(command) + " needs --date and --record"};
    if (reason.empty()) throw UsageError{std::string(command) + " needs --reason"};
    if (args.size() != 1) throw UsageError{std::string(command) + " needs one CARD"};
    const CalendarDate date = calendar_date(parse_cli_date(date_text, "--date"));
    const int record = record_number(record_text);
    const std::string folder = with_trailing_slash(args.front());
    require_card(folder);
    const std::string vehicle = label.empty() ? app::card_vehicle_label(folder) : label;
    return {load_command_settings(global), folder, vehicle, date, record, reason};
}

// Makes the change in the database; status 1, after saying why, when it is refused.
template <typename Change>
int regroup(const RegroupArgs& a, Change change) {
    store::Store store = open_store(a.settings);
    if (content_unknown(store, a.settings) || !store.saves()) return kFailed;
    try {
        const journal::RegroupDay day = journal::regroup_day(a.settings.settings, a.vehicle, a.folder, a.date);
        std::printf("%s\n", change(store.db(), day).c_str());
        return kOk;
    } catch (const journal::RegroupRefused& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return kFailed;
    }
}

}  // namespace

int run_journal_merge(const GlobalOptions& global, std::vector<std::string> args) {
    const RegroupArgs a = take_regroup_args(global, args, "journal merge");
    return regroup(a, [&](store::Database& db, const journal::RegroupDay& day) {
        const store::LedgerEntry e = journal::merge_trips(db, day, a.record, a.reason);
        return c_format("Jazda od záznamu č. %d dňa %s je zlúčená s jazdou od záznamu č. %s", a.record, e.date.c_str(),
                        e.new_value.c_str());
    });
}

int run_journal_split(const GlobalOptions& global, std::vector<std::string> args) {
    const std::string at_text = take_option(args, "--at");
    if (at_text.empty()) throw UsageError{"journal split needs --at"};
    const int at = record_number(at_text, "--at");
    const RegroupArgs a = take_regroup_args(global, args, "journal split");
    return regroup(a, [&](store::Database& db, const journal::RegroupDay& day) {
        const store::LedgerEntry e = journal::split_trip(db, day, a.record, at, a.reason);
        return c_format("Jazda od záznamu č. %d dňa %s je rozdelená: nová jazda od záznamu č. %d", a.record,
                        e.date.c_str(), at);
    });
}

}  // namespace tripdesk::cli
