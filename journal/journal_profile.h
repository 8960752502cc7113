#pragma once
// Whose auditors the journal is kept for (JournalProfile) and which fields
// they require of a trip:
//   SK  driver, purpose of business trips, odometer before and after
//   CZ  driver, purpose of business trips, odometer
//   DE  purpose and business partner of business trips, odometer
//   AT  purpose of business trips, odometer
// A trip that lacks one is marked, and the totals count what is missing.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "journal/journal.h"

namespace tripdesk::journal {

// "SK", "CZ", "DE", "AT" in any letter case; none for anything else.
std::optional<Profile> parse_profile(std::string_view name);

enum class RequiredField { purpose, partner, driver, odometer };
inline constexpr std::array<RequiredField, 4> kRequiredFields = {RequiredField::purpose, RequiredField::partner,
                                                                  RequiredField::driver, RequiredField::odometer};
// "purpose", "partner", "driver", "odometer": the keys of --json's "missing".
std::string_view required_field_key(RequiredField field);
// The Slovak word of the totals line: "účel", "partner", "vodič", "stav počítadla".
std::string_view slovak_field_word(RequiredField field);

// The fields the profile requires that the trip lacks.
std::vector<RequiredField> missing_fields(const JournalTrip& trip, Profile profile);

// How many trips lack each field, in kRequiredFields' order; fields no trip lacks are left out.
std::vector<std::pair<RequiredField, int>> missing_counts(const Journal& journal);

// How many trips await the user's confirmation (JournalTrip::awaits_confirmation):
// whatever the profile, each trip needs the user's answer.
int unconfirmed_trips(const Journal& journal);
// The key of --json's "missing" for them.
inline constexpr std::string_view kConfirmationKey = "confirmation";

// "chýba: účel 3, vodič 1, potvrdenie návrhu 4"; empty when nothing is
// missing. `words` give the fields' words in kRequiredFields' order, then
// the word of the trips awaiting confirmation; `lead` the text before them.
std::string missing_text(const Journal& journal, std::string_view lead = "chýba",
                         const std::array<std::string, 5>& words = {"účel", "partner", "vodič", "stav počítadla",
                                                                    "potvrdenie návrhu"});

}  // namespace tripdesk::journal
