#pragma once
// The period's purchases as the journal's outputs show them: their columns,
// words, corrections and totals (net and tax, litres or kWh per 100 km of
// the period, net cost per km). Texts are Slovak.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "journal/journal.h"
#include "store/purchases.h"

namespace tripdesk::journal {

inline constexpr std::array<const char*, 9> kPurchaseHeadings = {
    "Číslo", "Dátum", "Druh", "Množstvo", "Jednotka", "Cena bez DPH", "DPH", "Popis", "Opravy"};

// "palivo", "elektrina", "servis", "iné".
std::string purchase_kind_word(store::PurchaseKind kind);

// "palivo 40 l, bez DPH 55.20, DPH 11.04, Shell Senec".
std::string purchase_summary(const store::Purchase& purchase);

// The purchase's corrections with the original, date, user and reason; "; " between them.
std::string purchase_corrections_cell(const store::PurchaseHistory& purchase);

struct PurchaseTotals {
    double net = 0.0;
    double vat = 0.0;
    double litres = 0.0;  // fuel bought in litres
    double kwh = 0.0;     // electricity bought in kWh
    std::optional<double> litres_per_100_km;  // none when nothing was driven or bought
    std::optional<double> kwh_per_100_km;
    std::optional<double> net_per_km;
};
PurchaseTotals purchase_totals(const Journal& journal);

// The totals as lines: "Nákupy spolu: bez DPH 123.45, DPH 24.69", "Palivo:
// 80.00 l, 6.50 l/100 km", "Elektrina: …", "Náklady na 1 km bez DPH: 0.12";
// none without purchases.
std::vector<std::string> purchase_total_lines(const Journal& journal);

}  // namespace tripdesk::journal
