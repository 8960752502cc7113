#pragma once
// The local OAuth sign-in service of oauth_server.py for the mail tests:
// HTTPS on 127.0.0.1 with a self-signed certificate, its behaviour set per
// case with configure(), every request it got readable with requests().
#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "export/mail/oauth_provider.h"
#include "support/files.h"
#include "support/local_server.h"
#include "support/temp_folder.h"

namespace tripdesk::testing {

struct LoggedRequest {
    std::string path;
    nlohmann::json form;
};

class OAuthService {
public:
    // `certificate_dir` holds cert.pem and key.pem (make_self_signed_certificate).
    explicit OAuthService(const std::string& certificate_dir) : cert_file_(certificate_dir + "cert.pem") {
        server_ = std::make_unique<ServerProcess>(
            "oauth_server.py",
            std::vector<std::string>{"--cert", cert_file_, "--key", certificate_dir + "key.pem", "--log", log_path(),
                                     "--config", dir_.path() + "oauth.json"},
            dir_.path());
    }

    // The behaviour (keys of oauth_server.py's DEFAULTS) from the next
    // request on, with an empty request log.
    void configure(const nlohmann::json& config) {
        std::remove(log_path().c_str());
        write_file_atomically(dir_.path() + "oauth.json", config.dump());
    }

    std::vector<LoggedRequest> requests() const {
        std::vector<LoggedRequest> out;
        std::istringstream lines(read_file(log_path()));
        for (std::string line; std::getline(lines, line);) {
            const auto json = nlohmann::json::parse(line);
            out.push_back({json["path"], json["form"]});
        }
        return out;
    }

    int port() const { return server_->port(); }
    std::string base() const { return "https://127.0.0.1:" + std::to_string(port()); }
    const std::string& cert_file() const { return cert_file_; }

    // A custom service at this server with its client ID and scope, its
    // certificate trusted.
    mail::OAuthConfig config() const {
        mail::OAuthConfig c;
        c.provider = mail::OAuthProvider::custom;
        c.client_id = "client-1";
        c.device_endpoint = base() + "/device";
        c.token_endpoint = base() + "/token";
        c.scope = "smtp offline_access";
        c.ca_file = cert_file_;
        return c;
    }

private:
    std::string log_path() const { return dir_.path() + "oauth.log"; }

    TempFolder dir_;
    std::string cert_file_;
    std::unique_ptr<ServerProcess> server_;
};

}  // namespace tripdesk::testing
