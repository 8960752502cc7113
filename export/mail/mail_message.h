#pragma once
// One outgoing message and the SMTP server it goes to.
#include <string>
#include <string_view>
#include <vector>

#include "common/progress.h"

namespace tripdesk::mail {

struct MailAttachment {
    std::string path;  // file read when the message is sent
};

struct MailMessage {
    std::string sender;                   // From address
    std::vector<std::string> recipients;  // To addresses
    std::string subject;                  // UTF-8
    std::string body;                     // UTF-8, lines ended by CR LF
    std::vector<MailAttachment> attachments;
};

// How the connection to the server is protected.
enum class SmtpSecurity {
    starttls,  // a plain connection that must turn to TLS with STARTTLS before anything else
    tls,       // TLS from the first byte (smtps://), as servers on port 465 expect
    none,      // plain text throughout: a server on a trusted network that has no TLS
};

struct SmtpServer {
    std::string host;
    int port = 25;
    SmtpSecurity security = SmtpSecurity::starttls;
    // Login with AUTH LOGIN when the user name is set and the server offers it.
    std::string username;
    std::string password;
    // When set: login with XOAUTH2 as `username` with this access token
    // instead of the password, only over TLS, never without login.
    std::string oauth_token;
    // CA certificates trusted for TLS besides the system's ([EMAIL] CaFile).
    std::string ca_file;
};

// The recipient list of the settings: addresses separated by commas, blanks
// around them dropped, empty entries left out.
std::vector<std::string> split_addresses(std::string_view list);

// [EMAIL] Security: "tls" is implicit TLS, "none" no TLS (any letter case),
// anything else STARTTLS.
SmtpSecurity parse_smtp_security(std::string_view setting);
const char* smtp_security_name(SmtpSecurity security);

// Sends the message; returns the empty text on success, else the error text.
// A message without a usable recipient or sender is refused before any
// connection. A recipient the server refuses does not stop the others: the
// message goes to those it accepted and the error text names the refused
// ones. With starttls and tls nothing but the greeting crosses before TLS
// stands: a server that offers no STARTTLS gets no login and no message.
// An access token is never sent without TLS, whatever the setting. Never
// throws for SMTP failures.
// `progress.pump()` runs while the transfer waits, so a window stays live.
std::string send_message(const SmtpServer& server, const MailMessage& message, Progress& progress);

}  // namespace tripdesk::mail
