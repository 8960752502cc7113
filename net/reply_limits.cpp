/*
 * Builds the message for a reply cut at a byte limit.
 */
#include "net/reply_limits.h"

#include "common/c_format.h"

namespace tripdesk::net {

std::string reply_too_large_text(size_t limit) {
    constexpr size_t kMiB = size_t{1} << 20;
    // Example: kTileReplyLimit, 4194304, reads "4 MiB", while 1500 reads "1500 bajtov".
    const std::string size = limit >= kMiB && limit % kMiB == 0 ? c_format("%zu MiB", limit / kMiB)
                                                                : c_format("%zu bajtov", limit);
    return "odpoveď servera je väčšia ako " + size + ", prenos bol prerušený";
}

}  // namespace tripdesk::net
