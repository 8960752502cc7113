#pragma once
// The journal window's texts that its code builds into cells, headings and
// notices (grid headings, totals, the private/business words, notices and
// dialog texts), read from the window's table in a language number 1-4 (any
// other number gives Slovak). The Slovak texts are the logic's own, which
// the files and the command line keep whatever the screen's language.
#include <array>
#include <string>

#include "journal/journal_cells.h"
#include "journal/journal_notices.h"

namespace tripdesk::ui {

struct DennikTexts {
    std::array<std::string, journal::kColumnCount> columns;
    std::string totals;  // template: all, business, private km, business share (%1 to %4)
    std::string unnamed_drivers;  // template added to the totals: keys without a name (%1)
    std::string unnamed_driver;   // template of a key without a name (%1 the key)
    std::string odometer_set;     // template of the note on a trip after a new reading (%1 reading, %2 before)
    journal::KindWords kind;
    journal::CoordinatesNoticeTexts places;
    std::string no_trips;        // the selected days hold no trip
    std::string no_selection;    // the menu item without a selected day
    std::string pdf_filter;      // file dialog filters
    std::string csv_filter;
    std::string saved;  // template: the path written (%1)
};

DennikTexts dennik_texts(int language_number);

}  // namespace tripdesk::ui
