#include "net/header_list.h"

#include <new>

namespace tripdesk::net {

void HeaderList::append(const std::string& line) {
    curl_slist* grown = curl_slist_append(list_.get(), line.c_str());
    if (!grown) throw std::bad_alloc();
    // On success the old head is the first node of the grown list.
    (void)list_.release();
    list_.reset(grown);
}

}  // namespace tripdesk::net
