// Servers failing in the middle of an exchange: an SMTP server hanging up
// inside the message must be reported as a failure, never as a sent mail;
// an HTTPS geocoding service with an expired certificate or one for another
// host gives the address cell its problem text, and the stop list is still
// written.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>

#include "common/atomic_file.h"
#include "common/file_system.h"
#include "export/mail/email_delivery.h"
#include "export/stops/stop_list.h"
#include "faults/fault_card.h"
#include "geo/geocoder.h"
#include "support/fault_run.h"
#include "support/local_server.h"
#include "support/recording_progress.h"
#include "support/temp_folder.h"

using namespace tripdesk;
using tripdesk::testing::RecordingProgress;
using tripdesk::testing::ServerProcess;
using tripdesk::testing::TempFolder;

namespace {

// The suite shares one SMTP server process and one temporary folder between both tests; the server
// is told by its arguments to hang up while the message is being sent and to write what it
// receives into the out folder.
class SmtpHangsUpInTheMessage : public ::testing::Test {
protected:
    // Runs once, before the suite's first test. The out folder must exist before the server
    // starts, because its path is handed to the server as --out.
    static void SetUpTestSuite() {
        tmp = new TempFolder;
        std::filesystem::create_directory(tmp->path() + "out");
        server = new ServerProcess("smtp_server.py", {"--close-in-data", "2000", "--out", tmp->path() + "out"},
                                   tmp->path());
    }
    // Deletes in the reverse order of creation, so the server is gone before the folder it writes
    // into is removed.
    static void TearDownTestSuite() {
        delete server;
        delete tmp;
    }
    // These are static raw pointers because the static setup fills them. They stay null until
    // SetUpTestSuite runs and are not reset after deletion.
    static TempFolder* tmp;
    static ServerProcess* server;
};
TempFolder* SmtpHangsUpInTheMessage::tmp = nullptr;
ServerProcess* SmtpHangsUpInTheMessage::server = nullptr;

// Mails a 300000-byte export copy through the hanging-up server. Afterwards the file is read back,
// so a failed delivery must leave the export untouched.
TEST_F(SmtpHangsUpInTheMessage, ExportCopyIsAFailure) {
    TempFolder scratch;
    const std::string file = scratch.file("copy.TXT");
    write_file_atomically(file, std::string(300000, 'x'));
    mail::MailSettings s;
    s.server.host = "127.0.0.1";
    // The port is taken from the running suite server, so this test relies on SetUpTestSuite
    // having started it.
    s.server.port = server->port();
    // No TLS is negotiated, so the exchange can only go wrong through the hang-up.
    s.server.security = mail::SmtpSecurity::none;
    s.address = "kniha@firma.sk";
    s.sender = "jazdy@firma.sk";
    RecordingProgress progress;
    const mail::MailOutcome outcome =
        mail::send_export_copy(mail::ExportCopy::logbook, s, {"BA-123AB", "10-03-09", "10.3.2009 8:00:00"}, file,
                               progress);
    EXPECT_FALSE(outcome.ok());
    // rfind(prefix, 0) can match only at position 0, so this checks that status starts with the
    // prefix: a status beginning " - chyba pri odosielaní emailu: " gives 0, and any other start
    // gives npos.
    EXPECT_EQ(outcome.status.rfind(" - chyba pri odosielaní emailu: ", 0), 0u) << outcome.status;
    EXPECT_EQ(read_whole_file(file), std::string(300000, 'x'));
}

// Runs the tripdesk command as a child process. The --set overrides point its mail settings at the
// hanging-up server with an empty user name, and it exports the logbook of a fault card for a date
// range to out.
TEST_F(SmtpHangsUpInTheMessage, CommandExitsWithFailureButKeepsTheExport) {
    TempFolder scratch;
    const std::string card = scratch.folder("card") + "/";
    // The card path gets a trailing slash, matching the form of path() used in this file, where
    // file names are appended to it directly.
    faults::make_fault_card(card);
    const std::string out = scratch.file("kniha");
    const faults::CommandRun run = faults::run_tripdesk(
        {"--home", scratch.folder("home"), "--set", "FRM_SETEXP.EmailKJ=1", "--set", "EMAIL.Host=127.0.0.1", "--set",
         "EMAIL.Security=none", "--set", "EMAIL.Port=" + std::to_string(server->port()), "--set", "EMAIL.Username=", "export", "logbook", card,
         "--from", "2009-03-10", "--to", "2009-03-12", "-o", out});
    // Exit status 1 reports the failed mailing, while the export written before it must stay on
    // disk.
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("chyba pri odosielaní emailu"), std::string::npos) << run.err;
    // The command adds ".TXT" to the -o name. The file must exist and hold data even though
    // mailing failed.
    EXPECT_FALSE(read_whole_file(out + ".TXT").empty());
}

// A certificate for 127.0.0.1 whose validity ended in 2020, made with the
// openssl command's CA mode (the only one that takes explicit dates).
void make_expired_certificate(const std::string& dir) {
    // openssl ca needs a database file, a serial file and new_certs_dir. copy_extensions = copy
    // keeps the request's subjectAltName in the certificate, so the expiry is its only fault.
    write_file_atomically(dir + "ca.cnf",
                          "[ca]\ndefault_ca = d\n[d]\ndatabase = index.txt\nnew_certs_dir = .\nserial = serial\n"
                          "default_md = sha256\npolicy = p\ncopy_extensions = copy\n[p]\ncommonName = supplied\n");
    // Both files must exist before signing: openssl ca reads the empty index and the starting
    // serial.
    write_file_atomically(dir + "index.txt", "");
    write_file_atomically(dir + "serial", "01\n");
    // This is a single shell line so the cd applies to both openssl calls, which use relative file
    // names. -selfsign signs the request with its own key, and -startdate/-enddate set a validity
    // window that is already past.
    const std::string script =
        "cd '" + dir + "' && openssl req -new -newkey rsa:2048 -nodes -keyout key.pem -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -out req.csr && openssl ca -batch -config ca.cnf -selfsign "
        "-keyfile key.pem -in req.csr -startdate 20200101000000Z -enddate 20200102000000Z -out cert.pem";
    // ASSERT inside a void helper returns only from the helper, so the calling test runs on and
    // fails later for lack of a certificate.
    ASSERT_EQ(faults::run_program("/bin/sh", {"-c", script}).status, 0);
}

// A valid certificate, but for another host name.
void make_other_host_certificate(const std::string& dir) {
    ASSERT_EQ(faults::run_program("/usr/bin/openssl",
                                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                                   "/CN=geo.elsewhere.example", "-addext",
                                   "subjectAltName=DNS:geo.elsewhere.example", "-keyout", dir + "key.pem", "-out",
                                   dir + "cert.pem"})
                  .status,
              0);
}

// Pairs the name used as the instantiated test's suffix with a function that writes cert.pem and
// key.pem into a folder path that ends in a slash.
struct CertificateCase {
    const char* name;
    void (*make)(const std::string& dir);
};

class BadCertificate : public ::testing::TestWithParam<CertificateCase> {};

TEST_P(BadCertificate, AddressCellSaysTheServiceFailed) {
    TempFolder tmp;
    GetParam().make(tmp.path());
    // The HTTPS server presents the faulty certificate and logs requests; this test does not read
    // the log.
    ServerProcess server("https_server.py",
                         {"--cert", tmp.path() + "cert.pem", "--key", tmp.path() + "key.pem", "--log",
                          tmp.path() + "requests.log"},
                         tmp.path());
    geo::GeoServiceConfig config;
    config.base_url = "https://127.0.0.1:" + std::to_string(server.port()) + "/ok/geocode";
    config.ca_file = tmp.path() + "cert.pem";  // trusted, so only the fault itself can fail
    config.timeout_ms = 5000;
    RecordingProgress progress;
    geo::Geocoder geocoder(config, progress);
    // The failed request must still yield a cell, and it starts with the problem text followed by
    // the service URL's scheme and host.
    const std::string cell = geocoder.address("KEY", 0, 48.1, 17.1);
    EXPECT_EQ(cell.rfind("Google Maps problem !!! https://127.0.0.1:", 0), 0u) << cell;

    // The whole stop list: every stop's cell tells the same, the file is whole.
    TempFolder scratch;
    const std::string card = scratch.folder("card") + "/";
    faults::make_fault_card(card);
    stops::StopListOptions options;
    // With no delay between lookups, failing every lookup stays quick.
    options.geo_delay_ms = 0;
    options.ignore_private = false;
    const std::string csv = scratch.file("stops.CSV");
    stops::write_stop_list(csv, "BA-123AB", card, {{"10/03/09", "100309.GPS"}, {"11/03/09", "110309.GPS"}}, options,
                           geocoder, progress);
    const std::string text = read_whole_file(csv);
    size_t problems = 0;
    // Counts the hits by restarting the search one character past each one.
    for (size_t at = text.find("Google Maps problem !!!"); at != std::string::npos;
         at = text.find("Google Maps problem !!!", at + 1))
        ++problems;
    // This is a lower bound, because the number of stops comes from the card's data.
    EXPECT_GE(problems, 4u) << text;
    EXPECT_EQ(text.find("Námestie"), std::string::npos) << text;
}

// The lambda's name becomes the test suffix, for example
// Certificates/BadCertificate.AddressCellSaysTheServiceFailed/expired.
INSTANTIATE_TEST_SUITE_P(Certificates, BadCertificate,
                         ::testing::Values(CertificateCase{"expired", make_expired_certificate},
                                           CertificateCase{"other_host", make_other_host_certificate}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
