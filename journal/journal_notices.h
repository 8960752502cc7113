#pragma once
// What the journal tells the user about places shown only as coordinates:
// how many and why the first one got no name. A template ("%1", "%2" stand
// for the values) so the window can give it in the screen's language; the
// defaults are the program's own Slovak texts, which the command line prints.
#include <string>

#include "journal/journal.h"

namespace tripdesk::journal {

inline constexpr const char* kSlovakCoordinatesOnly = "Miesta len so súradnicami: %1 (%2).";  // count, why
inline constexpr const char* kSlovakWhyOffline = "adresy sa nezisťovali";
inline constexpr const char* kSlovakWhyNoKey = "nie je zadaný kľúč služby";
inline constexpr const char* kSlovakWhyLookupFailed = "služba adresu nedala: %1";  // the service's problem
inline constexpr const char* kSlovakWhyBadPosition = "zaznamenaná poloha nie je na Zemi";
inline constexpr const char* kSlovakWhyNoTowns = "zoznam obcí sa nedal načítať: %1";  // the index's problem

struct CoordinatesNoticeTexts {
    std::string coordinates_only = kSlovakCoordinatesOnly;
    std::string why_offline = kSlovakWhyOffline;
    std::string why_no_key = kSlovakWhyNoKey;
    std::string why_lookup_failed = kSlovakWhyLookupFailed;
    std::string why_bad_position = kSlovakWhyBadPosition;
    std::string why_no_towns = kSlovakWhyNoTowns;
};

// The count with the first reason; empty when every place has a name.
std::string coordinates_notice(const CoordinatesOnly& places, const CoordinatesNoticeTexts& texts = {});

}  // namespace tripdesk::journal
