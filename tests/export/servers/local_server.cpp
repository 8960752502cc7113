/*
 * Starts the Python HTTPS test servers and openssl as child processes through posix_spawn, and
 * stops a server with SIGTERM when its ServerProcess is destroyed. A server reports the port it
 * listens on by writing a file, which the constructor polls for. TempDir gives each helper a
 * private folder that is removed recursively. LocalGeocoder ties these together: it makes a
 * certificate in its folder, starts https_server.py with the certificate, key and a request log,
 * and reads that log back line by line.
 */
#include "export/servers/local_server.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

// Passed to posix_spawn so the children inherit the test's environment.
extern char** environ;

namespace tripdesk::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "tripdesk-mail-XXXXXX").string();
    // mkdtemp overwrites the XXXXXX in place, hence the writable buffer from data().
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    // The trailing "/" lets callers append file names directly.
    path_ = pattern + "/";
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing if removal fails.
    fs::remove_all(path_, ec);
}

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

namespace {

// With quiet set, the child's stdout and stderr go to /dev/null.
int spawn(const std::vector<std::string>& argv, bool quiet = false) {
    std::vector<char*> raw;
    for (const auto& a : argv) raw.push_back(const_cast<char*>(a.c_str()));
    raw.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = -1;
    // posix_spawn does no PATH search, so argv[0] must be a full path, as every caller passes. rc
    // is an error number, not errno.
    const int rc = posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
    return pid;
}

}  // namespace

ServerProcess::ServerProcess(const std::string& script, std::vector<std::string> args, const std::string& work_dir) {
    // The port file lives in the server's work folder and is named after the script.
    const std::string port_file = work_dir + script + ".port";
    // -B: the servers share a module; no bytecode is written into the source tree.
    std::vector<std::string> argv = {"/usr/bin/python3", "-B",
                                     std::string(TRIPDESK_SOURCE_DIR) + "/tests/export/servers/" + script,
                                     "--port-file", port_file};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_ = spawn(argv);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    // Polls every 20 ms for up to 15 s.
    while (!fs::exists(port_file)) {
        int status = 0;
        // A child that exits before writing its port is reported at once, instead of waiting out
        // the deadline.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            throw std::runtime_error(script + " ended before it listened");
        }
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error(script + " did not start");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    port_ = std::stoi(read_text(port_file));
}

ServerProcess::~ServerProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    // Reaps the terminated child so no zombie remains.
    waitpid(pid_, &status, 0);
}

void make_self_signed_certificate(const std::string& dir) {
    const int pid = spawn({"/usr/bin/openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                           "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                           dir + "key.pem", "-out", dir + "cert.pem"},
                          true);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("openssl req failed");
}

LocalGeocoder::LocalGeocoder(std::vector<std::string> extra_args) {
    make_self_signed_certificate(dir_.path());
    std::vector<std::string> args = {"--cert", dir_.path() + "cert.pem", "--key", dir_.path() + "key.pem", "--log",
                                     dir_.path() + "requests.log"};
    args.insert(args.end(), extra_args.begin(), extra_args.end());
    server_ = std::make_unique<ServerProcess>("https_server.py", args, dir_.path());
}

std::string LocalGeocoder::base_url(const std::string& mode) const {
    return "https://127.0.0.1:" + std::to_string(server_->port()) + "/" + mode + "/maps/api/geocode/xml";
}

std::vector<std::string> LocalGeocoder::requests() const {
    std::vector<std::string> lines;
    std::istringstream log(read_text(dir_.path() + "requests.log"));
    for (std::string line; std::getline(log, line);) lines.push_back(line);
    return lines;
}

int unused_port() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    // The zeroed address asks for port 0, so the kernel picks a free loopback port. getsockname
    // reads that port back, and close releases it so nothing listens there.
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace tripdesk::testing
