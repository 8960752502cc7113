/*
 * Starts helper servers for tests and gives access to them. Each server is a Python script from
 * the source tree, and a ServerProcess waits until that script writes its port to a file.
 * LocalGeocoder first makes a self-signed certificate with openssl in its own folder, then runs
 * the HTTPS server with it. It builds request URLs from the port and reads back the server's
 * request log. unused_port asks the kernel for a free loopback port.
 */
#include "support/local_server.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/files.h"

namespace tripdesk::testing {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> server_command(const std::string& script, const std::string& port_file,
                                        const std::vector<std::string>& args) {
    // -B: the servers share a module; no bytecode is written into the source tree.
    std::vector<std::string> argv = {"/usr/bin/python3", "-B",
                                     std::string(TRIPDESK_SOURCE_DIR) + "/tests/support/servers/" + script,
                                     "--port-file", port_file};
    // Caller arguments follow --port-file, in the order given.
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

}  // namespace

ServerProcess::ServerProcess(const std::string& script, std::vector<std::string> args, const std::string& work_dir)
    : server_(server_command(script, work_dir + script + ".port", args)) {
    const std::string port_file = work_dir + script + ".port";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    // Polls every 20 ms for up to 15 s; a server that exits first makes this throw at once instead
    // of waiting out the deadline.
    while (!fs::exists(port_file)) {
        if (server_.ended()) throw std::runtime_error(script + " ended before it listened");
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error(script + " did not start");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    port_ = std::stoi(read_file(port_file));
}

void make_self_signed_certificate(const std::string& dir) {
    ChildProcess openssl({"/usr/bin/openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                          "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", dir + "key.pem",
                          "-out", dir + "cert.pem"},
                         ChildProcess::Output::discarded);
    if (openssl.wait() != 0) throw std::runtime_error("openssl req failed");
}

LocalGeocoder::LocalGeocoder(std::vector<std::string> extra_args) {
    make_self_signed_certificate(dir_.path());
    std::vector<std::string> args = {"--cert", dir_.file("cert.pem"), "--key", dir_.file("key.pem"), "--log",
                                     dir_.file("requests.log")};
    args.insert(args.end(), extra_args.begin(), extra_args.end());
    // The server starts only after the certificate files exist.
    server_ = std::make_unique<ServerProcess>("https_server.py", args, dir_.path());
}

std::string LocalGeocoder::base_url(const std::string& mode) const {
    return "https://127.0.0.1:" + std::to_string(server_->port()) + "/" + mode + "/maps/api/geocode/xml";
}

std::vector<std::string> LocalGeocoder::requests() const {
    std::vector<std::string> lines;
    std::istringstream log(read_file(dir_.file("requests.log")));
    // One entry per log line; there are none when the log does not exist, since read_file then
    // returns an empty string.
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    return lines;
}

int unused_port() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // The zeroed sin_port is 0, which lets the kernel choose a free port; getsockname reads it
    // back before the socket is closed.
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace tripdesk::testing
