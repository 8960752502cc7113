#pragma once
// The fleet overview as the three tables its files show (vehicles by month,
// drivers by month, exceptions), with the Slovak headings and texts: the
// CSV, XLSX and PDF files are written from these, so they agree cell by cell.
#include <optional>
#include <string>
#include <vector>

#include "fleet/fleet_report.h"

namespace tripdesk::fleet {

struct FleetCell {
    std::string text;              // as the PDF shows it (numbers with a decimal point)
    std::optional<double> number;  // a number's value, for the spreadsheet and the CSV
    int decimals = 0;              // how the number is written
};

struct FleetTable {
    std::string title;  // also the spreadsheet's sheet name
    std::vector<std::string> headings;
    std::vector<double> widths;  // relative column widths (characters in the spreadsheet)
    std::vector<std::vector<FleetCell>> rows;
};

std::vector<FleetTable> fleet_tables(const FleetReport& report);

// "Prekročenie rýchlosti", "Mimo pracovného času", ...
std::string exception_kind_text(FleetException::Kind kind);
// One line that says what happened, from the exception's figures.
std::string exception_text(const FleetException& e);
// "Vozový park 01.03.2026 - 31.03.2026"
std::string fleet_title(const FleetReport& report);

}  // namespace tripdesk::fleet
