#pragma once
// What the journal tells the user about its ledger: trips that could not be
// entered (they have no sequence number), and trips numbered after trips of
// later dates (their day file came later). The defaults are the program's
// own Slovak texts, which the command line prints; %1 stands for the value.
#include <string>
#include <vector>

#include "journal/journal.h"

namespace tripdesk::journal {

inline constexpr const char* kSlovakLedgerNotSaved =
    "Nové jazdy sa nezapísali do histórie denníka a nemajú poradové čísla: %1";  // the database's message
inline constexpr const char* kSlovakNumberedLate =
    "Poradové čísla pridelené až po jazdách neskorších dní (ich denný súbor pribudol neskôr): %1";  // the trips
inline constexpr const char* kSlovakNumberedTrip = "č. %1 (%2)";  // number, date

struct LedgerNoticeTexts {
    std::string not_saved = kSlovakLedgerNotSaved;
    std::string numbered_late = kSlovakNumberedLate;
    std::string numbered_trip = kSlovakNumberedTrip;
};

// One line each; none when every trip entered in order.
std::vector<std::string> ledger_notices(const Journal& journal, const LedgerNoticeTexts& texts = {});

}  // namespace tripdesk::journal
