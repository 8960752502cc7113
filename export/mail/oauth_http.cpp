/*
 * Sends one form POST to the sign-in service over libcurl and hands the reply text and HTTP status
 * to reply_object. Every failure before a reply becomes an OAuthError of kind connection.
 */
#include "export/mail/oauth_http.h"

#include "common/ascii_case.h"
#include "common/printable_utf8.h"
#include "export/mail/oauth_error.h"
#include "export/mail/oauth_reply.h"
#include "net/reply_limits.h"
#include "net/transfer.h"

namespace tripdesk::mail {

namespace {

std::string form_encoded(const net::Transfer& transfer, const FormFields& fields) {
    std::string out;
    // Only values are escaped. Names are written as given, and the pairs are joined with "&".
    for (const auto& [name, value] : fields) out += (out.empty() ? "" : "&") + name + "=" + transfer.escaped(value);
    return out;
}

[[noreturn]] void connection_failed(const std::string& reason) {
    throw OAuthError(OAuthFailure::connection, reason);
}

}  // namespace

nlohmann::json post_form(const std::string& url, const FormFields& fields, const std::string& ca_file,
                         Progress& progress) {
    // Tokens and codes travel only encrypted: an address without https is
    // refused before any connection, with a text that says why.
    if (!starts_with_ignoring_case(url, "https://"))
        connection_failed("prihlásenie potrebuje adresu https://, nie " + printable_utf8(url));
    net::Transfer transfer;
    if (!transfer.started()) connection_failed("libcurl sa nedá spustiť");
    const std::string body = form_encoded(transfer, fields);
    transfer.set(CURLOPT_URL, url.c_str());
    // Limits libcurl to https for this transfer as well.
    transfer.set(CURLOPT_PROTOCOLS_STR, "https");
    // libcurl does not copy POSTFIELDS, so body must stay alive until perform returns. It does, as
    // a local of this function.
    transfer.set(CURLOPT_POSTFIELDS, body.c_str());
    transfer.set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    transfer.timeouts({.connect_ms = 30000, .total_ms = 60000});
    transfer.tls({.ca_file = ca_file});
    transfer.proxy("");
    transfer.collect_reply(net::kServiceReplyLimit);
    // The callback always returns true, so the wait keeps the window live but never aborts the
    // transfer.
    transfer.watch([&progress] {
        progress.pump();
        return true;
    });
    const net::Outcome outcome = transfer.perform();
    if (!outcome.ok()) connection_failed(outcome.error);
    return reply_object(transfer.reply(), transfer.response_code());
}

}  // namespace tripdesk::mail
