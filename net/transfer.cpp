/*
 * Wraps one libcurl easy handle driven through its own multi handle. A caller configures it with
 * tls, timeouts, proxy, collect_reply and watch, then calls perform. perform resets the per-run
 * state, runs the multi loop and turns the result into an Outcome with a message. The body is
 * discarded unless collect_reply installs collect, which appends to reply_ up to a limit. If
 * libcurl cannot start, handle_ stays empty and perform reports CURLE_FAILED_INIT.
 */
#include "net/transfer.h"

#include <openssl/ssl.h>

#include <new>

#include "net/reply_limits.h"

namespace tripdesk::net {

namespace {

bool curl_ready() {
    // The function-local static runs curl_global_init once, on first use. A failure is remembered,
    // and each later constructor returns early.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

// Adds the CA file to the system's certificates (CURLOPT_CAINFO would
// replace them).
CURLcode load_extra_ca(CURL*, void* ssl_ctx, void* file) {
    const auto* path = static_cast<const std::string*>(file);
    // Adds to the store the TLS context already has. A file that fails to load ends the handshake
    // with CURLE_SSL_CACERT_BADFILE.
    return SSL_CTX_load_verify_locations(static_cast<SSL_CTX*>(ssl_ctx), path->c_str(), nullptr) == 1
               ? CURLE_OK
               : CURLE_SSL_CACERT_BADFILE;
}

// Reports every byte as handled, so a transfer without collect_reply neither prints the body nor
// fails.
size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

}  // namespace

std::string code_text(CURLcode code) { return curl_easy_strerror(code); }

void Transfer::Handle::operator()(CURL* curl) const { curl_easy_cleanup(curl); }
void Transfer::Mime::operator()(curl_mime* mime) const { curl_mime_free(mime); }
void Transfer::Multi::operator()(CURLM* multi) const { curl_multi_cleanup(multi); }

// Each step stops early on failure, leaving handle_ null, which perform checks before doing
// anything.
Transfer::Transfer() {
    if (!curl_ready()) return;
    multi_.reset(curl_multi_init());
    if (!multi_) return;
    handle_.reset(curl_easy_init());
    if (!handle_) return;
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_ERRORBUFFER, error_);
    set(CURLOPT_WRITEFUNCTION, discard);
    // Applying the default TlsSettings and Timeouts here gives every transfer these limits even if
    // the caller never sets them.
    tls(TlsSettings{});
    timeouts(Timeouts{});
}

Transfer::~Transfer() {
    // The handle goes before the MIME body it may still point to; the multi
    // handle (no longer holding it) then closes the kept connections.
    handle_.reset();
    mime_.reset();
    multi_.reset();
}

void Transfer::tls(const TlsSettings& settings) {
    set(CURLOPT_SSLVERSION, settings.min_version);
    // Copied into a member because libcurl keeps only the pointer passed as SSL_CTX_DATA and reads
    // it during each handshake.
    ca_file_ = settings.ca_file;
    if (ca_file_.empty()) {
        set(CURLOPT_SSL_CTX_FUNCTION, static_cast<curl_ssl_ctx_callback>(nullptr));
    } else {
        set(CURLOPT_SSL_CTX_FUNCTION, load_extra_ca);
        set(CURLOPT_SSL_CTX_DATA, &ca_file_);
    }
}

void Transfer::timeouts(const Timeouts& limits) {
    set(CURLOPT_CONNECTTIMEOUT_MS, limits.connect_ms);
    set(CURLOPT_TIMEOUT_MS, limits.total_ms);
    set(CURLOPT_LOW_SPEED_LIMIT, limits.stall_seconds > 0 ? 1L : 0L);
    set(CURLOPT_LOW_SPEED_TIME, limits.stall_seconds);
}

void Transfer::proxy(const std::string& address) {
    proxy_ = address;
    set(CURLOPT_PROXY, proxy_.c_str());
}

void Transfer::collect_reply(size_t limit) {
    reply_limit_ = limit;
    set(CURLOPT_WRITEFUNCTION, collect);
    set(CURLOPT_WRITEDATA, this);
    // A reply that announces its length is refused before any byte of it.
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
}

void Transfer::watch(Watch watch) { watch_ = std::move(watch); }

curl_mime* Transfer::mime() {
    if (!mime_) {
        mime_.reset(curl_mime_init(handle_.get()));
        if (!mime_) throw std::bad_alloc();
    }
    return mime_.get();
}

std::string Transfer::escaped(std::string_view text) const {
    char* out = curl_easy_escape(handle_.get(), text.data(), static_cast<int>(text.size()));
    if (!out) throw std::bad_alloc();
    std::string result(out);
    curl_free(out);
    return result;
}

size_t Transfer::collect(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<Transfer*>(self);
    const size_t n = size * count;
    // Compares against the remaining room rather than size + n, and reply_ never grows past the
    // limit. Going over marks the reply cut and returns the value that makes libcurl stop.
    if (n > transfer->reply_limit_ - transfer->reply_.size()) {
        transfer->reply_cut_ = true;
        return CURL_WRITEFUNC_ERROR;
    }
    transfer->reply_.append(data, n);
    return n;
}

// Runs the transfer in slices of at most kWatchIntervalMs, so the watch
// runs often enough to keep a window live and to cancel at once, also while
// the server is silent.
CURLcode Transfer::run() {
    constexpr int kWatchIntervalMs = 50;
    CURLM* multi = multi_.get();
    // The handle is added for this run only and removed on every exit path, so the same Transfer
    // can be performed again.
    if (curl_multi_add_handle(multi, handle_.get()) != CURLM_OK) return CURLE_OUT_OF_MEMORY;
    CURLcode code = CURLE_OK;
    for (int running = 1;;) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            code = CURLE_OUT_OF_MEMORY;
            break;
        }
        if (running == 0) {
            int left = 0;
            while (const CURLMsg* message = curl_multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE) code = message->data.result;
            break;
        }
        bool go_on = true;
        try {
            go_on = !watch_ || watch_();
        } catch (...) {
            // The watch stopped the transfer with an exception (a cancelled
            // job): the handle leaves the multi handle before it goes on.
            curl_multi_remove_handle(multi, handle_.get());
            throw;
        }
        if (!go_on) {
            cancelled_ = true;
            code = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        // Waits at most 50 ms for socket activity, so the watch runs at least that often while the
        // server is silent.
        curl_multi_poll(multi, nullptr, 0, kWatchIntervalMs, nullptr);
    }
    curl_multi_remove_handle(multi, handle_.get());
    return code;
}

Outcome Transfer::perform() {
    if (!handle_) return {CURLE_FAILED_INIT, "libcurl sa nedá spustiť"};
    reply_.clear();
    reply_cut_ = cancelled_ = false;
    error_[0] = '\0';
    Outcome out;
    out.code = run();
    // The watch runs once more after the loop, also after a failure. Its return value is ignored
    // here.
    if (watch_) watch_();
    // A length announced above CURLOPT_MAXFILESIZE_LARGE ends the transfer before collect sees a
    // byte, so it counts as a cut reply too.
    if (out.code == CURLE_FILESIZE_EXCEEDED) reply_cut_ = true;
    out.reply_cut = reply_cut_;
    out.cancelled = cancelled_;
    // A cut reply wins over cancellation, and cancellation over libcurl's message. The error
    // buffer is preferred because it holds details the generic code text lacks.
    if (out.reply_cut)
        out.error = reply_too_large_text(reply_limit_);
    else if (out.cancelled)
        out.error = "prenos bol zrušený";
    else if (out.code != CURLE_OK)
        out.error = error_[0] ? error_ : code_text(out.code);
    return out;
}

long Transfer::response_code() const {
    long status = 0;
    // Stays 0 when libcurl never started or nothing answered.
    if (handle_) curl_easy_getinfo(handle_.get(), CURLINFO_RESPONSE_CODE, &status);
    return status;
}

std::optional<std::string> Transfer::reply_header(const char* name) const {
    curl_header* header = nullptr;
    // Index 0 with request -1 takes the first header of that name from the transfer's last
    // request, such as the final reply after redirects.
    if (!handle_ || curl_easy_header(handle_.get(), name, 0, CURLH_HEADER, -1, &header) != CURLHE_OK) return std::nullopt;
    return std::string(header->value);
}

}  // namespace tripdesk::net
