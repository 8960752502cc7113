/*
 * TagKeys derives what one index tag should hold from its table, so a stored tag can be checked
 * and a rebuilt one written. The constructor decodes the tag's expressions, parses them and
 * rejects a key type, key length or character order it cannot reproduce. `check` first makes sure
 * every stored entry points at a distinct, existing record. It then learns, from the stored keys,
 * how number keys and empty dates are encoded. Finally it compares each entry's key and order, and
 * the entry count, with the table. `expected` relies on those learned encodings, so it gives the
 * stored form only after `check` has run.
 */
#include "export/mrp/dbase/tag_keys.h"

#include <algorithm>
#include <set>
#include <utility>

#include "common/c_format.h"
#include "export/mrp/dbase/dbase_error.h"

namespace tripdesk::dbase {
namespace {

// Each byte becomes two uppercase hex digits, so the bytes 0x01 0xAB give "01AB".
std::string hex(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) out += c_format("%02X", static_cast<unsigned char>(c));
    return out;
}

// Character keys are shown as quoted text; number and date keys are encoded bytes, so they are
// shown in hex.
std::string shown(char key_type, std::string_view key) {
    if (key_type != 'C') return hex(key);
    std::string text = "\"";
    text.append(key);
    text += '"';
    return text;
}

// Any key type other than N or D is treated as a character key.
ValueType type_for(char key_type) {
    return key_type == 'N' ? ValueType::Number : key_type == 'D' ? ValueType::Date : ValueType::Character;
}

}  // namespace

namespace {

// The index stores expressions in the table's code page; the parser reads
// UTF-8, as its texts (constants such as "Žilina") are written in.
MdxTag in_utf8(MdxTag tag, const DbfTable& table) {
    // The driver's decode turns the stored code-page bytes into UTF-8 before the expressions are
    // parsed.
    tag.key_expression = table.driver().decode(tag.key_expression);
    tag.for_expression = table.driver().decode(tag.for_expression);
    return tag;
}

}  // namespace

TagKeys::TagKeys(const MdxTag& tag, const DbfTable& table, const std::string& index_name)
    : tag_(in_utf8(tag, table)), index_name_(index_name), key_expression_([&]() {
          // A parse error is rethrown with the index and tag name in front, so the message says
          // which tag failed.
          try {
              return Expression(tag_.key_expression, table);
          } catch (const DbaseError& e) {
              throw DbaseError(index_name + ": tag " + tag.name + ": " + e.what());
          }
      }()) {
    // An empty FOR clause leaves for_expression_ unset, and `key` then indexes every record.
    if (!tag_.for_expression.empty()) {
        try {
            for_expression_.emplace(tag_.for_expression, table);
        } catch (const DbaseError& e) {
            fail(std::string("FOR clause: ") + e.what());
        }
        // A FOR clause that parses but does not give a logical value is rejected here, before any
        // record is evaluated.
        if (for_expression_->type() != ValueType::Logical) fail("the FOR clause is no condition");
    }
    if (key_expression_.type() != type_for(tag_.key_type))
        fail("the key expression does not give keys of type " + std::string(1, tag_.key_type));
    // Number keys take 12 bytes and date keys 8; character keys are as long as the expression's
    // text. A 20-character field expression therefore needs a tag key length of 20.
    const size_t length = tag_.key_type == 'N' ? 12 : tag_.key_type == 'D' ? 8 : key_expression_.length();
    if (length != tag_.key_length)
        fail("key length " + std::to_string(tag_.key_length) + ", the expression gives " + std::to_string(length));
    // The collation is null when the driver's order is unknown; that is fatal only for character
    // keys.
    collation_ = table.driver().collation();
    if (tag_.key_type == 'C' && !collation_)
        fail(c_format("the character order of language driver 0x%02X is not known to this engine, so character "
                      "keys cannot be kept in the order the index needs",
                      table.driver().id()));
    // A binary fallback means `compare` can always dereference collation_.
    if (!collation_) collation_ = &Collation::binary();  // number and date keys do not use it
}

void TagKeys::fail(const std::string& why) const {
    throw DbaseError(index_name_ + ": tag " + tag_.name + " (" + tag_.key_expression + "): " + why);
}

// Returns nothing when the FOR clause excludes the record. Otherwise the value is encoded with the
// digit count and empty-date form learned by `check`; a non-empty date is passed Zero when nothing
// was learned.
std::optional<std::string> TagKeys::key(const DbfTable& table, size_t record) const {
    if (for_expression_ && !for_expression_->matches(table, record)) return std::nullopt;
    const Value v = key_expression_.evaluate(table, record);
    switch (tag_.key_type) {
        case 'N': return number_key(v.number, digit_count_);
        case 'D':
            // An empty date cannot be encoded until `check` has found a stored example of one.
            if (v.date.empty() && !empty_date_)
                fail("record " + std::to_string(record + 1) +
                     " has an empty date and the index shows no example of how empty dates are stored");
            return date_key(v.date, empty_date_.value_or(EmptyDate::Zero));
        default: return v.text;
    }
}

// Negating the result for descending tags turns the ascending comparison into tag order.
int TagKeys::compare(const std::string& a, const std::string& b) const {
    const int c = compare_keys(tag_.key_type, a, b, *collation_);
    return tag_.descending ? -c : c;
}

// Unique tags need strictly rising keys, while other tags allow equal neighbours. Two adjacent
// keys "A", "A" pass only when the tag is not unique.
bool TagKeys::in_order(const std::string& a, const std::string& b) const {
    const int ordered = compare(a, b);
    return tag_.unique ? ordered < 0 : ordered <= 0;
}

void TagKeys::check(const std::vector<MdxEntry>& stored, const DbfTable& table) {
    const size_t records = table.record_count();
    std::vector<bool> seen(records, false);
    for (const MdxEntry& e : stored) {
        // Record numbers must lie in 1..record_count; in a 10-record table an entry for record 11
        // fails here.
        if (e.record < 1 || e.record > records)
            fail("an entry points at record " + std::to_string(e.record) + ", the table has " + std::to_string(records));
        if (seen[e.record - 1]) fail("record " + std::to_string(e.record) + " appears twice");
        seen[e.record - 1] = true;
    }

    // Learn the writer's variants from the entries that show them.
    if (tag_.key_type == 'N') {
        // Each variant is tried in turn, and the first one that reproduces every stored key stays.
        // If none fits, Even (the last one tried) remains, and the per-entry loop below reports
        // the mismatch. An empty index keeps Significant.
        for (const DigitCount variant : {DigitCount::Significant, DigitCount::ToUnits, DigitCount::Even}) {
            digit_count_ = variant;
            const bool all = std::all_of(stored.begin(), stored.end(), [&](const MdxEntry& e) {
                return number_key(key_expression_.evaluate(table, e.record - 1).number, variant) == e.key;
            });
            if (all) break;
        }
    }
    if (tag_.key_type == 'D') {
        // Only the first stored entry whose record has an empty date is examined. If no record has
        // one, empty_date_ stays unset.
        for (const MdxEntry& e : stored) {
            if (!key_expression_.evaluate(table, e.record - 1).date.empty()) continue;
            for (const EmptyDate variant : {EmptyDate::Zero, EmptyDate::Huge})
                if (date_key({}, variant) == e.key) empty_date_ = variant;
            if (!empty_date_) fail("record " + std::to_string(e.record) + " has an empty date stored as " + hex(e.key));
            break;
        }
    }

    // The entries are compared in stored order, so the first differing entry is the one reported.
    for (size_t i = 0; i < stored.size(); ++i) {
        const MdxEntry& e = stored[i];
        const std::optional<std::string> k = key(table, e.record - 1);
        if (!k) fail("record " + std::to_string(e.record) + " is in the index but its FOR clause excludes it");
        if (*k != e.key)
            fail("record " + std::to_string(e.record) + " has key " + shown(tag_.key_type, e.key) +
                 " in the index, its fields give " + shown(tag_.key_type, *k));
        if (i > 0 && !in_order(stored[i - 1].key, e.key))
            fail("records " + std::to_string(stored[i - 1].record) + " and " + std::to_string(e.record) +
                 " are out of key order" +
                 (tag_.key_type == 'C' ? c_format(" (character order %s of language driver 0x%02X)",
                                                  collation_->name().c_str(), table.driver().id())
                                       : std::string()));
    }

    // The loops above only look at stored entries. Comparing the count catches records that the
    // FOR clause admits but the index lacks, and duplicates that a unique tag should have dropped.
    const std::vector<MdxEntry> wanted = expected(table);
    if (wanted.size() != stored.size())
        fail("the index holds " + std::to_string(stored.size()) + " entries, the table gives " +
             std::to_string(wanted.size()));
}

std::vector<MdxEntry> TagKeys::expected(const DbfTable& table) const {
    std::vector<MdxEntry> entries;
    entries.reserve(table.record_count());
    for (size_t r = 0; r < table.record_count(); ++r)
        if (std::optional<std::string> k = key(table, r)) entries.push_back({uint32_t(r + 1), std::move(*k)});
    // The collation's sort keys are computed once per entry. For descending tags the comparison is
    // reversed, and the stable sort still keeps record order among equal keys.
    if (tag_.key_type == 'C' && !collation_->is_binary()) {
        // Sorted by the keys' weights, each key translated once rather than
        // at every comparison; ties keep record order.
        std::vector<std::pair<std::string, size_t>> weighted;
        weighted.reserve(entries.size());
        for (size_t i = 0; i < entries.size(); ++i) weighted.emplace_back(collation_->sort_key(entries[i].key), i);
        std::stable_sort(weighted.begin(), weighted.end(), [&](const auto& a, const auto& b) {
            return tag_.descending ? b.first < a.first : a.first < b.first;
        });
        std::vector<MdxEntry> sorted;
        sorted.reserve(entries.size());
        for (const auto& w : weighted) sorted.push_back(std::move(entries[w.second]));
        entries = std::move(sorted);
    } else {
        // Binary character keys, number keys and date keys sort directly with `compare`.
        std::stable_sort(entries.begin(), entries.end(),
                         [&](const MdxEntry& a, const MdxEntry& b) { return compare(a.key, b.key) < 0; });
    }
    // Sorting has made equal keys adjacent, so std::unique keeps the lowest record of each key. If
    // records 3 and 7 share a key, record 3 stays.
    if (tag_.unique) {
        // The first record of each key stays; the rest are not indexed.
        entries.erase(std::unique(entries.begin(), entries.end(),
                                  [&](const MdxEntry& a, const MdxEntry& b) {
                                      return compare(a.key, b.key) == 0;
                                  }),
                      entries.end());
    }
    return entries;
}

}  // namespace tripdesk::dbase
