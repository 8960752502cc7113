#include "store/store_notices.h"

#include "common/fill_in.h"

namespace tripdesk::store {

std::vector<std::string> store_notices(const StoreCondition& c, const StoreNoticeTexts& texts) {
    using NotSaved = StoreCondition::NotSaved;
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

}  // namespace tripdesk::store
