#pragma once
// The fleet overview's files, written from its tables (fleet_tables.h):
//   CSV   the three tables one after another, each behind its title line and
//         followed by an empty line; ";" between cells, texts quoted and unable
//         to start a formula, numbers with the decimal separator of CisloDel
//   XLSX  one sheet a table, numbers as numbers
//   PDF   A4 landscape, the title, then each table under its title
// Each is written atomically, the missing folders of its path created;
// throws IoError and leaves an older file as it was.
#include <string>

#include "fleet/fleet_report.h"

namespace tripdesk::fleet {

std::string fleet_csv_text(const FleetReport& report, const std::string& decimal_separator);
void write_fleet_csv(const std::string& path, const FleetReport& report, const std::string& decimal_separator);
void write_fleet_xlsx(const std::string& path, const FleetReport& report);
void write_fleet_pdf(const std::string& path, const FleetReport& report);

}  // namespace tripdesk::fleet
