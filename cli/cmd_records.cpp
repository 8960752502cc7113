// `tripdesk records DAYFILE [--csv FILE | --txt FILE] [--place ROW] [--json]`:
// the record analysis of one day file, as the analysis window shows it.
#include "analysis/place_search.h"
#include "analysis/record_analysis.h"
#include "analysis/record_save.h"
#include "cli/cli_json.h"
#include "cli/cli_settings.h"
#include "cli/commands.h"

#include <cstdio>
#include <filesystem>

namespace tripdesk::cli {

namespace {

// The six captions are parallel to figure_texts and to kLabelNames: index i of each array
// describes the same figure. The plain output uses the captions and the JSON output uses the label
// names as keys.
constexpr const char* kCaptions[6] = {"Otvorený súbor:",      "Podozrivé záznamy:",
                                      "Výpadky GPS signálu:", "Priemerná kvalita signálu:",
                                      "Maximálna (priemerná) rýchlosť:", "Počet rozdelení záznamu:"};
constexpr const char* kLabelNames[6] = {"lbl_nazov", "lbl_podoz", "lbl_vypsg", "lbl_hodsg", "lbl_rychl", "lbl_newjz"};

int parse_row(const std::string& text, size_t rows) {
    // When stoi throws, `used` is set to 0 so the check below rejects the text instead of letting
    // the exception escape.
    size_t used = 0;
    int row = 0;
    try {
        row = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // Text that is only partly numeric is rejected: "3x" parses 1 of 2 characters. Zero and
    // negative rows are rejected as well.
    if (used != text.size() || row < 1) throw UsageError{"--place takes a row number from 1"};
    // The row is counted from 1, so with 10 records "11" is refused with a message naming the
    // count of 10.
    if (static_cast<size_t>(row) > rows) throw UsageError{"--place " + text + ": the file has " + std::to_string(rows) + " records"};
    return row;
}

void print_json(const analysis::RecordAnalysis& a, const std::array<std::string, 6>& texts,
                const std::string* place) {
    // The "place" member is written only when a row was asked for, which a non-null pointer
    // signals.
    std::string out = "{\"file\":" + json_string(a.file_name) + ",\"found\":" + (a.file_found ? "true" : "false");
    out += ",\"figures\":{";
    for (int i = 0; i < 6; ++i)
        out += std::string(i ? "," : "") + json_string(kLabelNames[i]) + ":" + json_string(texts[i]);
    const auto& h = analysis::column_headings();
    out += "},\"columns\":" + json_string_array({h.begin(), h.end()}) + ",\"rows\":[";
    for (size_t i = 0; i < a.records.size(); ++i) {
        // Each row gets its 0-based index, from which row_cells builds the row's cells.
        const auto cells = analysis::row_cells(a.records[i], static_cast<int>(i));
        out += std::string(i ? "," : "") + json_string_array({cells.begin(), cells.end()});
    }
    out += "]";
    if (place) out += ",\"place\":" + json_string(*place);
    out += "}\n";
    std::fputs(out.c_str(), stdout);
}

}  // namespace

int run_records(const GlobalOptions& global, std::vector<std::string> args) {
    const std::string csv = take_option(args, "--csv");
    const std::string txt = take_option(args, "--txt");
    const std::string place_row = take_option(args, "--place");
    const bool json = take_flag(args, "--json");
    if (args.size() != 1) throw UsageError{"records needs one DAYFILE"};
    if (!csv.empty() && !txt.empty()) throw UsageError{"--csv and --txt exclude each other"};
    const CommandSettings cs = load_command_settings(global);
    const auto& main = cs.settings.frm_main;

    const std::string path = args.front();
    const std::string name = std::filesystem::path(path).filename().string();
    // The records are read with the multiplier and the 20-byte switch from the main window's
    // settings.
    const auto a = analysis::analyze_day_file_records(path, name, {main.Koeficient, main.Force20byte});
    const auto texts = analysis::figure_texts(a);
    // A missing file ends the command with status 1 before any save or output.
    if (!a.file_found) {
        std::fprintf(stderr, "tripdesk: %s: [none]\n", path.c_str());
        return kFailed;
    }
    // --place on a file that has no records gives the no-tracklog text instead of a row-range
    // error.
    if (!place_row.empty() && a.records.empty()) {
        std::fprintf(stderr, "tripdesk: %s\n", analysis::kNoTracklogText.slovak);
        return kFailed;
    }
    std::string place;
    if (!place_row.empty()) {
        const int row = parse_row(place_row, a.records.size());
        // The 1-based row becomes index row-1. The nearest place is looked up in the folder given
        // by the OutputDirKJ setting.
        place = analysis::nearest_place_name(cs.settings.frm_setexp.OutputDirKJ,
                                             a.records[static_cast<size_t>(row - 1)]);
    }
    // Save results go to stderr, so stdout carries only the figures or the JSON.
    if (!csv.empty()) std::fprintf(stderr, "%s\n", analysis::save_csv(csv, a, main.DatumDel).c_str());
    if (!txt.empty()) std::fprintf(stderr, "%s\n", analysis::save_txt(txt, a, main.CisloDel).c_str());

    if (json) {
        print_json(a, texts, place_row.empty() ? nullptr : &place);
    } else {
        // The plain output is one caption line per figure, then the place name when --place was
        // given.
        for (int i = 0; i < 6; ++i) std::printf("%s %s\n", kCaptions[i], texts[i].c_str());
        if (!place_row.empty()) std::printf("%s\n", place.c_str());
    }
    return kOk;
}

}  // namespace tripdesk::cli
