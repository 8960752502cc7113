#pragma once
// What a transfer trusts and accepts on TLS.
#include <curl/curl.h>

#include <string>

namespace tripdesk::net {

struct TlsSettings {
    // Certificates trusted besides the system's (a company CA, or a test
    // server's own certificate); none when empty.
    std::string ca_file;
    // The oldest protocol version accepted (a CURL_SSLVERSION_TLSv1_x value).
    long min_version = CURL_SSLVERSION_TLSv1_2;
};

}  // namespace tripdesk::net
