/*
 * Stores purchases as `purchase` ledger entries whose new value is a key=value text, and derives
 * each current purchase from the newest entry of its number. add_purchase numbers a purchase one
 * past the vehicle's highest number. correct_purchase appends a correction that carries the
 * previous text as its old value. purchases groups the entries by number, parses the newest entry
 * of each and filters by its date. purchase_text and parse_purchase_text are the two halves of one
 * format; one_line keeps line breaks out of free text so each line holds exactly one key.
 */
#include "store/purchases.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <tuple>

#include "store/km_text.h"
#include "store/purchase_check.h"
#include "store/vehicle_key.h"

namespace tripdesk::store {

namespace {

// "key=value" lines; a value holds no line break (texts have theirs as spaces).
std::optional<std::string> value_of(std::string_view text, std::string_view key) {
    // Walks the text line by line. end is the next '\n' or the end of the text, and at then moves
    // past it; at reaches size + 1 after the last line, which ends the loop.
    size_t at = 0;
    while (at <= text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        // The key must be followed directly by '=', so key "kind" does not match "kinds=x".
        // "unit=" gives an empty value, and the first matching line wins.
        if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == '=')
            return std::string(line.substr(key.size() + 1));
        at = end + 1;
    }
    return std::nullopt;
}

std::string one_line(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

// Every purchase entry of the vehicle, grouped by number in order of entry.
std::map<int64_t, std::vector<LedgerEntry>> entries_by_number(Database& db, const std::string& vehicle) {
    // Ordered by id, so each number's vector runs oldest to newest and its back() is the current
    // entry.
    Statement s = db.prepare(std::string("SELECT ") + kEntryColumns +
                             " FROM ledger WHERE vehicle = ? AND field = 'purchase' ORDER BY id");
    s.bind(1, vehicle);
    std::map<int64_t, std::vector<LedgerEntry>> found;
    while (s.step()) {
        LedgerEntry e = entry_of(s);
        found[e.record].push_back(std::move(e));
    }
    return found;
}

LedgerEntry purchase_entry(const std::string& vehicle, const Purchase& p, const Author& author) {
    LedgerEntry e;
    e.time = author.time;
    e.user = author.user;
    e.vehicle = vehicle;
    e.date = iso_date(p.date);
    e.record = p.number;
    e.field = ledger_field::purchase;
    // Number and date live in the entry's record and date columns, not in the text.
    e.new_value = purchase_text(p);
    return e;
}

}  // namespace

std::string_view purchase_kind_name(PurchaseKind kind) {
    switch (kind) {
        case PurchaseKind::fuel:
            return "fuel";
        case PurchaseKind::electricity:
            return "electricity";
        case PurchaseKind::service:
            return "service";
        case PurchaseKind::other:
            return "other";
    }
    // Reached only for a value outside the four enumerators.
    return "other";
}

std::optional<PurchaseKind> parse_purchase_kind(std::string_view name) {
    for (const PurchaseKind k : {PurchaseKind::fuel, PurchaseKind::electricity, PurchaseKind::service, PurchaseKind::other})
        if (purchase_kind_name(k) == name) return k;
    return std::nullopt;
}

std::string purchase_text(const Purchase& p) {
    // Keys are written in a fixed order, one per line, with numbers formatted by km_text.
    return "kind=" + std::string(purchase_kind_name(p.kind)) + "\nquantity=" + km_text(p.quantity) +
           "\nunit=" + one_line(p.unit) + "\nnet=" + km_text(p.net) + "\nvat=" + km_text(p.vat) +
           "\ntext=" + one_line(p.text);
}

std::optional<Purchase> parse_purchase_text(std::string_view text) {
    Purchase p;
    const auto kind = value_of(text, "kind");
    const auto quantity = value_of(text, "quantity");
    const auto net = value_of(text, "net");
    const auto vat = value_of(text, "vat");
    // kind, quantity, net and vat are required; unit and text default to empty. The result's
    // number and date stay at their defaults, and callers set them from the entry.
    if (!kind || !quantity || !net || !vat) return std::nullopt;
    const auto k = parse_purchase_kind(*kind);
    const auto q = parse_km_text(*quantity), n = parse_km_text(*net), v = parse_km_text(*vat);
    if (!k || !q || !n || !v) return std::nullopt;
    p.kind = *k;
    p.quantity = *q;
    p.net = *n;
    p.vat = *v;
    p.unit = value_of(text, "unit").value_or("");
    p.text = value_of(text, "text").value_or("");
    return p;
}

Purchase add_purchase(Database& db, std::string_view vehicle, Purchase purchase, const Author& author) {
    // Checked before the transaction opens, so a refused purchase writes nothing.
    check_purchase(purchase);
    const std::string key = vehicle_key(vehicle);
    Transaction change(db);
    Statement last = db.prepare("SELECT max(record) FROM ledger WHERE vehicle = ? AND field = 'purchase'");
    last.bind(1, key);
    // max() over no rows is NULL, so a vehicle's first purchase gets 1; otherwise the highest
    // number plus one, for example 3 becomes 4.
    purchase.number = last.step() && !last.is_null(0) ? last.integer(0) + 1 : 1;
    LedgerEntry e = purchase_entry(key, purchase, author);
    e.kind = EntryKind::entry;
    LedgerWriter(db).append(e);
    change.commit();
    return purchase;
}

std::optional<EntryKind> correct_purchase(Database& db, std::string_view vehicle, const Purchase& purchase,
                                          const EditNote& note) {
    check_purchase(purchase);
    const std::string key = vehicle_key(vehicle);
    Transaction change(db);
    const auto all = entries_by_number(db, key);
    const auto it = all.find(purchase.number);
    // Thrown before commit, so the transaction is left uncommitted and nothing is written.
    if (it == all.end()) throw std::out_of_range("no purchase " + std::to_string(purchase.number));
    const LedgerEntry& newest = it->second.back();
    LedgerEntry e = purchase_entry(key, purchase, note.author);
    // The date is compared as well as the text, because the text does not hold it. If neither
    // changed, nothing is written.
    if (e.new_value == newest.new_value && e.date == newest.date) return std::nullopt;
    e.old_value = newest.new_value;
    e.reason = note.reason;
    // Always a correction, whatever note.completes says, because a stored purchase is being
    // replaced.
    e.kind = EntryKind::correction;
    check_reason(e.kind, note);
    LedgerWriter(db).append(e);
    change.commit();
    return e.kind;
}

std::vector<PurchaseHistory> purchases(Database& db, std::string_view vehicle, const CalendarDate& from,
                                       const CalendarDate& to) {
    std::vector<PurchaseHistory> found;
    for (auto& [number, entries] : entries_by_number(db, vehicle_key(vehicle))) {
        const LedgerEntry& newest = entries.back();
        const auto date = parse_iso_date(newest.date);
        auto purchase = parse_purchase_text(newest.new_value);
        // A purchase is skipped when its newest entry has an unparsable date or text, or a date
        // outside from..to (both ends inclusive).
        if (!date || !purchase || *date < from || *date > to) continue;
        purchase->number = number;
        purchase->date = *date;
        PurchaseHistory h{*purchase, {}};
        for (const LedgerEntry& e : entries)
            if (e.kind == EntryKind::correction) h.corrections.push_back(e);
        found.push_back(std::move(h));
    }
    // The map yields number order. This re-sorts by date, with the number breaking ties between
    // purchases of the same day.
    std::sort(found.begin(), found.end(), [](const PurchaseHistory& a, const PurchaseHistory& b) {
        return std::tie(a.purchase.date, a.purchase.number) < std::tie(b.purchase.date, b.purchase.number);
    });
    return found;
}

}  // namespace tripdesk::store
