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
    std::string partner_column;  // the window's own columns after the journal's
    std::string seq_column;
    std::string totals;  // template: all, business, private km, business share (%1 to %4)
    std::string unnamed_drivers;  // template added to the totals: keys without a name (%1)
    std::string unnamed_driver;   // template of a key without a name (%1 the key)
    std::string odometer_set;     // template of the note on a trip after a new reading (%1 reading, %2 before)
    journal::KindWords kind;
    std::string missing;                    // the lead of what the profile requires but trips lack
    std::array<std::string, 5> missing_words;  // in journal::kRequiredFields' order, then the trips awaiting confirmation
    std::string missing_mark;               // the tooltip of a cell that lacks a required value
    journal::CoordinatesNoticeTexts places;
    std::string no_trips;        // the selected days hold no trip
    std::string no_selection;    // the menu item without a selected day
    std::string pdf_filter;      // file dialog filters
    std::string csv_filter;
    std::string xlsx_filter;
    std::string reason_missing;  // a correction without a reason was refused
    std::string saved;  // template: the path written (%1)
    std::string read_cancelled;  // the user cancelled reading the journal
    std::string save_cancelled;  // the user cancelled writing a file
    std::string trips_tab;
    std::string vehicle_tab;
    std::string places_tab;
    std::string pending;    // template: how many trips show suggested values (%1)
    std::string suggested;  // template of a suggested value's tooltip: the rule's number and what it says (%1, %2)
    std::array<std::string, 5> rules;  // what each rule says, rule 1 first
    std::string confirmed;  // template: trips and ledger entries confirmed (%1, %2)
    std::string merge_question;   // template: the trip, the reason (%1, %2)
    std::string split_question;   // template: the trip, the record, the reason (%1 to %3)
    std::string regroup_reason;   // a merge or split without a reason
    std::string merged;           // template: the trip (%1)
    std::string split;            // template: the trip (%1)
    std::string split_at;         // template: a record the trip can be split at, the new trip's departure (%1, %2)
    std::string split_no_time;    // template: such a record without a valid fix after it (%1)
    std::string split_not_here;   // template: a record of the trip the split refuses (%1)
    std::string split_none;       // the trip has no record to split at
    std::array<std::string, 4> purchase_kinds;     // in store::PurchaseKind's order
    std::array<std::string, 8> purchase_headings;  // date, kind, quantity, unit, net, VAT, text, corrections
};

DennikTexts dennik_texts(int language_number);

}  // namespace tripdesk::ui
