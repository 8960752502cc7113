#pragma once
// The recording SMTP server of servers/smtp_server.py for the mail tests:
// one server per auth configuration; each test reads the messages it caused.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/local_server.h"
#include "support/temp_folder.h"

namespace tripdesk::testing {

// One received message as the server decoded it.
struct Received {
    std::string dir;
    std::string envelope() const { return read_file(dir + "envelope.txt"); }
    std::string subject() const { return read_file(dir + "subject.txt"); }
    std::string content_type() const { return read_file(dir + "content_type.txt"); }
    std::string body() const { return read_file(dir + "body.txt"); }
    std::string raw() const { return read_file(dir + "raw.eml"); }
    // "name<TAB>type<TAB>encoding" lines in attachment order.
    std::string attachment_list() const { return read_file(dir + "attachments.txt"); }
    std::string attachment(int index, const std::string& name) const {
        return read_file(dir + "attachments/" + std::to_string(index) + "_" + name);
    }
};

class SmtpServerFixture {
public:
    explicit SmtpServerFixture(std::vector<std::string> args) {
        std::filesystem::create_directory(tmp_.path() + "out");
        args.insert(args.end(), {"--out", tmp_.path() + "out"});
        server_ = std::make_unique<ServerProcess>("smtp_server.py", args, tmp_.path());
    }
    int port() const { return server_->port(); }
    int count() const {
        const std::string c = read_file(tmp_.path() + "out/count");
        return c.empty() ? 0 : std::stoi(c);
    }
    Received message(int index) const { return {tmp_.path() + "out/" + std::to_string(index) + "/"}; }
    const std::string& work() const { return tmp_.path(); }

private:
    TempFolder tmp_;
    std::unique_ptr<ServerProcess> server_;
};

}  // namespace tripdesk::testing
