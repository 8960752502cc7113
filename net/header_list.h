#pragma once
// A libcurl string list (request headers, mail recipients) that frees itself.
#include <curl/curl.h>

#include <memory>
#include <string>

namespace tripdesk::net {

class HeaderList {
public:
    // Throws std::bad_alloc when libcurl cannot grow the list.
    void append(const std::string& line);
    curl_slist* get() const { return list_.get(); }
    // Hands the list over to libcurl (a MIME part frees its own headers).
    curl_slist* release() { return list_.release(); }

private:
    struct Free {
        void operator()(curl_slist* list) const { curl_slist_free_all(list); }
    };
    std::unique_ptr<curl_slist, Free> list_;
};

}  // namespace tripdesk::net
