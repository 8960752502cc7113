/*
 * Writes and checks a hash-chained ledger. Each entry's hash is SHA-256 over a length-prefixed
 * encoding of its fields and the previous entry's hash, and ids count up from 1. LedgerWriter
 * reads the head once and then appends, advancing its own copy of the head without rereading the
 * table. check_chain replays every entry in id order and stops at the first gap, broken link or
 * altered content.
 */
#include "store/ledger.h"

#include "store/sha256.h"

namespace tripdesk::store {

namespace {

// e.g. "abc" becomes "3:abc" and "" becomes "0:".
void add_text(std::string& out, std::string_view value) {
    out += std::to_string(value.size());
    out += ':';
    out += value;
}

// An absent number is a bare '-', which no length-prefixed value starts with, so absent and 0
// ("1:0") never encode alike.
void add_number(std::string& out, std::optional<int64_t> value) {
    if (value)
        add_text(out, std::to_string(*value));
    else
        out += '-';
}

void bind_optional(Statement& s, int index, const std::optional<int64_t>& value) {
    if (value)
        s.bind(index, *value);
    else
        s.bind_null(index);
}

std::optional<int64_t> optional_integer(const Statement& row, int column) {
    if (row.is_null(column)) return std::nullopt;
    return row.integer(column);
}

}  // namespace

std::string_view kind_name(EntryKind kind) {
    switch (kind) {
        case EntryKind::entry:
            return "entry";
        case EntryKind::completion:
            return "completion";
        case EntryKind::correction:
            return "correction";
    }
    return "entry";
}

std::string entry_hash(const LedgerEntry& e) {
    // Each value with its length before it, so no two contents read alike.
    std::string content;
    // The field order here is part of every stored hash; changing it makes check_chain report
    // content faults on existing entries.
    add_number(content, e.id);
    for (std::string_view text : {std::string_view(e.time), std::string_view(e.user), std::string_view(e.vehicle),
                                  std::string_view(e.date)})
        add_text(content, text);
    add_number(content, e.record);
    for (std::string_view text : {std::string_view(e.subject), std::string_view(e.field), std::string_view(e.old_value),
                                  std::string_view(e.new_value), std::string_view(e.reason), kind_name(e.kind)})
        add_text(content, text);
    add_number(content, e.seq);
    add_number(content, e.seq_year);
    add_number(content, e.day_size);
    if (e.day_hash)
        add_text(content, *e.day_hash);
    else
        content += '-';
    // e.hash itself is left out; prev_hash ties this entry to the one before it.
    add_text(content, e.prev_hash);
    return sha256_hex(content);
}

// The column order matches both entry_of's column indices and the insert's parameter numbers.
const char* const kEntryColumns =
    "id, time, user, vehicle, date, record, subject, field, old, new, reason, kind, seq, seq_year, day_size, "
    "day_hash, prev, hash";

LedgerEntry entry_of(const Statement& row) {
    LedgerEntry e;
    e.id = row.integer(0);
    e.time = row.text(1);
    e.user = row.text(2);
    e.vehicle = row.text(3);
    e.date = row.text(4);
    e.record = row.integer(5);
    e.subject = row.text(6);
    e.field = row.text(7);
    e.old_value = row.text(8);
    e.new_value = row.text(9);
    e.reason = row.text(10);
    const std::string kind = row.text(11);
    // An unknown kind reads as a correction: it must not pass as a plain entry.
    e.kind = kind == "entry" ? EntryKind::entry : kind == "completion" ? EntryKind::completion : EntryKind::correction;
    e.seq = optional_integer(row, 12);
    e.seq_year = optional_integer(row, 13);
    e.day_size = optional_integer(row, 14);
    if (!row.is_null(15)) e.day_hash = row.text(15);
    e.prev_hash = row.text(16);
    e.hash = row.text(17);
    return e;
}

LedgerWriter::LedgerWriter(Database& db)
    : db_(db),
      insert_(db.prepare(std::string("INSERT INTO ledger (") + kEntryColumns +
                         ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")),
      head_hash_(kChainStart) {
    // With no entries the head hash stays kChainStart, which check_chain also expects as the first
    // entry's prev.
    Statement head = db_.prepare("SELECT id, hash FROM ledger ORDER BY id DESC LIMIT 1");
    if (head.step()) {
        head_id_ = head.integer(0);
        head_hash_ = head.text(1);
    }
}

void LedgerWriter::append(LedgerEntry& e) {
    // id, prev_hash and hash are filled here over whatever the caller set; the caller sees them
    // through the reference.
    e.id = head_id_ + 1;
    e.prev_hash = head_hash_;
    e.hash = entry_hash(e);
    insert_.reset();
    insert_.bind(1, e.id).bind(2, e.time).bind(3, e.user).bind(4, e.vehicle).bind(5, e.date).bind(6, e.record);
    insert_.bind(7, e.subject).bind(8, e.field).bind(9, e.old_value).bind(10, e.new_value).bind(11, e.reason);
    insert_.bind(12, kind_name(e.kind));
    bind_optional(insert_, 13, e.seq);
    bind_optional(insert_, 14, e.seq_year);
    bind_optional(insert_, 15, e.day_size);
    if (e.day_hash)
        insert_.bind(16, *e.day_hash);
    else
        insert_.bind_null(16);
    insert_.bind(17, e.prev_hash).bind(18, e.hash);
    insert_.run();
    // The head advances only after the insert succeeded; a throwing insert leaves it at the last
    // stored entry.
    head_id_ = e.id;
    head_hash_ = e.hash;
}

LedgerEntry append_entry(Database& db, LedgerEntry entry) {
    Transaction change(db);
    // The temporary writer reads the head after BEGIN IMMEDIATE holds the write lock, so no other
    // connection can append in between.
    LedgerWriter(db).append(entry);
    change.commit();
    return entry;
}

EntryKind edit_kind(std::string_view old_value, bool completes) {
    // e.g. edit_kind("", true) is a completion, while edit_kind("x", true) and edit_kind("",
    // false) are corrections.
    return old_value.empty() && completes ? EntryKind::completion : EntryKind::correction;
}

void check_reason(EntryKind kind, const EditNote& note) {
    // Only corrections need a reason, and only when the note requires one.
    if (kind == EntryKind::correction && note.reason_required && note.reason.empty()) throw ReasonMissing();
}

LedgerHead ledger_head(Database& db) {
    Statement s = db.prepare("SELECT id, hash FROM ledger ORDER BY id DESC LIMIT 1");
    if (!s.step()) return {0, kChainStart};
    return {s.integer(0), s.text(1)};
}

std::vector<LedgerEntry> vehicle_entries(Database& db, std::string_view vehicle, std::string_view from,
                                         std::string_view to) {
    Statement s = db.prepare(std::string("SELECT ") + kEntryColumns +
                             " FROM ledger WHERE vehicle = ? AND date BETWEEN ? AND ? ORDER BY id");
    s.bind(1, vehicle).bind(2, from).bind(3, to);
    std::vector<LedgerEntry> entries;
    while (s.step()) entries.push_back(entry_of(s));
    return entries;
}

ChainCheck check_chain(Database& db) {
    ChainCheck check;
    check.head_hash = kChainStart;
    Statement s = db.prepare(std::string("SELECT ") + kEntryColumns + " FROM ledger ORDER BY id");
    int64_t expected_id = 1;
    while (s.step()) {
        const LedgerEntry e = entry_of(s);
        // A gap is reported at the id that was expected; e.g. ids 1, 2, 4 give broken_at 3.
        if (e.id != expected_id) {
            check.broken_at = expected_id;
            check.fault = ChainCheck::Fault::missing;
            return check;
        }
        // A link fault means the stored prev differs from the stored hash of the entry before it.
        if (e.prev_hash != check.head_hash) {
            check.broken_at = e.id;
            check.fault = ChainCheck::Fault::link;
            return check;
        }
        if (entry_hash(e) != e.hash) {
            check.broken_at = e.id;
            check.fault = ChainCheck::Fault::content;
            return check;
        }
        ++check.entries;
        check.head_hash = e.hash;
        ++expected_id;
    }
    return check;
}

}  // namespace tripdesk::store
