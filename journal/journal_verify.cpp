/*
 * Checks a journal's seal in two steps. The ledger's hash chain is checked first. Then each stored
 * day-file seal of the vehicle in the period is compared with the hash of the file's first bytes
 * on the card, stopping at the first mismatch. seal_text and seal_status report the chain fault
 * first, then the day-file fault, else the entry count and head hash: the first as fixed English
 * lines, the second as window texts.
 */
#include "journal/journal_verify.h"

#include <cerrno>
#include <chrono>
#include <fstream>

#include "common/c_format.h"
#include "store/ledger_trips.h"
#include "store/sha256.h"
#include "track/path_lookup.h"

namespace tripdesk::journal {

namespace {

std::string shifted(const CalendarDate& date, int days) {
    // Moves a date by whole days through sys_days, so month and year ends roll over: 2024-03-01
    // shifted by -1 gives 2024-02-29.
    return iso_date(CalendarDate(std::chrono::sys_days(date) + std::chrono::days(days)));
}

// The first `size` bytes of the file; none when it is missing or shorter.
std::optional<std::string> file_prefix(const std::string& path, int64_t size) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), size);
    // A file shorter than size yields fewer bytes, so gcount differs and the prefix counts as
    // missing; bytes past size are never read, so data appended to a day file leaves its hash
    // unchanged.
    if (in.gcount() != size) return std::nullopt;
    return bytes;
}

}  // namespace

JournalSeal verify_journal(store::Database& db, const std::string& vehicle, const std::string& card_folder,
                           const std::vector<CardDay>& card_days, const std::optional<CalendarDate>& from,
                           const std::optional<CalendarDate>& to) {
    JournalSeal seal;
    seal.chain = store::check_chain(db);
    // The period is widened by one day on each side; e.g. 2024-05-01 to 2024-05-31 asks for the
    // seals dated 2024-04-30 to 2024-06-01.
    const std::string first = from ? shifted(*from, -1) : std::string();
    const std::string last = to ? shifted(*to, 1) : std::string("9999-12-31");
    for (const store::DayFileSeal& kept : store::day_file_seals(db, vehicle, first, last)) {
        DayFileFault fault;
        fault.date = kept.date;
        fault.entry = kept.entry;
        const auto date = parse_iso_date(kept.date);
        for (const CardDay& day : card_days)
            if (date && day.date == *date) fault.file_name = day.file_name;
        if (fault.file_name.empty()) {
            // The day file is gone: name it as the card names its day files.
            if (date)
                fault.file_name = c_format("%.2u%.2u%.2d.GPS", static_cast<unsigned>(date->day()),
                                           static_cast<unsigned>(date->month()), static_cast<int>(date->year()) % 100);
            fault.missing = true;
            // Only the first faulty day file is recorded; the loop stops there.
            seal.day_file = fault;
            break;
        }
        const auto bytes = file_prefix(track::resolve_ignoring_case(card_folder, fault.file_name), kept.size);
        // A missing or short file and a hash mismatch both become a fault, told apart by missing.
        if (!bytes || store::sha256_hex(*bytes) != kept.hash) {
            fault.missing = !bytes;
            seal.day_file = fault;
            break;
        }
    }
    return seal;
}

std::string seal_text(const JournalSeal& seal) {
    using Fault = store::ChainCheck::Fault;
    const store::ChainCheck& c = seal.chain;
    if (c.broken_at) {
        const long long id = static_cast<long long>(*c.broken_at);
        switch (c.fault) {
            case Fault::content:
                return c_format("journal broken: entry %lld does not match its hash (it was changed)", id);
            case Fault::link:
                return c_format("journal broken: entry %lld does not follow the entry before it "
                                "(that one was changed or removed)", id);
            case Fault::missing:
            // Fault::none with broken_at set is reported as a missing entry.
            case Fault::none:
                return c_format("journal broken: entry %lld is missing", id);
        }
    }
    if (seal.day_file) {
        const DayFileFault& f = *seal.day_file;
        return c_format(f.missing ? "journal broken: day file %s is missing or shorter than when its trips were "
                                    "recorded (entry %lld)"
                                  : "journal broken: day file %s changed after its trips were recorded (entry %lld)",
                        f.file_name.c_str(), static_cast<long long>(f.entry));
    }
    // Reached only when neither the chain nor any day file has a fault.
    return c_format("journal intact: %lld entries, head %s", static_cast<long long>(c.entries),
                    c.head_hash.substr(0, 16).c_str());
}

Text seal_status(const JournalSeal& seal) {
    using Fault = store::ChainCheck::Fault;
    const store::ChainCheck& c = seal.chain;
    if (c.broken_at) {
        const std::string id = std::to_string(*c.broken_at);
        switch (c.fault) {
            case Fault::content:
                return Text(kSealEntryChangedText, id);
            case Fault::link:
                return Text(kSealLinkBrokenText, id);
            case Fault::missing:
            case Fault::none:
                return Text(kSealEntryMissingText, id);
        }
    }
    if (seal.day_file) {
        const DayFileFault& f = *seal.day_file;
        return Text(f.missing ? kSealDayFileMissingText : kSealDayFileChangedText, f.file_name, std::to_string(f.entry));
    }
    return Text(kSealIntactText, std::to_string(c.entries), c.head_hash.substr(0, 16));
}

}  // namespace tripdesk::journal
