/*
 * Turns the count of coordinate-only places, and the reason recorded for the first of them, into
 * one notice. The reason's template is chosen by Why and filled with the first detail where it
 * takes one. The result goes in as %2 of the count's template.
 */
#include "journal/journal_notices.h"

#include "common/fill_in.h"

namespace tripdesk::journal {

std::string coordinates_notice(const CoordinatesOnly& places, const CoordinatesNoticeTexts& texts) {
    // A zero count gives an empty notice, so nothing is shown when every place has a name.
    if (places.count == 0) return {};
    std::string why;
    switch (places.first_why) {
        // Why::none shares the lookup-failed text, filled with whatever detail was recorded.
        case CoordinatesOnly::Why::none:
        case CoordinatesOnly::Why::lookup_failed:
            why = fill_in(texts.why_lookup_failed, {places.first_detail});
            break;
        case CoordinatesOnly::Why::offline:
            why = texts.why_offline;
            break;
        case CoordinatesOnly::Why::no_key:
            why = texts.why_no_key;
            break;
        case CoordinatesOnly::Why::bad_position:
            why = texts.why_bad_position;
            break;
        case CoordinatesOnly::Why::no_towns:
            why = fill_in(texts.why_no_towns, {places.first_detail});
            break;
    }
    return fill_in(texts.coordinates_only, {std::to_string(places.count), why});
}

}  // namespace tripdesk::journal
