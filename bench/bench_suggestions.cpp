// Trip suggestions for a dense year: 4,000 trips (eleven a day) between 200
// places of the user (a home, a work place, 60 customers with defaults, the
// rest without) and spots nowhere near them, departures spread over the day
// and the week; the user has already classified every fourth trip. Timed:
// reading the places and the user's values from the database on disk and
// running the rules over every trip.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "common/c_format.h"
#include "journal/journal_suggestions.h"
#include "store/annotations.h"
#include "store/journal_places.h"
#include "store/store.h"
#include "support/temp_folder.h"

using namespace tripdesk;
using namespace tripdesk::journal;

namespace {

constexpr int kTrips = 4000;
constexpr int kPlaces = 200;

struct SuggestionBench {
    testing::TempFolder folder;
    store::Store store;
    app::Settings settings;
    Journal journal;

    SuggestionBench() : store(store::Store::open(folder.path(), std::chrono::system_clock::now())) {
        std::mt19937 random(33);
        std::uniform_real_distribution<double> spread(-0.5, 0.5);
        std::vector<GroundPosition> spots;
        for (int i = 0; i < kPlaces; ++i) {
            store::JournalPlace place;
            place.name = c_format("Miesto %03d", i);
            place.lat = 48.15 + spread(random);
            place.lon = 17.10 + spread(random);
            place.kind = i == 0 ? store::PlaceKind::home : i == 1 ? store::PlaceKind::work : store::PlaceKind::other;
            if (i >= 2 && i < 62) {
                place.category = store::TripCategory::business;
                place.partner = c_format("Zákazník %d s.r.o.", i);
                place.purpose = "Servis";
            }
            store::add_journal_place(store.db(), place);
            spots.push_back({place.lat, place.lon});
        }
        journal.vehicle = "BA-123AB";
        const std::chrono::sys_days first{std::chrono::year(2025) / 1 / 1};
        const auto somewhere = [&] {
            if (random() % 2) return spots[random() % spots.size()];  // at one of the places
            return GroundPosition{48.15 + spread(random), 17.10 + spread(random)};
        };
        for (int i = 0; i < kTrips; ++i) {
            JournalTrip trip;
            trip.date = trip.day_file = CalendarDate(first + std::chrono::days(i / 11));
            trip.record = 1 + (i % 11) * 1000;
            trip.start_seconds = 5 * 3600 + (i % 11) * 5400;  // 05:00 to 20:00
            trip.start_position = somewhere();
            trip.end_position = somewhere();
            trip.recorded_private = random() % 10 == 0;
            journal.trips.push_back(trip);
            if (i % 4 == 0) store::set_trip_purpose(store.db(), journal.vehicle, {trip.day_file, trip.record}, "Porada");
        }
        journal.from = journal.trips.front().date;
        journal.to = journal.trips.back().date;
    }
};

void BM_SuggestionsOfADenseYear(benchmark::State& state) {
    SuggestionBench b;
    size_t suggested = 0;
    for (auto _ : state) suggested = journal_suggestions(b.journal, b.store.db(), b.settings).size();
    state.counters["trips"] = kTrips;
    state.counters["places"] = kPlaces;
    state.counters["suggested"] = static_cast<double>(suggested);
}

BENCHMARK(BM_SuggestionsOfADenseYear)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
