// SMTP delivery through libcurl: login, STARTTLS, MIME and base64 are curl's;
// this file only sets up the headers and the parts.
#include <curl/curl.h>
#include <openssl/evp.h>

#include <cstring>
#include <ctime>
#include <random>

#include "common/ascii_case.h"
#include "common/c_format.h"
#include "common/file_system.h"
#include "common/io_error.h"
#include "export/mail/attachment_headers.h"
#include "export/mail/mail_addresses.h"
#include "export/mail/mail_header.h"
#include "export/mail/mail_message.h"
#include "net/header_list.h"
#include "net/transfer.h"

namespace tripdesk::mail {

std::vector<std::string> split_addresses(std::string_view list) {
    std::vector<std::string> out;
    size_t start = 0;
    // Using <= reads the item after the last comma. For example, "a@x, ,b@y," gives a@x and b@y,
    // and an empty list gives no address.
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string_view::npos) end = list.size();
        std::string_view item = list.substr(start, end - start);
        while (!item.empty() && (item.front() == ' ' || item.front() == '\t')) item.remove_prefix(1);
        while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.remove_suffix(1);
        // Items that header_safe leaves empty are dropped.
        const std::string address = header_safe(item);
        if (!address.empty()) out.push_back(address);
        start = end + 1;
    }
    return out;
}

SmtpSecurity parse_smtp_security(std::string_view setting) {
    if (equal_ignoring_case(setting, "tls")) return SmtpSecurity::tls;
    if (equal_ignoring_case(setting, "none")) return SmtpSecurity::none;
    // Every other setting gives starttls, including empty or misspelt text.
    return SmtpSecurity::starttls;
}

const char* smtp_security_name(SmtpSecurity security) {
    switch (security) {
        case SmtpSecurity::tls:
            return "tls";
        case SmtpSecurity::none:
            return "none";
        case SmtpSecurity::starttls:
            break;
    }
    // This also covers values outside the enum.
    return "starttls";
}

namespace {

constexpr const char* kConnectFailed = "zlyhalo spojenie s SMTP !!!";
constexpr const char* kUntrustedCertificate =
    " (certifikát servera nie je dôveryhodný: do nastavenia [EMAIL] CaFile zadajte súbor s certifikátom servera "
    "alebo jeho certifikačnej autority)";
constexpr const char* kNoXOAuth2 = "SMTP server neponúka prihlásenie XOAUTH2";

// RFC 5322 date in UTC; names written out so the locale cannot change them.
std::string mail_date(std::time_t now) {
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm t{};
    // gmtime_r gives UTC, which matches the fixed +0000 zone. tm_wday and tm_mon index the name
    // tables directly.
    gmtime_r(&now, &t);
    return c_format("%s, %02d %s %04d %02d:%02d:%02d +0000", days[t.tm_wday], t.tm_mday, months[t.tm_mon],
                    t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
}

std::string message_id(const std::string& sender, std::time_t now) {
    std::random_device random;
    const auto at = sender.rfind('@');
    // The domain is taken after the last '@'. A sender such as "Name <a@b>" gives "b>", which the
    // check below replaces with the fallback domain.
    std::string domain = at == std::string::npos ? "" : sender.substr(at + 1);
    if (domain.empty() || domain.find_first_of("<> ") != std::string::npos) domain = "tripdesk.invalid";
    // The seconds value plus two 32-bit random values in hex make the left part unique.
    return c_format("<%lld.%08x%08x@%s>", static_cast<long long>(now), random(), random(), domain.c_str());
}

std::vector<std::string> common_headers(const MailMessage& message) {
    // The time is read once, so Date and Message-ID use the same second.
    const std::time_t now = std::time(nullptr);
    const std::string sender = header_safe(message.sender);
    std::string to;
    for (const auto& r : message.recipients) to += (to.empty() ? "" : ", ") + header_safe(r);
    return {
        "Date: " + mail_date(now),
        "From: " + sender,
        "To: " + to,
        "Subject: " + encode_header_text(header_safe(message.subject)),
        "Message-ID: " + message_id(sender, now),
        "MIME-Version: 1.0",
    };
}

// The whole text of a message without attachments: headers, then the body
// in base64 lines, so no line limit or 8-bit path of a server can hurt it.
std::string plain_text_message(const MailMessage& message) {
    std::string text;
    for (const auto& h : common_headers(message)) text += h + "\r\n";
    text += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    // 57 bytes encode to exactly 76 characters (57 / 3 * 4).
    constexpr size_t kBytesPerLine = 57;  // 76 base64 characters
    // That is 77 bytes: 76 characters plus the NUL that EVP_EncodeBlock writes. The last, shorter
    // chunk is padded by the encoder, and an empty body adds no lines.
    std::vector<unsigned char> line(4 * kBytesPerLine / 3 + 1);
    for (size_t pos = 0; pos < message.body.size(); pos += kBytesPerLine) {
        const size_t n = std::min(kBytesPerLine, message.body.size() - pos);
        const int len = EVP_EncodeBlock(line.data(), reinterpret_cast<const unsigned char*>(message.body.data() + pos),
                                        static_cast<int>(n));
        text.append(reinterpret_cast<const char*>(line.data()), static_cast<size_t>(len));
        text += "\r\n";
    }
    return text;
}

std::string base_name(const std::string& path) {
    // Both separators count, so "C:\\dir\\a.pdf" and "dir/a.pdf" both give "a.pdf".
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// One attachment part: the file's bytes, its media type and its name as
// mail programs read it (RFC 2231 for names beyond ASCII). The part takes
// over its header list.
CURLcode add_attachment(curl_mime* mime, const MailAttachment& attachment) {
    curl_mimepart* part = curl_mime_addpart(mime);
    // A missing or unreadable file ends the part here with curl's code, before any header is set.
    if (const CURLcode code = curl_mime_filedata(part, attachment.path.c_str()); code != CURLE_OK) return code;
    const std::string name = header_safe(base_name(attachment.path));
    std::string bytes;
    // The file is read only when the media type depends on its content; otherwise the type comes
    // from the name alone.
    if (media_type_reads_content(name)) {
        try {
            bytes = read_whole_file(attachment.path);
        } catch (const IoError&) {
            return CURLE_READ_ERROR;
        }
    }
    curl_mime_type(part, attachment_media_type(name, bytes).c_str());
    curl_mime_encoder(part, "base64");
    net::HeaderList headers;
    headers.append("Content-Disposition: " + attachment_disposition(name));
    // The final 1 hands ownership of the released list to the part, which frees it.
    return curl_mime_headers(part, headers.release(), 1);
}

struct Upload {
    const std::string* text;
    size_t pos = 0;
};

size_t read_upload(char* buffer, size_t size, size_t count, void* user) {
    auto* upload = static_cast<Upload*>(user);
    // Up to size*count bytes are copied from the current position. A return of 0 at the end of
    // text tells curl the upload is complete.
    const size_t n = std::min(size * count, upload->text->size() - upload->pos);
    std::memcpy(buffer, upload->text->data() + upload->pos, n);
    upload->pos += n;
    return n;
}

// What the dialogue with the server showed: whether curl sent an AUTH
// command (a login refused by the server differs from one never tried
// because LOGIN was not offered) and which recipients the server refused.
struct Dialogue {
    bool auth_sent = false;
    std::string asked_recipient;       // RCPT TO sent, its reply not read yet
    std::vector<std::string> refused;  // "address (the server's reply)"
};

int watch_dialogue(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    auto* dialogue = static_cast<Dialogue*>(user);
    const std::string_view text(data, size);
    if (type == CURLINFO_HEADER_OUT) {
        // With type HEADER_OUT the text is a command curl sent, and with HEADER_IN it is a server
        // reply.
        if (text.rfind("AUTH", 0) == 0) dialogue->auth_sent = true;
        if (text.rfind("RCPT TO:<", 0) == 0) {
            const size_t end = text.find('>');
            // 9 is the length of "RCPT TO:<". Without a closing '>' the address is empty, so no
            // reply gets paired with it.
            dialogue->asked_recipient = std::string(text.substr(9, end == std::string_view::npos ? 0 : end - 9));
        }
    } else if (type == CURLINFO_HEADER_IN && !dialogue->asked_recipient.empty()) {
        // Only the first line of the reply is judged; a 4xx or 5xx code counts as a refusal.
        const std::string_view reply = text.substr(0, text.find_first_of("\r\n"));
        if (!reply.empty() && (reply[0] == '4' || reply[0] == '5'))
            dialogue->refused.push_back(dialogue->asked_recipient + " (" + header_safe(reply) + ")");
        // The address is cleared after any reply, so only the reply right after each RCPT is
        // matched to that address.
        dialogue->asked_recipient.clear();
    }
    // curl's debug callback must return 0.
    return 0;
}

std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) out += (out.empty() ? "" : ", ") + item;
    return out;
}

bool is_certificate_problem(CURLcode code) {
    return code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CERTPROBLEM || code == CURLE_SSL_ISSUER_ERROR;
}

// The error text of a finished transfer; empty when the message reached
// every recipient.
std::string transfer_error(CURLcode code, const char* curl_error, const Dialogue& dialogue, const SmtpServer& server) {
    const std::string refused = "server odmietol adresu príjemcu: " + joined(dialogue.refused);
    // Success with refused recipients still yields an error text, because the message missed those
    // addresses.
    if (code == CURLE_OK) return dialogue.refused.empty() ? "" : refused + "; email bol odoslaný na ostatné adresy";
    if (code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST) return kConnectFailed;
    // Security none with a USE_SSL failure happens only for an OAuth login, because a token forces
    // TLS in attempt.
    if (code == CURLE_USE_SSL_FAILED && server.security == SmtpSecurity::none)
        return c_format("SMTP server %s:%d neponúka STARTTLS a prístupový token ide len šifrovane: nič nebolo "
                        "odoslané",
                        header_safe(server.host).c_str(), server.port);
    if (code == CURLE_USE_SSL_FAILED)
        return c_format("SMTP server %s:%d neponúka STARTTLS, heslo ani email by nešli šifrovane: nič nebolo "
                        "odoslané (pre server v dôveryhodnej sieti bez TLS nastavte [EMAIL] Security=none)",
                        header_safe(server.host).c_str(), server.port);
    if (is_certificate_problem(code)) return curl_error + std::string(kUntrustedCertificate);
    // A bad CA file is explained only when the setting names one; otherwise curl's own text
    // follows.
    if (code == CURLE_SSL_CACERT_BADFILE && !server.ca_file.empty())
        return "súbor certifikátov z nastavenia [EMAIL] CaFile sa nedá načítať: " + server.ca_file;
    // Here the transfer failed and recipients were refused, for example when every recipient was
    // refused.
    if (!dialogue.refused.empty()) return refused + "; email nebol odoslaný";
    return curl_error;
}

struct Attempt {
    CURLcode code = CURLE_OK;
    std::string error;
    bool auth_sent = false;
};

Attempt attempt(const SmtpServer& server, const MailMessage& message, bool with_login, Progress& progress) {
    Attempt result;
    net::Transfer transfer;
    // The transfer is never started when curl cannot initialise, so nothing is sent.
    if (!transfer.started()) return {CURLE_FAILED_INIT, "libcurl sa nedá spustiť", false};

    // smtps starts TLS when the connection opens; smtp relies on STARTTLS as set through
    // CURLOPT_USE_SSL.
    const char* scheme = server.security == SmtpSecurity::tls ? "smtps" : "smtp";
    const std::string url = c_format("%s://%s:%d", scheme, header_safe(server.host).c_str(), server.port);
    transfer.set(CURLOPT_URL, url.c_str());
    const bool oauth = with_login && !server.oauth_token.empty();
    // Nothing crosses in the clear unless the settings say the server has no
    // TLS; an access token never does.
    const bool plain = server.security == SmtpSecurity::none && !oauth;
    // CURLUSESSL_ALL makes curl fail rather than continue unencrypted when the server offers no
    // STARTTLS.
    transfer.set(CURLOPT_USE_SSL, static_cast<long>(plain ? CURLUSESSL_NONE : CURLUSESSL_ALL));
    transfer.tls({.ca_file = server.ca_file});
    transfer.timeouts({.connect_ms = 30000, .stall_seconds = 60});
    transfer.watch([&progress] {
        progress.pump();
        return true;
    });
    // Verbose mode is what makes curl pass the dialogue to watch_dialogue.
    transfer.set(CURLOPT_VERBOSE, 1L);
    Dialogue dialogue;
    transfer.set(CURLOPT_DEBUGFUNCTION, watch_dialogue);
    transfer.set(CURLOPT_DEBUGDATA, &dialogue);
    if (oauth) {
        transfer.set(CURLOPT_USERNAME, server.username.c_str());
        transfer.set(CURLOPT_XOAUTH2_BEARER, server.oauth_token.c_str());
        // The login options limit curl to this one mechanism. When the server does not offer it,
        // curl reports CURLE_LOGIN_DENIED without sending AUTH, which send_message checks for.
        transfer.set(CURLOPT_LOGIN_OPTIONS, "AUTH=XOAUTH2");
    } else if (with_login) {
        transfer.set(CURLOPT_USERNAME, server.username.c_str());
        transfer.set(CURLOPT_PASSWORD, server.password.c_str());
        transfer.set(CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    }

    const std::string from = "<" + header_safe(message.sender) + ">";
    transfer.set(CURLOPT_MAIL_FROM, from.c_str());
    // The list must live until perform, since curl keeps only the pointer.
    net::HeaderList recipients;
    for (const auto& r : message.recipients) recipients.append("<" + header_safe(r) + ">");
    transfer.set(CURLOPT_MAIL_RCPT, recipients.get());
    // A refused recipient does not keep the message from the others.
    transfer.set(CURLOPT_MAIL_RCPT_ALLLOWFAILS, 1L);

    // The headers and text are declared outside the branch so they outlive perform.
    net::HeaderList headers;
    std::string text;
    Upload upload{&text};
    if (message.attachments.empty()) {
        text = plain_text_message(message);
        transfer.set(CURLOPT_UPLOAD, 1L);
        transfer.set(CURLOPT_READFUNCTION, read_upload);
        transfer.set(CURLOPT_READDATA, &upload);
        // A known size lets curl send exactly the prepared text.
        transfer.set(CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(text.size()));
    } else {
        for (const auto& h : common_headers(message)) headers.append(h);
        // For a MIME message, curl writes these list entries as the top-level message headers.
        transfer.set(CURLOPT_HTTPHEADER, headers.get());
        curl_mime* mime = transfer.mime();
        curl_mimepart* body = curl_mime_addpart(mime);
        curl_mime_data(body, message.body.data(), message.body.size());
        curl_mime_type(body, "text/plain; charset=UTF-8");
        // The body part uses quoted-printable here, unlike the base64 of the plain message.
        curl_mime_encoder(body, "quoted-printable");
        for (const auto& a : message.attachments) {
            if (const CURLcode code = add_attachment(mime, a); code != CURLE_OK)
                return {code, a.path + ": " + net::code_text(code), false};
        }
        transfer.set(CURLOPT_MIMEPOST, mime);
    }

    const net::Outcome outcome = transfer.perform();
    result.code = outcome.code;
    // The AUTH flag is read after perform, once the whole dialogue has been seen.
    result.auth_sent = dialogue.auth_sent;
    result.error = transfer_error(outcome.code, outcome.error.c_str(), dialogue, server);
    return result;
}

}  // namespace

std::string send_message(const SmtpServer& server, const MailMessage& message, Progress& progress) {
    // Without a recipient curl would not send a message at all (it asks the
    // server for HELP) and still report success.
    if (const auto problem = address_problem(message.recipients, message.sender))
        return address_problem_text(*problem);
    // A token selects the OAuth login, even when a password is also set.
    const bool oauth = !server.oauth_token.empty();
    const bool login = oauth || !server.username.empty();
    // The first attempt logs in whenever a token or user name is set.
    Attempt result = attempt(server, message, login, progress);
    if (login && result.code == CURLE_LOGIN_DENIED && !result.auth_sent) {
        // The server offers no XOAUTH2: a sign-in was asked for, so nothing
        // goes out without it.
        if (oauth) return kNoXOAuth2;
        // The server offers no LOGIN mechanism: send without logging in.
        result = attempt(server, message, false, progress);
    }
    // This text is empty when every recipient got the message.
    return result.error;
}

}  // namespace tripdesk::mail
