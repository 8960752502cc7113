#pragma once
// One HTTPS POST of form fields with a JSON reply: what both requests of the
// sign-in service (device authorisation, token) are.
#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "common/progress.h"

namespace tripdesk::mail {

using FormFields = std::vector<std::pair<std::string, std::string>>;

// Posts the fields (application/x-www-form-urlencoded) to an https address,
// trusting `ca_file` besides the system's certificates, and parses the reply
// as a JSON object whatever the HTTP status: error replies carry "error".
// `progress.pump()` runs while the request waits. Throws OAuthError
// (connection) when there is no reply or it is no JSON object.
nlohmann::json post_form(const std::string& url, const FormFields& fields, const std::string& ca_file,
                         Progress& progress);

}  // namespace tripdesk::mail
