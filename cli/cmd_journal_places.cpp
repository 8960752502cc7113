// The user's journal places on the command line:
//   tripdesk journal place add --name N --lat LAT --lon LON [--radius M] [--kind home|work|other]
//       [--category business|private|commute] [--partner P] [--purpose T]
//   tripdesk journal place list [--json]
//   tripdesk journal place remove --name N
// A place's radius defaults to [FRM_SETEXP] JournalPlaceRadius.
#include <charconv>
#include <cmath>
#include <cstdio>

#include "cli/cli_journal_places.h"
#include "cli/cli_json.h"
#include "cli/cli_settings.h"
#include "cli/cli_store.h"
#include "common/c_format.h"
#include "common/trimmed.h"
#include "store/journal_places.h"

namespace tripdesk::cli {

namespace {

// Parses the whole text with std::from_chars and accepts it only if every character was consumed
// and the value is finite and inside [low, high], both ends included. For example "--lat 91" fails
// with "--lat needs a number from -90 to 90", and "12.5x" fails because the parse stops before the
// x. from_chars takes no leading '+' or whitespace, so those are refused too.
double number_option(const std::string& text, const char* option, double low, double high) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < low ||
        value > high)
        throw UsageError{c_format("%s needs a number from %g to %g", option, low, high)};
    return value;
}

// Takes every option before any check, so whatever is left over is an unknown argument. All usage
// checks run before the settings are loaded or the store is opened, so a bad command line never
// touches the database.
int place_add(const GlobalOptions& global, std::vector<std::string> args) {
    store::JournalPlace place;
    // Trimming first means a name of only spaces counts as empty and is refused below; the same
    // holds for the name used by remove.
    place.name = std::string(trimmed(take_option(args, "--name")));
    const std::string lat = take_option(args, "--lat");
    const std::string lon = take_option(args, "--lon");
    const std::string radius = take_option(args, "--radius");
    const std::string kind = take_option(args, "--kind");
    const std::string category = take_option(args, "--category");
    place.partner = std::string(trimmed(take_option(args, "--partner")));
    place.purpose = std::string(trimmed(take_option(args, "--purpose")));
    // Anything left at this point was not consumed above, for example a misspelt option or a stray
    // positional word, and the first such leftover is named.
    if (!args.empty()) throw UsageError{"unexpected argument " + args.front()};
    if (place.name.empty() || lat.empty() || lon.empty())
        throw UsageError{"journal place add needs --name, --lat and --lon"};
    place.lat = number_option(lat, "--lat", -90.0, 90.0);
    place.lon = number_option(lon, "--lon", -180.0, 180.0);
    // --kind and --category are optional; when one is omitted, the place keeps the default that
    // store::JournalPlace gives it.
    if (!kind.empty()) {
        const auto k = store::parse_place_kind(kind);
        if (!k) throw UsageError{"--kind is home, work or other"};
        place.kind = *k;
    }
    if (!category.empty()) {
        const auto c = store::parse_category(category);
        if (!c) throw UsageError{"--category is business, private or commute"};
        place.category = *c;
    }
    const CommandSettings settings = load_command_settings(global);
    // An explicit --radius must be from 1 to 100000 metres. When it is omitted, the configured
    // JournalPlaceRadius is used without this range check, which is why the settings have to be
    // loaded before this line.
    place.radius_m = radius.empty() ? settings.settings.frm_setexp.JournalPlaceRadius
                                    : number_option(radius, "--radius", 1.0, 100000.0);
    store::Store store = open_store(settings);
    // A store that does not save makes the command fail with status 1 before anything is written.
    if (!store.saves()) return kFailed;
    // A false result is reported as a place of that name already existing, with status 1.
    if (!store::add_journal_place(store.db(), place)) {
        std::fprintf(stderr, "%s\n", ("Miesto \"" + place.name + "\" už existuje.").c_str());
        return kFailed;
    }
    return kOk;
}

// Removes a place by its trimmed name; a false result from the store is reported as no such place,
// with status 1.
int place_remove(const GlobalOptions& global, std::vector<std::string> args) {
    const std::string name = std::string(trimmed(take_option(args, "--name")));
    if (!args.empty()) throw UsageError{"unexpected argument " + args.front()};
    if (name.empty()) throw UsageError{"journal place remove needs --name"};
    const CommandSettings settings = load_command_settings(global);
    store::Store store = open_store(settings);
    if (!store.saves()) return kFailed;
    if (!store::remove_journal_place(store.db(), name)) {
        std::fprintf(stderr, "%s\n", ("Miesto \"" + name + "\" neexistuje.").c_str());
        return kFailed;
    }
    return kOk;
}

// A missing category is written as JSON null, while an empty partner or purpose is still written
// as an empty string.
std::string place_json(const store::JournalPlace& p) {
    return "{\"name\":" + json_string(p.name) + ",\"lat\":" + json_number(p.lat) + ",\"lon\":" + json_number(p.lon) +
           ",\"radius\":" + json_number(p.radius_m) + ",\"kind\":" + json_string(store::place_kind_name(p.kind)) +
           ",\"category\":" + (p.category ? json_string(store::category_name(*p.category)) : "null") +
           ",\"partner\":" + json_string(p.partner) + ",\"purpose\":" + json_string(p.purpose) + "}";
}

int place_list(const GlobalOptions& global, std::vector<std::string> args) {
    const bool json = take_flag(args, "--json");
    if (!args.empty()) throw UsageError{"unexpected argument " + args.front()};
    const CommandSettings settings = load_command_settings(global);
    store::Store store = open_store(settings);
    // Listing only reads, so it checks content_unknown rather than whether the store saves.
    if (content_unknown(store, settings)) return kFailed;
    const std::vector<store::JournalPlace> places = store::journal_places(store.db());
    if (json) {
        std::string out = "[";
        // A comma goes before every element except the first, so an empty list prints "[]".
        for (size_t i = 0; i < places.size(); ++i) out += (i ? "," : "") + place_json(places[i]);
        std::printf("%s]\n", out.c_str());
        return kOk;
    }
    for (const store::JournalPlace& p : places) {
        // Prints coordinates with five decimals and the radius rounded to whole metres, so 150.4
        // prints as "150 m"; an absent category leaves its cell empty. The temporary string from
        // category_name lives until the end of the full expression, so its c_str() stays valid
        // while c_format runs.
        std::printf("%s\n", c_format("%s | %.5f, %.5f | %.0f m | %s | %s | %s | %s", p.name.c_str(), p.lat, p.lon,
                                     p.radius_m, store::place_kind_name(p.kind),
                                     p.category ? std::string(store::category_name(*p.category)).c_str() : "",
                                     p.partner.c_str(), p.purpose.c_str())
                                .c_str());
    }
    return kOk;
}

}  // namespace

// The first argument picks the verb and the remaining arguments go to its handler; an empty or
// unknown verb raises the same usage error.
int run_journal_place(const GlobalOptions& global, std::vector<std::string> args) {
    if (args.empty()) throw UsageError{"journal place needs add, list or remove"};
    const std::string verb = args.front();
    std::vector<std::string> rest(args.begin() + 1, args.end());
    if (verb == "add") return place_add(global, std::move(rest));
    if (verb == "list") return place_list(global, std::move(rest));
    if (verb == "remove") return place_remove(global, std::move(rest));
    throw UsageError{"journal place needs add, list or remove"};
}

}  // namespace tripdesk::cli
