#include "journal/journal_notices.h"

namespace tripdesk::journal {

std::string fill_in(std::string_view text, const std::vector<std::string>& values) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const auto n = static_cast<size_t>(text[i + 1] - '1');
            if (n < values.size()) {
                out += values[n];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::vector<std::string> store_notices(const store::StoreCondition& c, const NoticeTexts& texts) {
    using NotSaved = store::StoreCondition::NotSaved;
    std::vector<std::string> notices;
    if (c.damaged) {
        notices.push_back(c.damaged_moved_to.empty() ? fill_in(texts.damaged_kept, {c.damage})
                                                     : fill_in(texts.damaged, {c.damage, c.damaged_moved_to}));
    }
    switch (c.not_saved) {
        case NotSaved::no:
            break;
        case NotSaved::read_only:
            notices.push_back(fill_in(texts.read_only, {c.reason}));
            break;
        case NotSaved::newer_version:
            notices.push_back(fill_in(texts.newer_version, {c.reason}));
            break;
        case NotSaved::cannot_open:
            notices.push_back(fill_in(texts.cannot_open, {c.reason}));
            break;
    }
    return notices;
}

std::string coordinates_notice(const CoordinatesOnly& places, const NoticeTexts& texts) {
    if (places.count == 0) return {};
    std::string why;
    switch (places.first_why) {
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
    }
    return fill_in(texts.coordinates_only, {std::to_string(places.count), why});
}

}  // namespace tripdesk::journal
