#pragma once
// What the sign-in service's JSON replies say, read apart from the requests
// that fetch them. The service's texts (its error, the user code, the
// addresses) go onto a terminal and into a window, so every one passes
// printable_utf8: no control character may move the cursor, clear the
// screen or set a window title.
#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <string_view>

#include "export/mail/oauth_client.h"

namespace tripdesk::mail {

// The shortest wait between two polls, whatever the service asks for.
inline constexpr std::chrono::seconds kShortestPollInterval{1};

// The reply body as a JSON object, whatever the HTTP status (error replies
// carry "error"). Throws OAuthError (connection) for anything else.
nlohmann::json reply_object(std::string_view body, long http_status);

// A string field of the reply as sent; empty when missing or no string.
std::string text_field(const nlohmann::json& reply, const char* name);

// The reply to the device authorisation request. Throws OAuthError
// (service) for an error reply or one without code, user code or address.
DeviceAuthorization device_authorization_of(const nlohmann::json& reply);

// The tokens of a token reply; throws OAuthError (service) without an
// access token.
Tokens tokens_of(const nlohmann::json& reply);

// Throws OAuthError (service) with the error and the service's description.
[[noreturn]] void refused(const nlohmann::json& reply, const std::string& error);

}  // namespace tripdesk::mail
