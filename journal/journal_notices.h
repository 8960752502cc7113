#pragma once
// What the journal tells the user about places shown only as coordinates:
// how many and why the first one got no name. A template ("%1", "%2" stand
// for the values) so the window can give it in the screen's language; the
// defaults are the program's own Slovak texts, which the command line prints.
#include <string>

#include "journal/journal.h"

namespace tripdesk::journal {

struct CoordinatesNoticeTexts {
    std::string coordinates_only = "Miesta len so súradnicami: %1 (%2).";  // count, why
    std::string why_offline = "adresy sa nezisťovali";
    std::string why_no_key = "nie je zadaný kľúč služby";
    std::string why_lookup_failed = "služba adresu nedala: %1";  // the service's problem
    std::string why_bad_position = "zaznamenaná poloha nie je na Zemi";
};

// The count with the first reason; empty when every place has a name.
std::string coordinates_notice(const CoordinatesOnly& places, const CoordinatesNoticeTexts& texts = {});

}  // namespace tripdesk::journal
