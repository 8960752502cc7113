/*
 * Turns stored purchases into Slovak text for the journal: a word for each kind, a one-line
 * summary, a cell listing each ledger correction with old and new values, and totals over the
 * period's purchases set against the journal's driven kilometres.
 */
#include "journal/journal_purchases.h"

#include "common/c_format.h"
#include "store/km_text.h"

namespace tripdesk::journal {

std::string purchase_kind_word(store::PurchaseKind kind) {
    switch (kind) {
        case store::PurchaseKind::fuel:
            return "palivo";
        case store::PurchaseKind::electricity:
            return "elektrina";
        case store::PurchaseKind::service:
            return "servis";
        case store::PurchaseKind::other:
            return "iné";
    }
    return "iné";
}

std::string purchase_summary(const store::Purchase& p) {
    std::string text = purchase_kind_word(p.kind) + " " + store::km_text(p.quantity) + " " + p.unit +
                       c_format(", bez DPH %.2f, DPH %.2f", p.net, p.vat);
    if (!p.text.empty()) text += ", " + p.text;
    return text;
}

std::string purchase_corrections_cell(const store::PurchaseHistory& h) {
    std::string text;
    for (const store::LedgerEntry& e : h.corrections) {
        if (!text.empty()) text += "; ";
        const auto old = store::parse_purchase_text(e.old_value);
        // Old and new values are parsed as purchases so they can be shown as summaries; a value
        // that does not parse is shown as stored.
        text += "„" + (old ? purchase_summary(*old) : e.old_value) + "“ → „";
        const auto now = store::parse_purchase_text(e.new_value);
        text += (now ? purchase_summary(*now) : e.new_value) + "“ (" + e.time + ", " + e.user;
        if (!e.reason.empty()) text += ": " + e.reason;
        text += ")";
    }
    return text;
}

PurchaseTotals purchase_totals(const Journal& journal) {
    PurchaseTotals t;
    for (const store::PurchaseHistory& h : journal.purchases) {
        const store::Purchase& p = h.purchase;
        t.net += p.net;
        t.vat += p.vat;
        // Only fuel bought in litres and electricity bought in kWh enter the quantities; fuel in
        // any other unit still counts towards net and VAT.
        if (p.kind == store::PurchaseKind::fuel && p.unit == "l") t.litres += p.quantity;
        if (p.kind == store::PurchaseKind::electricity && p.unit == "kWh") t.kwh += p.quantity;
    }
    const double km = journal.totals.total_km;
    // The ratios need driven kilometres above zero; e.g. 80 l over 1230 km gives 80 / 1230 × 100 ≈
    // 6.50 l/100 km.
    if (km > 0.0) {
        if (t.litres > 0.0) t.litres_per_100_km = t.litres / km * 100.0;
        if (t.kwh > 0.0) t.kwh_per_100_km = t.kwh / km * 100.0;
        // net_per_km is set whenever there are purchases, even when their net sum is zero.
        if (!journal.purchases.empty()) t.net_per_km = t.net / km;
    }
    return t;
}

std::vector<std::string> purchase_total_lines(const Journal& journal) {
    if (journal.purchases.empty()) return {};
    const PurchaseTotals t = purchase_totals(journal);
    std::vector<std::string> lines{c_format("Nákupy spolu: bez DPH %.2f, DPH %.2f", t.net, t.vat)};
    // The per-100-km part is appended only when the ratio was computed, that is when kilometres
    // were driven.
    if (t.litres > 0.0)
        lines.push_back(c_format("Palivo: %.2f l", t.litres) +
                        (t.litres_per_100_km ? c_format(", %.2f l/100 km", *t.litres_per_100_km) : ""));
    if (t.kwh > 0.0)
        lines.push_back(c_format("Elektrina: %.2f kWh", t.kwh) +
                        (t.kwh_per_100_km ? c_format(", %.2f kWh/100 km", *t.kwh_per_100_km) : ""));
    if (t.net_per_km) lines.push_back(c_format("Náklady na 1 km bez DPH: %.3f", *t.net_per_km));
    return lines;
}

}  // namespace tripdesk::journal
