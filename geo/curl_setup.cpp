/*
 * Runs libcurl's process-wide start-up once, and adds an extra CA file to the OpenSSL context of
 * each connection through a callback.
 */
#include "geo/curl_setup.h"

#include <openssl/ssl.h>

namespace tripdesk::geo {

namespace {

CURLcode load_extra_ca(CURL*, void* ssl_ctx, void* user) {
    const auto* file = static_cast<const std::string*>(user);
    auto* ctx = static_cast<SSL_CTX*>(ssl_ctx);
    // An error return makes libcurl abort the connection, so an unreadable CA file fails the
    // transfer instead of being ignored.
    return SSL_CTX_load_verify_locations(ctx, file->c_str(), nullptr) == 1 ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

}  // namespace

bool curl_ready() {
    // A function-local static runs curl_global_init only on the first call; every later call
    // returns that first result.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

void add_extra_ca_file(CURL* curl, const std::string& ca_file) {
    if (ca_file.empty()) return;
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, load_extra_ca);
    // Only the string's address is stored, which is why ca_file must outlive the transfer.
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, &ca_file);
}

}  // namespace tripdesk::geo
