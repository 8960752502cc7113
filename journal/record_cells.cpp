/*
 * Turns journal data into the Slovak texts of the record's cells: the corrections of a trip joined
 * into one cell, and the vehicle and company block. Ledger field names are mapped to Slovak words.
 * Stored category values are parsed and shown as words; an empty or unparseable value stands for
 * the trip's recorded category.
 */
#include "journal/record_cells.h"

#include "journal/journal_cells.h"

namespace tripdesk::journal {

namespace {

std::string field_word(const std::string& field) {
    if (field == "purpose") return "účel";
    if (field == "partner") return "obchodný partner";
    if (field == "category") return "druh jazdy";
    if (field == "merge") return "zlúčenie";
    if (field == "split") return "rozdelenie";
    // Any other field name is shown as it is stored.
    return field;
}

// A stored value as the record shows it: categories in words, "" for the recorded one.
std::string value_text(const JournalTrip& trip, const std::string& field, const std::string& value) {
    // Merge and split values are record numbers. For example, a merge value "57" reads "s jazdou
    // od záznamu č. 57". An empty value passes through unchanged.
    if (field == "merge" && !value.empty()) return "s jazdou od záznamu č. " + value;
    if (field == "split" && !value.empty()) return "nová jazda od záznamu č. " + value;
    if (field != "category") return value;
    // If parsing fails, as it does for "", the category follows from recorded_private.
    return category_word(store::parse_category(value).value_or(store::recorded_category(trip.recorded_private)));
}

}  // namespace

std::string category_word(store::TripCategory category) { return category_cell(category, KindWords{}); }

std::string correction_text(const JournalTrip& trip, const TripCorrection& c) {
    // The result is the field word, the old and new values in Slovak quotation marks, and then in
    // parentheses the time and the user, followed by ": reason" when there is one.
    std::string text = field_word(c.field) + ": „" + value_text(trip, c.field, c.old_value) + "“ → „" +
                       value_text(trip, c.field, c.new_value) + "“ (" + c.time + ", " + c.user;
    if (!c.reason.empty()) text += ": " + c.reason;
    return text + ")";
}

std::string corrections_cell(const JournalTrip& trip) {
    std::string text;
    for (const TripCorrection& c : trip.corrections) {
        if (!text.empty()) text += "; ";
        text += correction_text(trip, c);
    }
    return text;
}

std::vector<std::pair<std::string, std::string>> record_header(const Journal& j, const CellFormat& format) {
    return {{"Vozidlo (EČV)", j.vehicle},
            {"VIN", j.header.vin},
            {"Značka", j.header.make},
            {"Model", j.header.model},
            {"Spoločnosť", j.header.company},
            {"IČO", j.header.company_id},
            {"Obdobie", date_cell(j.from, format) + " – " + date_cell(j.to, format)}};
}

}  // namespace tripdesk::journal
