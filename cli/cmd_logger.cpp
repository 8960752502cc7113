// `tripdesk logger find | import [--vehicle SHORT] | erase --yes |
// convert DUMPFILE --vehicle SHORT`: the logger import without the window.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <cstdlib>

#include "app/languages.h"
#include "cli/cli_settings.h"
#include "cli/commands.h"
#include "cli/interrupt.h"
#include "common/file_system.h"
#include "import/dump_conversion.h"
#include "import/logger_import.h"
#include "import/refused_ports.h"
#include "track/vehicle_list.h"

namespace tripdesk::cli {

namespace {

// Reads the CAR_LIST section in its stored order. The `matched` index that find_logger returns is
// used to index this same vector, so callers must look it up in the list they passed in.
std::vector<track::Vehicle> vehicles_of(const CommandSettings& cs) {
    track::SectionEntries entries;
    for (const auto& [key, value] : cs.ini.entries("CAR_LIST")) entries.push_back({key, value});
    return track::read_vehicle_list(entries);
}

import::ConversionOptions options_of(const CommandSettings& cs) {
    const auto& d = cs.settings.frm_dlr4470;
    import::ConversionOptions o;
    // A stored multiplier of 0 counts as unset and becomes 1.0, which leaves values unscaled; any
    // other value, such as 1.05, is passed on as it is.
    o.multiplier = d.Koeficient == 0.0 ? 1.0 : d.Koeficient;
    o.working_hours_only = d.LenPracovne;
    // atoi turns text that is not a number into 0, so "7" gives 7 while an empty or non-numeric
    // setting gives hour 0.
    o.first_hour = std::atoi(d.Prac_od.c_str());
    o.last_hour = std::atoi(d.Prac_do.c_str());
    o.tag_mode = d.PouzitTagy;
    return o;
}

// A registration "AB1" and description "Van" give "[AB1]  Van", with two spaces after the bracket.
std::string vehicle_text(const track::Vehicle& v) { return "[" + v.registration + "]  " + v.description; }

// The vehicle named by --vehicle: its list entry, else the short name alone.
track::Vehicle named_vehicle(const std::string& short_name, const std::vector<track::Vehicle>& vehicles) {
    // The name is upper-cased before the exact comparison with each registration, so "ab1" finds
    // the list entry "AB1".
    const std::string upper = track::latin_upper(short_name);
    for (const auto& v : vehicles) {
        if (v.registration == upper) return v;
    }
    return track::Vehicle{"", upper, ""};
}

// No logger answered; a port the system refused may be why.
void print_not_found() {
    std::fprintf(stderr, "Zariadenie DLR4470 nebolo nájdené na USB porte !\n");
    // The refusal advice is printed only when at least one port was refused; an empty text adds
    // nothing.
    const std::string refused = import::refused_logger_ports();
    if (!refused.empty()) std::fprintf(stderr, "%s\n", app::port_access_refused_text("Tfrm_dlr4470", app::kSlovak, refused).c_str());
}

int run_find(const CommandSettings& cs) {
    const auto vehicles = vehicles_of(cs);
    // The logger found carries its port, its ID text and `matched`, the list index of the vehicle
    // with that ID, or a negative value when no vehicle has it.
    const auto found = import::find_logger(vehicles);
    if (!found) {
        print_not_found();
        return kFailed;
    }
    std::printf("COM%d\nID: %s\n", found->port, found->id_text.c_str());
    // An unmatched ID still counts as found: the vehicle line is "-" and the status stays 0.
    if (found->matched >= 0) {
        std::printf("%s\n", vehicle_text(vehicles[static_cast<size_t>(found->matched)]).c_str());
    } else {
        std::printf("-\n");
    }
    return kOk;
}

int run_import(const CommandSettings& cs, const std::string& vehicle_option) {
    const auto vehicles = vehicles_of(cs);
    const auto found = import::find_logger(vehicles);
    if (!found) {
        print_not_found();
        return kFailed;
    }
    track::Vehicle vehicle;
    // The vehicle that the logger's ID matches takes precedence, so --vehicle is used only when
    // the ID matches no vehicle of the list. With neither, the command fails before any record is
    // read.
    if (found->matched >= 0) {
        vehicle = vehicles[static_cast<size_t>(found->matched)];
    } else if (!vehicle_option.empty()) {
        vehicle = named_vehicle(vehicle_option, vehicles);
    } else {
        std::fprintf(stderr, "ID: %s: no vehicle of the list has this ID; name one with --vehicle SHORT\n",
                     found->id_text.c_str());
        return kFailed;
    }
    InterruptibleProgress progress;
    // The command line never asks: an existing folder counts as confirmed.
    const import::ImportRequest request{cs.data_folder, vehicle, options_of(cs)};
    const import::ImportResult result = import::import_from_logger(request, [] { return true; }, progress);
    // Only Done falls through to the listing; every other outcome prints its own reason and
    // returns status 1.
    switch (result.outcome) {
        case import::ImportOutcome::NotFound:
            print_not_found();
            return kFailed;
        case import::ImportOutcome::Declined:
            std::fprintf(stderr, "Spracovanie záznamov prerušené užívateľom ...\n");
            return kFailed;
        case import::ImportOutcome::DumpFailed:
            // The device's error code is printed as it was returned.
            std::fprintf(stderr, "Chyba pri čítaní záznamov zo zariadenia DLR4470: %d\n", result.dump_code);
            return kFailed;
        case import::ImportOutcome::Done:
            break;
    }
    std::printf("%s\n", vehicle_text(vehicle).c_str());
    // Each day file the import wrote is listed, one per line, after the vehicle line.
    for (const auto& name : result.day_files) std::printf("%s\n", name.c_str());
    std::printf("Spracovanie údajov úspešne dokončené !!!\n");
    return kOk;
}

int run_erase() {
    // An empty result means no logger answered.
    const std::optional<int> result = import::erase_logger();
    if (!result) {
        print_not_found();
        return kFailed;
    }
    // Only the return code 13 is reported as success; any other code is printed and gives status
    // 1.
    if (*result != 13) {
        std::fprintf(stderr, "Chyba počas mazania pamäti: %d\n", *result);
        return kFailed;
    }
    std::printf("Pamäť bola úspešne vymazaná !!!\n");
    return kOk;
}

int run_convert(const CommandSettings& cs, const std::string& dump, const std::string& vehicle_option) {
    // No logger is involved: the vehicle comes from --vehicle alone, and its registration names
    // the target folder under the data folder.
    const auto vehicle = named_vehicle(vehicle_option, vehicles_of(cs));
    const std::string folder = import::vehicle_folder(cs.data_folder, vehicle.registration);
    // Read first: a dump that cannot be read leaves no empty vehicle folder.
    const std::string text = read_whole_file(dump);
    // create_directories does nothing when the folder already exists, so converting into an
    // existing vehicle folder works.
    std::filesystem::create_directories(folder);
    InterruptibleProgress progress;
    // Each name that the conversion returns is printed on its own line.
    for (const auto& name : import::convert_dump_text(text, folder, options_of(cs), progress))
        std::printf("%s\n", name.c_str());
    return kOk;
}

}  // namespace

int run_logger(const GlobalOptions& global, std::vector<std::string> args) {
    if (args.empty()) throw UsageError{"logger needs find, import, erase or convert"};
    const std::string action = args.front();
    args.erase(args.begin());
    // Both options are taken out before the action is checked, so they may appear anywhere after
    // it. An action that does not use them ignores them, for example --vehicle with find.
    const std::string vehicle = take_option(args, "--vehicle");
    const bool yes = take_flag(args, "--yes");
    // After the options are removed, find, import and erase accept no further argument, and
    // convert accepts exactly one, the dump file; any other form ends in the final usage error.
    if (action == "find" && args.empty()) return run_find(load_command_settings(global));
    if (action == "import" && args.empty()) return run_import(load_command_settings(global), vehicle);
    // erase loads no settings because it needs no vehicle list.
    if (action == "erase" && args.empty()) {
        if (!yes) throw UsageError{"logger erase erases the logger's whole memory: confirm with --yes"};
        return run_erase();
    }
    if (action == "convert" && args.size() == 1) {
        if (vehicle.empty()) throw UsageError{"logger convert needs --vehicle SHORT"};
        return run_convert(load_command_settings(global), args.front(), vehicle);
    }
    throw UsageError{"unknown logger command form"};
}

}  // namespace tripdesk::cli
