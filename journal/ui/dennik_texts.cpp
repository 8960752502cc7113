/*
 * Reads every journal window text for one language from the window's table, each under an id of
 * its own. Each array is filled in the order its readers index it: grid headings by
 * journal::Column, kind words in journal::KindWords' declared order, the required fields, rules 1
 * to 5, and the purchase kinds and headings.
 */
#include "journal/ui/dennik_texts.h"

#include "app/languages.h"

namespace tripdesk::ui {

namespace {

// In the order of journal::Column.
constexpr std::array<const char*, journal::kColumnCount> kColumnIds = {
    "col_date", "col_start", "col_end",   "col_from",   "col_to",  "col_purpose",
    "col_km",   "col_odometer_start", "col_odometer_end", "col_driver", "col_kind"};

}  // namespace

DennikTexts dennik_texts(int language_number) {
    // Each lookup goes through this. When the table has no text for an id, the id itself is shown
    // (for example "col_km"), so a gap is visible rather than blank.
    const auto in = [language_number](const char* id) {
        return app::window_text("Tfrm_dennik", id, language_number).value_or(std::string(id));
    };
    DennikTexts t;
    // Headings are assigned by index, so kColumnIds' order decides which heading sits over which
    // grid column.
    for (size_t c = 0; c < kColumnIds.size(); ++c) t.columns[c] = in(kColumnIds[c]);
    t.partner_column = in("col_partner");
    t.seq_column = in("col_seq");
    t.totals = in("txt_totals");
    t.unnamed_drivers = in("txt_unnamed_drivers");
    t.unnamed_driver = in("txt_unnamed_driver");
    t.odometer_set = in("txt_odometer_set");
    // Brace order fills journal::KindWords' fields in their declared order: private, business,
    // corrected, commute.
    t.kind = {in("txt_private"), in("txt_business"), in("txt_corrected"), in("txt_commute")};
    t.places = {in("txt_coordinates_only"), in("txt_why_offline"), in("txt_why_no_key"), in("txt_why_lookup_failed"),
                in("txt_why_bad_position")};
    t.missing = in("txt_missing");
    // The four required-field words come first, then the confirmation word, as
    // DennikTexts::missing_words expects.
    t.missing_words = {in("txt_missing_purpose"), in("txt_missing_partner"), in("txt_missing_driver"),
                       in("txt_missing_odometer"), in("txt_missing_confirmation")};
    t.missing_mark = in("txt_missing_mark");
    t.no_trips = in("txt_no_trips");
    t.no_selection = in("msg_no_selection");
    t.pdf_filter = in("dlg_pdf");
    t.csv_filter = in("dlg_csv");
    t.xlsx_filter = in("dlg_xlsx");
    t.reason_missing = in("msg_reason_missing");
    t.saved = in("lbl_stav_saved");
    t.read_cancelled = in("lbl_stav_read_cancelled");
    t.save_cancelled = in("lbl_stav_save_cancelled");
    t.trips_tab = in("tab_jazdy");
    t.vehicle_tab = in("tab_vozidlo");
    t.places_tab = in("tab_miesta");
    t.pending = in("txt_pending");
    t.suggested = in("txt_suggested");
    t.confirmed = in("txt_confirmed");
    t.merge_question = in("msg_merge");
    t.split_question = in("msg_split");
    t.regroup_reason = in("msg_regroup_reason");
    t.merged = in("txt_merged");
    t.split = in("txt_split");
    t.split_at = in("txt_split_at");
    t.split_no_time = in("txt_split_no_time");
    t.split_not_here = in("txt_split_not_here");
    t.split_none = in("txt_split_none");
    // rules[n - 1] holds rule n's wording; fill_row looks a rule up by its number that way.
    t.rules = {in("txt_rule_1"), in("txt_rule_2"), in("txt_rule_3"), in("txt_rule_4"), in("txt_rule_5")};
    t.purchase_kinds = {in("txt_fuel"), in("txt_electricity"), in("txt_service"), in("txt_other")};
    t.purchase_headings = {in("col_p_date"), in("col_p_kind"), in("col_p_quantity"), in("col_p_unit"),
                           in("col_p_net"),  in("col_p_vat"),  in("col_p_text"), in("col_p_corrections")};
    return t;
}

}  // namespace tripdesk::ui
