#pragma once
// Starts one of the local Python test servers (tests/support/servers/: an
// SMTP server, an HTTPS server) as a child process and stops it again; the
// server reports its port through a file.
#include <memory>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temp_folder.h"

namespace tripdesk::testing {

class ServerProcess {
public:
    // Runs /usr/bin/python3 servers/<script> --port-file F <args...>; the
    // port file goes into `work_dir` (ends with "/").
    ServerProcess(const std::string& script, std::vector<std::string> args, const std::string& work_dir);
    int port() const { return port_; }

private:
    ChildProcess server_;
    int port_ = 0;
};

// The local HTTPS geocoder (https_server.py) with a certificate of its own;
// the first path component of a request picks its reply (see the script).
class LocalGeocoder {
public:
    explicit LocalGeocoder(std::vector<std::string> extra_args = {});
    // "https://127.0.0.1:PORT/<mode>/maps/api/geocode/xml"
    std::string base_url(const std::string& mode) const;
    // The certificate a client must trust.
    std::string ca_file() const { return dir_.file("cert.pem"); }
    // Every request answered so far, one logged line each.
    std::vector<std::string> requests() const;

private:
    TempFolder dir_;
    std::unique_ptr<ServerProcess> server_;
};

// A self-signed certificate for 127.0.0.1 (key.pem and cert.pem in `dir`);
// the certificate is also the CA file the client trusts.
void make_self_signed_certificate(const std::string& dir);

// A port on 127.0.0.1 where nothing listens.
int unused_port();

}  // namespace tripdesk::testing
