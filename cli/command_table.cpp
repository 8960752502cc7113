// Every tripdesk command, its usage line and the function that runs it.
#include "cli/commands.h"

namespace tripdesk::cli {

namespace {

// The command table. main looks a command up by an exact, case-sensitive match of its first word
// against name. print_usage lists the usage lines in this order, which is alphabetical by name.
// When a command throws UsageError, main prints that entry's usage after the message. The
// alternative forms of one command share a single usage string, joined by " | ". A new command
// needs an entry here and its run_* declaration in cli/commands.h.
constexpr Command kCommands[] = {
    {"export",
     "export logbook|kml|gpx|stops CARD --from YYYY-MM-DD --to YYYY-MM-DD [--month-only] [--label L] [-o FILE]"
     " | mrp CARD --from YYYY-MM-DD --to YYYY-MM-DD [--month-only] [--label L]"
     " | html CARD --from YYYY-MM-DD --to YYYY-MM-DD [--window HH:MM:SS-HH:MM:SS] [--month-only] [--label L]",
     run_export},
    {"fleet",
     "fleet [--card DIR]... --from YYYY-MM-DD --to YYYY-MM-DD [--json] [--csv FILE] [--xlsx FILE] [--pdf FILE] [--offline]"
     " | report --month YYYY-MM|previous [--mail] [--card DIR]... [--offline]",
     run_fleet},
    {"image", "image save CARD [--label L]", run_image},
    {"journal",
     "journal CARD --from YYYY-MM-DD --to YYYY-MM-DD [--pdf FILE [--maps]] [--csv FILE] [--xlsx FILE] [--json]"
     " [--offline] [--label L]"
     " | set CARD --date YYYY-MM-DD --record N [--purpose TEXT] [--partner TEXT]"
     " [--category business|private|commute|--private|--business] [--reason TEXT] [--label L]"
     " | driver KEYTEXT NAME [--from YYYY-MM-DD] [--reason TEXT]"
     " | odometer --vehicle LABEL --date YYYY-MM-DD --km N [--reason TEXT]"
     " | recovery [--acknowledge]"
     " | verify CARD [--from YYYY-MM-DD --to YYYY-MM-DD] [--label L]"
     " | history CARD --from YYYY-MM-DD --to YYYY-MM-DD [--json] [--label L]"
     " | vehicle --vehicle L [--vin V] [--make M] [--model X] [--reason TEXT]"
     " | purchase add --vehicle L --date YYYY-MM-DD --kind fuel|electricity|service|other --quantity Q"
     " --unit l|kWh|ks --net AMOUNT --vat AMOUNT --text TEXT"
     " | purchase correct --vehicle L --number N ... --reason TEXT"
     " | purchase list --vehicle L --from YYYY-MM-DD --to YYYY-MM-DD [--json]"
     " | suggest CARD --from YYYY-MM-DD --to YYYY-MM-DD [--json] [--label L]"
     " | confirm CARD --from YYYY-MM-DD --to YYYY-MM-DD [--only-rule N] [--label L]"
     " | merge CARD --date YYYY-MM-DD --record N --reason TEXT [--label L]"
     " | split CARD --date YYYY-MM-DD --record N --at M --reason TEXT [--label L]",
     run_journal},
    {"logger", "logger find | import [--vehicle SHORT] | erase --yes | convert DUMPFILE --vehicle SHORT", run_logger},
    {"mail", "mail CARD --from YYYY-MM-DD --to YYYY-MM-DD [--month-only] [--label L] | login", run_mail},
    {"map",
     "map CARD --from YYYY-MM-DD --to YYYY-MM-DD -o FILE.png [--size WxH] [--offline] [--month-only] [--label L]",
     run_map},
    {"private", "private CARD [--export FILE] [--json] [--label L]", run_private},
    {"records", "records DAYFILE [--csv FILE | --txt FILE] [--place ROW] [--json]", run_records},
    {"scan", "scan CARD [--date YYYY-MM-DD] [--month-only] [--label L] [--json]", run_scan},
    {"tracker", "tracker identify --port P | firmware FILE --port P [--yes] | terminal --port P [--seconds N]",
     run_tracker},
};

}  // namespace

// The span views a namespace-scope array with static storage, so callers may keep it for the life
// of the program.
std::span<const Command> command_table() { return kCommands; }

}  // namespace tripdesk::cli
