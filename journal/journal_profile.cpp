/*
 * Parses the profile name and decides per profile which trip fields are required and whether a
 * trip lacks them. missing_fields combines both checks for one trip, missing_counts tallies them
 * over the journal's trips, and missing_text joins those tallies with the count of trips awaiting
 * confirmation into one line.
 */
#include "journal/journal_profile.h"

#include <algorithm>

#include "common/ascii_case.h"

namespace tripdesk::journal {

std::optional<Profile> parse_profile(std::string_view name) {
    // Tries the four fixed names in turn and returns the first that matches regardless of letter
    // case.
    for (const auto& [text, profile] : {std::pair{"SK", Profile::SK}, std::pair{"CZ", Profile::CZ},
                                        std::pair{"DE", Profile::DE}, std::pair{"AT", Profile::AT}})
        if (equal_ignoring_case(name, text)) return profile;
    return std::nullopt;
}

std::string_view required_field_key(RequiredField field) {
    switch (field) {
        case RequiredField::purpose:
            return "purpose";
        case RequiredField::partner:
            return "partner";
        case RequiredField::driver:
            return "driver";
        case RequiredField::odometer:
            return "odometer";
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer; it falls
    // back to the first field's key.
    return "purpose";
}

std::string_view slovak_field_word(RequiredField field) {
    switch (field) {
        case RequiredField::purpose:
            return "účel";
        case RequiredField::partner:
            return "partner";
        case RequiredField::driver:
            return "vodič";
        case RequiredField::odometer:
            return "stav počítadla";
    }
    // As above, an out-of-range value gets the purpose word.
    return "účel";
}

namespace {

bool requires_field(Profile profile, RequiredField field) {
    switch (field) {
        case RequiredField::purpose:
        case RequiredField::odometer:
            return true;
        case RequiredField::partner:
            return profile == Profile::DE;
        case RequiredField::driver:
            return profile == Profile::SK || profile == Profile::CZ;
    }
    return false;
}

// Purpose and partner count as lacking only on business trips, so a private trip never lacks them;
// driver and odometer are checked on every trip, and a missing start or end reading alone is
// enough.
bool lacks(const JournalTrip& trip, RequiredField field) {
    const bool business = trip.category() == store::TripCategory::business;
    switch (field) {
        case RequiredField::purpose:
            return business && trip.purpose.empty();
        case RequiredField::partner:
            return business && trip.partner.empty();
        case RequiredField::driver:
            return !trip.driver;
        case RequiredField::odometer:
            return !trip.odometer_start || !trip.odometer_end;
    }
    return false;
}

}  // namespace

std::vector<RequiredField> missing_fields(const JournalTrip& trip, Profile profile) {
    std::vector<RequiredField> missing;
    for (const RequiredField f : kRequiredFields)
        if (requires_field(profile, f) && lacks(trip, f)) missing.push_back(f);
    return missing;
}

std::vector<std::pair<RequiredField, int>> missing_counts(const Journal& journal) {
    // Indexed by the field's enum value, purpose 0 through odometer 3, which is also
    // kRequiredFields' order.
    std::array<int, kRequiredFields.size()> counts{};
    for (const JournalTrip& trip : journal.trips)
        for (const RequiredField f : missing_fields(trip, journal.profile)) ++counts[static_cast<size_t>(f)];
    std::vector<std::pair<RequiredField, int>> found;
    for (const RequiredField f : kRequiredFields)
        if (counts[static_cast<size_t>(f)] > 0) found.emplace_back(f, counts[static_cast<size_t>(f)]);
    return found;
}

int unconfirmed_trips(const Journal& journal) {
    return static_cast<int>(
        std::count_if(journal.trips.begin(), journal.trips.end(), [](const JournalTrip& t) { return t.awaits_confirmation; }));
}

std::string missing_text(const Journal& journal, std::string_view lead, const std::array<std::string, 5>& words) {
    std::vector<std::pair<std::string, int>> items;
    // words is indexed by the field's enum value, so its first four entries must follow the enum's
    // order.
    for (const auto& [field, count] : missing_counts(journal)) items.emplace_back(words[static_cast<size_t>(field)], count);
    // The fifth word, for unconfirmed trips, is appended after the fields and only when their
    // count is non-zero.
    if (const int unconfirmed = unconfirmed_trips(journal)) items.emplace_back(words.back(), unconfirmed);
    std::string text;
    for (const auto& [word, count] : items) {
        // The lead and ": " go before the first item only, ", " before each later one; e.g. with
        // no fields missing and 2 unconfirmed trips the text is "chýba: potvrdenie návrhu 2", and
        // with nothing at all it stays empty.
        text += text.empty() ? std::string(lead) + ": " : ", ";
        text += word + " " + std::to_string(count);
    }
    return text;
}

}  // namespace tripdesk::journal
