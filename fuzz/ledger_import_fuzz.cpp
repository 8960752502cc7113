// The journal's import of day files into its ledger: any two day files of a
// card, the later one read first, then both. Every trip gets one sequence
// number that no other trip of its year has, the seal's check finds the
// chain and the day files intact, and reading the journal again enters
// nothing and numbers nothing anew.
#include <chrono>
#include <filesystem>
#include <map>
#include <set>

#include "common/atomic_file.h"
#include "fuzz/fuzz_support.h"
#include "journal/journal_setup.h"
#include "journal/journal_verify.h"
#include "settings/settings.h"
#include "store/store.h"

using tripdesk::fuzz::expect;

namespace {

using namespace std::chrono;
using namespace tripdesk;

constexpr CalendarDate kMar15{year(2009), month(3), day(15)};
constexpr CalendarDate kMar16{year(2009), month(3), day(16)};

journal::Journal import(const app::Settings& settings, store::Store& store, const std::string& card,
                        const CalendarDate& from, const CalendarDate& to) {
    journal::JournalSelection selection;
    selection.vehicle = "BA-123AB";
    selection.card_folder = card;
    selection.from = from;
    selection.to = to;
    selection.offline = true;
    NoProgress progress;
    return journal::journal_from_settings(settings, store, selection, progress, sys_days(kMar16) + days(3));
}

// Trip by trip: (day file, record) to its sequence number.
std::map<std::pair<int, int>, int64_t> numbers_of(const journal::Journal& j) {
    std::map<std::pair<int, int>, int64_t> numbers;
    for (const journal::JournalTrip& t : j.trips) {
        expect(t.seq.has_value(), "every trip is entered with a number");
        numbers[{static_cast<int>(static_cast<unsigned>(t.day_file.day())), t.record}] = *t.seq;
    }
    return numbers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Two bytes give the first day file's length; the rest is the second's.
    tripdesk::fuzz::InputCursor input(data, size);
    const size_t first_size = input.byte() | size_t(input.byte()) << 8;
    const std::string_view rest = input.rest();
    const std::string_view first = rest.substr(0, std::min(first_size, rest.size()));
    const std::string_view second = rest.substr(first.size());

    const std::string card = tripdesk::fuzz::scratch_folder() + "/card/";
    std::filesystem::create_directories(card);
    write_file_atomically(card + "150309.GPS", first);
    write_file_atomically(card + "160309.GPS", second);

    app::Settings settings = app::default_settings("/nonexistent");
    settings.frm_setexp.JournalTimeZone = "Europe/Bratislava";
    store::Store store = store::Store::in_memory();
    import(settings, store, card, kMar16, kMar16);
    const journal::Journal both = import(settings, store, card, kMar15, kMar16);
    expect(both.ledger_not_saved.empty(), "the ledger takes every trip");
    const auto numbers = numbers_of(both);
    // A trip's number is unique in its vehicle's year.
    std::set<std::pair<int, int64_t>> taken;
    for (const journal::JournalTrip& t : both.trips)
        expect(taken.insert({static_cast<int>(t.date.year()), *t.seq}).second, "no number twice in a year");

    const journal::JournalSeal seal =
        journal::verify_journal(store.db(), "BA-123AB", card, journal::card_days(card), std::nullopt, std::nullopt);
    expect(seal.intact(), "the chain and the day files are intact right after the import");

    const journal::Journal again = import(settings, store, card, kMar15, kMar16);
    expect(again.head_hash == both.head_hash, "reading again enters nothing");
    expect(numbers_of(again) == numbers, "reading again keeps every number");
    expect(again.numbered_late.empty(), "only a trip entered now is numbered late");
    tripdesk::fuzz::empty_folder(card);
    return 0;
}
