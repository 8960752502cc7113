#pragma once
// One libcurl transfer: the handle and everything the program's transfers
// share, set up once here. Defaults: TLS 1.2 or newer with the system's
// certificates, no signals, libcurl's error text kept, the reply body
// dropped unless collected. Options only one protocol needs are set with
// set() (CURLOPT_URL, the SMTP envelope, ...). A Transfer performed again
// keeps its connections open in between and reuses them for the same
// server, as one browser tab does.
#include <curl/curl.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/tls_settings.h"

namespace tripdesk::net {

struct Timeouts {
    long connect_ms = 30000;    // until the connection (with TLS) stands
    long total_ms = 0;          // the whole transfer; 0 = no limit
    long stall_seconds = 0;     // no byte for this long ends it; 0 = no limit
};

// Called every few hundredths of a second while a transfer runs (also while
// it waits for the server) and once at its end; returning false cancels the
// transfer.
using Watch = std::function<bool()>;

struct Outcome {
    CURLcode code = CURLE_OK;
    // libcurl's text for what went wrong (its detailed message when it has
    // one), or ours for a cut reply or a cancelled transfer; empty when ok.
    std::string error;
    bool reply_cut = false;  // the reply passed the collected size cap
    bool cancelled = false;  // the watch asked to stop
    bool ok() const { return code == CURLE_OK; }
};

// libcurl's short text for a result code ("Timeout was reached").
std::string code_text(CURLcode code);

class Transfer {
public:
    // Nothing works when libcurl cannot start: see started().
    Transfer();
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    bool started() const { return handle_ != nullptr; }

    template <typename Value>
    void set(CURLoption option, Value value) {
        curl_easy_setopt(handle_.get(), option, value);
    }

    void tls(const TlsSettings& settings);
    void timeouts(const Timeouts& limits);
    // "host:port" or "host"; empty: no proxy at all, not even one from the
    // environment.
    void proxy(const std::string& address);
    // Keeps the reply body, at most `limit` bytes: a longer reply ends the
    // transfer with reply_cut set.
    void collect_reply(size_t limit);
    void watch(Watch watch);

    // A MIME body (mail parts) that lives as long as the transfer.
    curl_mime* mime();
    // `text` percent-encoded for a URL or a form.
    std::string escaped(std::string_view text) const;

    Outcome perform();
    long response_code() const;
    // A header of the last reply ("ETag"), the last of that name; none when
    // the reply had none.
    std::optional<std::string> reply_header(const char* name) const;
    const std::string& reply() const { return reply_; }

private:
    struct Handle {
        void operator()(CURL* curl) const;
    };
    struct Mime {
        void operator()(curl_mime* mime) const;
    };
    struct Multi {
        void operator()(CURLM* multi) const;
    };
    static size_t collect(char* data, size_t size, size_t count, void* self);
    CURLcode run();

    // The multi handle runs the transfer in slices (see run()) and keeps the
    // open connections between performs.
    std::unique_ptr<CURLM, Multi> multi_;
    std::unique_ptr<CURL, Handle> handle_;
    std::unique_ptr<curl_mime, Mime> mime_;
    std::string ca_file_;
    std::string proxy_;
    std::string reply_;
    size_t reply_limit_ = 0;
    bool reply_cut_ = false;
    bool cancelled_ = false;
    Watch watch_;
    char error_[CURL_ERROR_SIZE] = {};
};

}  // namespace tripdesk::net
