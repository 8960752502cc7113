#include "export/mail/oauth_http.h"

#include <curl/curl.h>

#include <memory>

#include "common/c_format.h"
#include "geo/curl_setup.h"
#include "export/mail/oauth_error.h"

namespace tripdesk::mail {

namespace {

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
    void operator()(char* text) const { curl_free(text); }
};

size_t collect_body(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

int pump_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    static_cast<Progress*>(user)->pump();
    return 0;
}

std::string form_encoded(CURL* curl, const FormFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        std::unique_ptr<char, CurlDeleter> escaped(curl_easy_escape(curl, value.data(), static_cast<int>(value.size())));
        if (!escaped) throw std::bad_alloc();
        out += (out.empty() ? "" : "&") + name + "=" + escaped.get();
    }
    return out;
}

[[noreturn]] void connection_failed(const std::string& reason) {
    throw OAuthError(OAuthFailure::connection, reason);
}

}  // namespace

nlohmann::json post_form(const std::string& url, const FormFields& fields, const std::string& ca_file,
                         Progress& progress) {
    if (!geo::curl_ready()) connection_failed("curl_global_init failed");
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) connection_failed("curl_easy_init failed");
    CURL* c = curl.get();
    char error_buffer[CURL_ERROR_SIZE] = {};
    const std::string body = form_encoded(c, fields);
    std::string reply;
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    // Tokens and codes travel only encrypted.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error_buffer);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 60L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROXY, "");  // not from the environment either
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect_body);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, pump_progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &progress);
    geo::add_extra_ca_file(c, ca_file);
    const CURLcode code = curl_easy_perform(c);
    progress.pump();
    if (code != CURLE_OK) connection_failed(error_buffer[0] ? error_buffer : curl_easy_strerror(code));
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    nlohmann::json json = nlohmann::json::parse(reply, nullptr, false);
    if (json.is_discarded() || !json.is_object()) connection_failed(c_format("neplatná odpoveď (HTTP %ld)", status));
    return json;
}

}  // namespace tripdesk::mail
