// `tripdesk export KIND CARD --from D --to D ...`: runs the named export kind.
#include <algorithm>
#include <iterator>

#include "cli/commands.h"
#include "cli/export_kinds.h"

namespace tripdesk::cli {

namespace {

// Pairs the kind word that follows "export" with the handler that runs it.
struct ExportKind {
    const char* name;
    CommandFn run;
};

// The lookup below scans this array in order and takes the first match, so if two entries had the
// same name the later one could never be reached.
constexpr ExportKind kExportKinds[] = {
    {"gpx", run_export_gpx}, {"html", run_export_html},   {"kml", run_export_kml},
    {"logbook", run_export_logbook}, {"mrp", run_export_mrp}, {"stops", run_export_stops},
};

}  // namespace

int run_export(const GlobalOptions& global, std::vector<std::string> args) {
    if (args.empty()) throw UsageError{"export needs a kind"};
    const auto kind = std::find_if(std::begin(kExportKinds), std::end(kExportKinds),
                                   [&](const ExportKind& k) { return args.front() == k.name; });
    if (kind == std::end(kExportKinds)) throw UsageError{"unknown export kind " + args.front()};
    // The kind word is removed, so the handler sees only CARD and its options: "kml X --from ..."
    // calls run_export_kml with "X --from ...".
    args.erase(args.begin());
    return kind->run(global, std::move(args));
}

}  // namespace tripdesk::cli
