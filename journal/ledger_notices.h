#pragma once
// What the journal tells the user about its ledger: trips that could not be
// entered (they have no sequence number), and trips numbered after trips of
// later dates (their day file came later). The command line prints the
// Slovak texts, the journal window its language's.
#include <vector>

#include "common/text.h"
#include "journal/journal.h"

namespace tripdesk::journal {

inline constexpr TextId kLedgerNotSavedText{
    "txt_ledger_not_saved", "Nové jazdy sa nezapísali do histórie denníka a nemajú poradové čísla: %s"};  // the database's message
inline constexpr TextId kNumberedLateText{
    "txt_numbered_late", "Poradové čísla pridelené až po jazdách neskorších dní (ich denný súbor pribudol neskôr): %s"};  // the trips
// One trip of that list: its number and date.
inline constexpr TextId kNumberedTripText{"txt_numbered_trip", "č. %s (%s)"};
// Two items of a list; a longer list nests them: "a, b, c" is (a, (b, c)).
inline constexpr TextId kListPairText{"txt_list_pair", "%s, %s"};

// One notice each; none when every trip entered in order.
std::vector<Text> ledger_notices(const Journal& journal);

}  // namespace tripdesk::journal
