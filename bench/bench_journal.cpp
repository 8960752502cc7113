// The trip journal of a synthetic year (365 day files of 30,000 records,
// about 4,000 trips) in Bratislava's local time, with every place named
// from the catalogue or the geocoding cache, two odometer readings and a
// ledger of every trip and 1,000 edits; its PDF, CSV and XLSX files, the
// check of its seal, and confirming the suggestions of every trip the user
// has left unclassified.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>

#include "common/c_format.h"
#include "common/progress.h"
#include "journal/confirm_suggestions.h"
#include "journal/journal_build.h"
#include "journal/journal_csv.h"
#include "journal/journal_edits.h"
#include "journal/journal_pdf.h"
#include "journal/journal_suggestions.h"
#include "journal/journal_verify.h"
#include "journal/journal_xlsx.h"
#include "store/odometer.h"
#include "store/store.h"
#include "synthetic_year.h"
#include "track/day_file.h"

namespace fs = std::filesystem;
using namespace tripdesk;
using namespace tripdesk::journal;

namespace {

constexpr CalendarDate kToday{std::chrono::year(2024), std::chrono::month(5), std::chrono::day(1)};

// Answers every position; counts the requests (there must be none once
// the cache is filled).
class CountingService final : public geo::AddressLookup {
public:
    int requests = 0;
    geo::AddressReply lookup(const std::string&, int, double lat, double lon) override {
        ++requests;
        return {true, c_format("Ulica %.4f, %.4f", lat, lon), {}};
    }
};

// The catalogue holds the places where the synthetic trips start (a trip
// every 3,000 records); the cache learns every other place in a first run.
struct JournalBench {
    std::string data_folder;
    store::Store store;
    CataloguePlaces catalogue;
    geo::Gazetteer towns;  // none: every place is named before the gazetteer is asked
    CountingService service;
    JournalRequest request;

    JournalBench()
        : data_folder(bench::synthetic_year().folder + "/data"),
          store((fs::create_directories(data_folder), store::Store::open(data_folder, std::chrono::system_clock::now()))) {
        std::vector<track::PlaceEntry> entries;
        std::string names;
        for (int i = 0; i < bench::kRecordsPerDay; i += 3000) {
            entries.push_back({track::kFirstPlaceId + static_cast<int>(entries.size()), 17.0f + 0.00001f * i,
                               48.0f + 0.00001f * i});
            std::string record(35, ' ');
            const std::string name = "Miesto " + std::to_string(i);
            record[0] = static_cast<char>(name.size());
            record.replace(1, name.size(), name);
            names += record;
        }
        catalogue = CataloguePlaces(track::PlaceMap(entries), track::PlaceNames(names));

        const auto& y = bench::synthetic_year();
        request.vehicle = "BA-123AB";
        request.card_folder = y.folder;
        for (const std::string& name : y.names) {
            const int day = std::stoi(name.substr(0, 2)), month = std::stoi(name.substr(2, 2));
            request.card_days.push_back({CalendarDate{std::chrono::year(bench::kSyntheticYear),
                                                      std::chrono::month(static_cast<unsigned>(month)),
                                                      std::chrono::day(static_cast<unsigned>(day))},
                                         name});
        }
        request.from = request.card_days.front().date;
        request.to = request.card_days.back().date;
        request.options.zone = TimeZone::load("Europe/Bratislava");
        // Two readings: the odometer runs all year, and the second one is noted on its trip.
        store::set_odometer_reading(store.db(), request.vehicle, {request.card_days.front().date, 10000.0});
        store::set_odometer_reading(store.db(), request.vehicle, {request.card_days[180].date, 10000.0});
        Journal first = build();  // fills the cache and enters every trip in the ledger
        // 1,000 edits: a purpose for every fourth trip (corrections: the year is
        // long past its lock), a category for every fortieth.
        EditRules rules;
        rules.today = kToday;
        rules.author = store::Author::now();
        for (size_t i = 0, edits = 0; i < first.trips.size() && edits < 1000; i += 4) {
            edit_trip(store.db(), first, i, TripField::purpose, "Služobná cesta " + std::to_string(i), "doplnené",
                      rules);
            if (++edits < 1000 && i % 40 == 0) {
                edit_trip(store.db(), first, i, TripField::category, "commute", "cesta do práce", rules);
                ++edits;
            }
        }
    }

    Journal build() {
        store::GeocodingCache cache(store.db(), 30);
        geo::CachedLookup addresses(cache, &service, "https://geo.bench/xml", kToday);
        PlaceNamer namer(catalogue, addresses, towns, {.radius_m = 300.0, .service_key = "K", .pause_ms = 0});
        NoProgress progress;
        return build_journal(request, store.db(), namer, progress);
    }
};

JournalBench& fixture() {
    static JournalBench b;
    return b;
}

void BM_JournalOfTheYear(benchmark::State& state) {
    JournalBench& b = fixture();
    const int requests_before = b.service.requests;
    size_t trips = 0;
    for (auto _ : state) trips = b.build().trips.size();
    if (b.service.requests != requests_before) state.SkipWithError("a cached place was requested again");
    state.counters["trips"] = static_cast<double>(trips);
}

void BM_JournalPdfOfTheYear(benchmark::State& state) {
    JournalBench& b = fixture();
    const Journal journal = b.build();
    const std::string path = b.data_folder + "/year.pdf";
    for (auto _ : state) write_journal_pdf(path, journal);
    state.counters["pages"] = journal_pdf_page_count(journal_pdf_row_count(journal));
    state.counters["MB"] = static_cast<double>(fs::file_size(path)) / 1e6;
}

void BM_JournalCsvOfTheYear(benchmark::State& state) {
    JournalBench& b = fixture();
    const Journal journal = b.build();
    const std::string path = b.data_folder + "/year.csv";
    for (auto _ : state) write_journal_csv(path, journal, {"/", ","});
    state.counters["trips"] = static_cast<double>(journal.trips.size());
}

void BM_JournalXlsxOfTheYear(benchmark::State& state) {
    JournalBench& b = fixture();
    const Journal journal = b.build();
    const std::string path = b.data_folder + "/year.xlsx";
    for (auto _ : state) write_journal_xlsx(path, journal);
    state.counters["trips"] = static_cast<double>(journal.trips.size());
    state.counters["MB"] = static_cast<double>(fs::file_size(path)) / 1e6;
}

// The whole chain and the SHA-256 of the year's 365 day files.
void BM_JournalVerifyOfTheYear(benchmark::State& state) {
    JournalBench& b = fixture();
    int64_t entries = 0;
    for (auto _ : state) {
        const JournalSeal seal = verify_journal(b.store.db(), b.request.vehicle, b.request.card_folder,
                                                b.request.card_days, b.request.from, b.request.to);
        if (!seal.intact()) state.SkipWithError(seal_text(seal).c_str());
        entries = seal.chain.entries;
    }
    state.counters["entries"] = static_cast<double>(entries);
}

// Every suggestion of the year confirmed in one ledger transaction (about
// 3,000 trips the user left unclassified, long past their lock: corrections).
// Runs once and last: afterwards nothing is left to confirm.
void BM_JournalConfirmOfTheYear(benchmark::State& state) {
    JournalBench& b = fixture();
    EditRules rules;
    rules.today = kToday;
    rules.author = store::Author::now();
    ConfirmedSuggestions confirmed;
    for (auto _ : state) {
        state.PauseTiming();
        Journal journal = b.build();
        state.ResumeTiming();
        const std::vector<SuggestedTrip> chosen = journal_suggestions(journal, b.store.db(), app::Settings{});
        confirmed = confirm_suggestions(b.store.db(), journal, chosen, rules);
    }
    state.counters["trips"] = confirmed.trips;
    state.counters["entries"] = confirmed.entries;
}

BENCHMARK(BM_JournalOfTheYear)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_JournalVerifyOfTheYear)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_JournalXlsxOfTheYear)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_JournalPdfOfTheYear)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_JournalCsvOfTheYear)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_JournalConfirmOfTheYear)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
