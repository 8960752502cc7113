// `tripdesk mail` and `tripdesk export stops` run as the user runs them,
// against the recording SMTP server and the local HTTPS server.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "export/mail/oauth_error.h"
#include "export/smtp_recorder.h"
#include "support/files.h"
#include "support/local_server.h"
#include "support/oauth_service.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "track/day_file_writer.h"

namespace tripdesk {
namespace {

using tripdesk::testing::CommandRun;
using tripdesk::testing::read_file;
using tripdesk::testing::run_tripdesk;
using tripdesk::testing::ServerProcess;
using tripdesk::testing::TempFolder;
using tripdesk::testing::write_file;
using track::DayFileWriter;
using track::fix;

// Each test gets fresh home, card and work folders. SetUp writes a card with two day files and a
// plate file.
class Commands : public ::testing::Test {
protected:
    // home is passed as --home, so settings such as the ini written by mail login land there; card
    // holds the recorded data; work receives export output.
    TempFolder home, card, work;

    void SetUp() override {
        // Only 1 and 2 March 2009 get a file, so a range from 2009-03-01 to 2009-03-03 still finds
        // exactly the two files the "2 GPS súbormi" outputs count.
        for (int day : {1, 2}) {
            DayFileWriter f(track::kMarkerWithKey);
            // Two fixes per day, half an hour apart. The stop list test expects these times,
            // speeds and coordinates in its CSV rows and geo request.
            f.add(fix(day, 3, 2009).time(8, 0, 0).speed(30).lat(48.25f).lon(17.5f));
            f.add(fix(day, 3, 2009).time(8, 30, 0).speed(50).trian(123456).lat(48.5f).lon(17.75f));
            // The mail test expects these files to be attached as 010309.GPS and 020309.GPS, in
            // day order.
            f.save(card.path() + track::day_file_name(day, 3, 9));
        }
        // The plate on the first line shows up as BA-123AB in mail subjects and in the stop list's
        // file name.
        write_file(card.file("_image.inf"), "BA-123AB\n");
    }

    // Builds the common argument prefix: --home, then one --set pair per entry. For example
    // {"EMAIL.Host=h", "EMAIL.Port=25"} gives --home <home> --set EMAIL.Host=h --set
    // EMAIL.Port=25. Callers append the subcommand and its arguments after it.
    std::vector<std::string> base(std::vector<std::string> sets) const {
        std::vector<std::string> args = {"--home", home.path()};
        for (auto& s : sets) args.insert(args.end(), {"--set", s});
        return args;
    }
};

TEST_F(Commands, MailSendsTheSelectedDayFiles) {
    TempFolder spool;
    // The recorder gets this folder with --out and writes each received message into a numbered
    // subfolder (out/0, out/1, ...) holding subject, attachments and envelope files.
    std::filesystem::create_directory(spool.path() + "out");
    ServerProcess server("smtp_server.py", {"--out", spool.path() + "out"}, spool.path());
    // Security=none and an empty Username give a plain connection with no sign-in. The port is the
    // one the server process reports.
    auto args = base({"EMAIL.Host=127.0.0.1", "EMAIL.Security=none", "EMAIL.Port=" + std::to_string(server.port()), "EMAIL.Username=",
                      "EMAIL.Address=a@firma.sk,b@firma.sk", "EMAIL.Sender=t@firma.sk"});
    args.insert(args.end(), {"mail", card.path(), "--from", "2009-03-01", "--to", "2009-03-03"});
    const CommandRun run = run_tripdesk(args);
    EXPECT_EQ(run.status, 0) << run.err;
    // Progress and success text go to stdout and are compared exactly, including the leading " -
    // ".
    EXPECT_EQ(run.out, " - email so 2 GPS súbormi (0 vynechaných) bol úspešne odoslaný na email ...\n");
    EXPECT_EQ(read_file(spool.path() + "out/0/subject.txt"), "SPZ [BA-123AB] - záznamy z MARVEK7");
    // One tab-separated line per attachment: file name, media type and transfer encoding.
    EXPECT_EQ(read_file(spool.path() + "out/0/attachments.txt"),
              "010309.GPS\tapplication/octet-stream\tbase64\n020309.GPS\tapplication/octet-stream\tbase64\n");
}

TEST_F(Commands, MailFailureIsExitStatusOneWithTheErrorText) {
    // Nothing listens on unused_port(), so connecting fails. The command exits with status 1 and
    // puts the error text on stdout.
    auto args = base({"EMAIL.Host=127.0.0.1", "EMAIL.Port=" + std::to_string(testing::unused_port()),
                      "EMAIL.Address=a@firma.sk", "EMAIL.Sender=t@firma.sk"});
    args.insert(args.end(), {"mail", card.path(), "--from", "2009-03-01", "--to", "2009-03-01"});
    const CommandRun run = run_tripdesk(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, " - chyba pri odosielaní emailu: zlyhalo spojenie s SMTP !!!\n");
}

// A server that offers no STARTTLS (or an attacker who strips it) never sees
// the password with starttls or tls: nothing is sent, the message names the
// server and the setting. Security=none is the explicit way to such a server.
TEST_F(Commands, MailWithoutStartTlsSendsNoPasswordUnlessSecurityIsNone) {
    TempFolder spool;
    std::filesystem::create_directory(spool.path() + "out");
    // The recorder requires AUTH LOGIN for jan and is started without TLS options, so it offers no
    // STARTTLS.
    ServerProcess server("smtp_server.py", {"--out", spool.path() + "out", "--auth", "login", "--user", "jan",
                                            "--password", "tajné"},
                         spool.path());
    // The expected error names the server as host:port.
    const std::string address = "127.0.0.1:" + std::to_string(server.port());
    // Only Security varies between runs, so each outcome is tied to that one setting.
    const auto mail_with = [&](const std::string& security) {
        auto args = base({"EMAIL.Host=127.0.0.1", "EMAIL.Port=" + std::to_string(server.port()),
                          "EMAIL.Username=jan", "EMAIL.Password=tajné", "EMAIL.Security=" + security,
                          "EMAIL.Address=a@firma.sk", "EMAIL.Sender=t@firma.sk"});
        args.insert(args.end(), {"mail", card.path(), "--from", "2009-03-01", "--to", "2009-03-03"});
        return run_tripdesk(args);
    };
    // Lower case, upper case and an empty value all behave alike: each refuses to send without
    // STARTTLS.
    for (const char* security : {"starttls", "STARTTLS", ""}) {
        const CommandRun run = mail_with(security);
        EXPECT_EQ(run.status, 1) << security;
        EXPECT_EQ(run.out, " - chyba pri odosielaní emailu: SMTP server " + address +
                               " neponúka STARTTLS, heslo ani email by nešli šifrovane: nič nebolo odoslané (pre server "
                               "v dôveryhodnej sieti bez TLS nastavte [EMAIL] Security=none)\n")
            << security;
    }
    // No auth.txt and no count file: across the three runs the server got neither credentials nor
    // a message.
    EXPECT_FALSE(std::filesystem::exists(spool.path() + "out/auth.txt"));
    EXPECT_FALSE(std::filesystem::exists(spool.path() + "out/count"));

    // With none, the same server accepts LOGIN over the plain connection and records the
    // envelope's from, to and auth lines.
    const CommandRun plain = mail_with("none");
    EXPECT_EQ(plain.status, 0) << plain.out << plain.err;
    EXPECT_EQ(read_file(spool.path() + "out/auth.txt"), "LOGIN jan\n");
    EXPECT_EQ(read_file(spool.path() + "out/0/envelope.txt"), "from t@firma.sk\nto a@firma.sk\nauth LOGIN jan\n");
}

// The sign-in on the terminal, then mail with it, then mail after the
// service revoked it; the token lands in the settings file (no session bus).
TEST_F(Commands, MailLoginSignsInOnTheTerminalAndMailSendsWithTheSignIn) {
    TempFolder certs;
    // One self-signed certificate serves both the OAuth service and the SMTP fixture. The CaFile
    // setting from service.ca_file lets tripdesk accept it.
    testing::make_self_signed_certificate(certs.path());
    testing::OAuthService oauth(certs.path());
    // The first poll answers pending and the second success, which grants access-7.
    oauth.configure({{"polls", "pending,success"}, {"access_token", "access-7"}});
    testing::SmtpServerFixture smtp({"--auth", "xoauth2", "--user", "jazdy@firma.sk", "--bearer", "access-7",
                                     "--tls-cert", certs.path() + "cert.pem", "--tls-key", certs.path() + "key.pem"});
    const mail::OAuthConfig service = oauth.config();
    const std::vector<std::string> sets = {
        "EMAIL.Auth=oauth2", "EMAIL.OAuthProvider=custom", "EMAIL.OAuthClientId=" + service.client_id,
        "EMAIL.OAuthDeviceEndpoint=" + service.device_endpoint, "EMAIL.OAuthTokenEndpoint=" + service.token_endpoint,
        "EMAIL.OAuthScope=" + service.scope, "EMAIL.CaFile=" + service.ca_file, "EMAIL.Host=127.0.0.1",
        "EMAIL.Port=" + std::to_string(smtp.port()), "EMAIL.Username=jazdy@firma.sk", "EMAIL.Address=a@firma.sk",
        "EMAIL.Sender=jazdy@firma.sk"};
    // The settings file in home, where mail login stores the refresh token.
    const std::string ini = home.path() + "MARVEK7_tripdesk.ini";
    // Checks that no token value appears in a run's stdout or stderr.
    const auto no_token = [](const CommandRun& run) {
        for (const char* token : {"access-7", "refresh-1", "device-1"}) {
            EXPECT_EQ(run.out.find(token), std::string::npos) << run.out;
            EXPECT_EQ(run.err.find(token), std::string::npos) << run.err;
        }
    };

    auto args = base(sets);
    args.insert(args.end(), {"mail", "login"});
    CommandRun run = run_tripdesk(args);
    ASSERT_EQ(run.status, 0) << run.err;
    // The verification address and user code come from the service; the last line names the file
    // that got the token.
    EXPECT_EQ(run.out, "Otvorte v prehliadači adresu " + oauth.base() + "/verify a zadajte kód WDJB-MJHT\n"
                       "Čakám na potvrdenie prihlásenia ...\n"
                       "Prihlásenie bolo úspešné, obnovovací token je uložený v súbore nastavení " + ini + ".\n");
    EXPECT_NE(read_file(ini).find("OAuthRefreshToken=refresh-1"), std::string::npos);
    // Permissions must be exactly owner read and write, because the file holds a refresh token.
    EXPECT_EQ(std::filesystem::status(ini).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(oauth.requests().size(), 3u) << "device code, then two polls";
    no_token(run);

    // sets carries no token, so sending depends on the refresh token that login wrote to the ini.
    args = base(sets);
    args.insert(args.end(), {"mail", card.path(), "--from", "2009-03-01", "--to", "2009-03-02"});
    run = run_tripdesk(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, " - email so 2 GPS súbormi (0 vynechaných) bol úspešne odoslaný na email ...\n");
    ASSERT_EQ(smtp.count(), 1);
    // The envelope shows XOAUTH2 sign-in as the configured user.
    EXPECT_EQ(smtp.message(0).envelope(), "from jazdy@firma.sk\nto a@firma.sk\nauth XOAUTH2 jazdy@firma.sk\n");
    no_token(run);

    // The service no longer knows the stored refresh token.
    oauth.configure({{"refresh_token", "another"}});
    // The service now accepts only refresh token "another", so the stored refresh-1 is refused.
    // The run fails with the sign_in_expired text and the message count stays 1.
    run = run_tripdesk(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, " - chyba pri odosielaní emailu: " + std::string(mail::oauth_failure_text(
                                                                mail::OAuthFailure::sign_in_expired)) + "\n");
    EXPECT_EQ(smtp.count(), 1);
    no_token(run);
}

TEST_F(Commands, MailLoginThatEndsWithoutASignInStoresNothing) {
    TempFolder certs;
    testing::make_self_signed_certificate(certs.path());
    testing::OAuthService oauth(certs.path());
    // The service answers the poll with access_denied. The command exits with 1, reports on stderr
    // and creates no ini file.
    oauth.configure({{"polls", "access_denied"}});
    const mail::OAuthConfig service = oauth.config();
    auto args = base({"EMAIL.OAuthProvider=custom", "EMAIL.OAuthClientId=" + service.client_id,
                      "EMAIL.OAuthDeviceEndpoint=" + service.device_endpoint,
                      "EMAIL.OAuthTokenEndpoint=" + service.token_endpoint, "EMAIL.OAuthScope=" + service.scope,
                      "EMAIL.CaFile=" + service.ca_file});
    args.insert(args.end(), {"mail", "login"});
    CommandRun run = run_tripdesk(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Prihlásenie bolo odmietnuté.\n");
    EXPECT_FALSE(std::filesystem::exists(home.path() + "MARVEK7_tripdesk.ini"));

    // Without a client ID nothing is asked of the service.
    args = base({"EMAIL.OAuthProvider=microsoft"});
    args.insert(args.end(), {"mail", "login"});
    run = run_tripdesk(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Prihláseniu chýba nastavenie: OAuthClientId\n");

    // An extra argument after login gives status 2, distinct from the 1 of a failed sign-in.
    args.push_back("now");
    EXPECT_EQ(run_tripdesk(args).status, 2);
}

// Nothing to send to: the command stops before any connection (the listening
// server would record a message), says why and fails; an export's file stays.
TEST_F(Commands, MailWithoutUsableAddressesStopsBeforeConnecting) {
    TempFolder spool;
    std::filesystem::create_directory(spool.path() + "out");
    ServerProcess server("smtp_server.py", {"--out", spool.path() + "out"}, spool.path());
    const std::string port = "EMAIL.Port=" + std::to_string(server.port());
    // Each case gives the Address and Sender settings and the reason expected after the common
    // error prefix.
    const struct {
        const char* address;
        const char* sender;
        const char* reason;
    } cases[] = {
        {"", "t@firma.sk", "nie je zadaná adresa príjemcu (nastavenie - adresa)"},
        {" , ", "t@firma.sk", "nie je zadaná adresa príjemcu (nastavenie - adresa)"},
        {"a@firma.sk, uctaren", "t@firma.sk", "adresa príjemcu \"uctaren\" nie je platná (nastavenie - adresa)"},
        {"a@firma.sk", "", "nie je zadaná adresa odosielateľa (nastavenie - sender)"},
    };
    // " , " holds only blanks and commas, so it counts as no recipient at all, just like the empty
    // list.
    for (const auto& c : cases) {
        auto args = base({"EMAIL.Host=127.0.0.1", "EMAIL.Security=none", port, "EMAIL.Username=", std::string("EMAIL.Address=") + c.address,
                          std::string("EMAIL.Sender=") + c.sender});
        args.insert(args.end(), {"mail", card.path(), "--from", "2009-03-01", "--to", "2009-03-03"});
        const CommandRun run = run_tripdesk(args);
        EXPECT_EQ(run.status, 1) << c.reason;
        EXPECT_EQ(run.out, std::string(" - chyba pri odosielaní emailu: ") + c.reason + "\n");
    }
    // The logbook export with EmailKJ=1 but an empty Address writes its file and prints the path
    // first. Then it reports the address problem and exits with 1.
    auto args = base({"EMAIL.Host=127.0.0.1", "EMAIL.Security=none", port, "EMAIL.Address=", "FRM_SETEXP.EmailKJ=1"});
    const std::string written = work.path() + "kj.TXT";
    args.insert(args.end(), {"export", "logbook", card.path(), "--from", "2009-03-01", "--to", "2009-03-03", "-o",
                             written});
    const CommandRun run = run_tripdesk(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, written + "\n - chyba pri odosielaní emailu: nie je zadaná adresa príjemcu (nastavenie - adresa)\n");
    EXPECT_TRUE(std::filesystem::exists(written));
    // No count file: no run in this test reached the server with a message.
    EXPECT_FALSE(std::filesystem::exists(spool.path() + "out/count"));
}

// A refused recipient among several: the others get the message, the
// command names the refused one and fails.
TEST_F(Commands, MailToARefusedRecipientFailsButReachesTheOthers) {
    TempFolder spool;
    std::filesystem::create_directory(spool.path() + "out");
    ServerProcess server("smtp_server.py", {"--out", spool.path() + "out", "--refuse", "zly@firma.sk"}, spool.path());
    auto args = base({"EMAIL.Host=127.0.0.1", "EMAIL.Security=none", "EMAIL.Port=" + std::to_string(server.port()), "EMAIL.Username=",
                      "EMAIL.Address=a@firma.sk, zly@firma.sk", "EMAIL.Sender=t@firma.sk"});
    args.insert(args.end(), {"mail", card.path(), "--from", "2009-03-01", "--to", "2009-03-03"});
    const CommandRun run = run_tripdesk(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              " - chyba pri odosielaní emailu: server odmietol adresu príjemcu: zly@firma.sk (550 5.1.1 "
              "<zly@firma.sk>: Recipient address rejected); email bol odoslaný na ostatné adresy\n");
    EXPECT_EQ(read_file(spool.path() + "out/0/envelope.txt"), "from t@firma.sk\nto a@firma.sk\nauth none\n");
}

TEST_F(Commands, LogbookKmlAndGpxExportsSendTheirCopyWhenTheOptionIsOn) {
    TempFolder spool;
    std::filesystem::create_directory(spool.path() + "out");
    ServerProcess server("smtp_server.py", {"--out", spool.path() + "out"}, spool.path());
    const struct {
        const char* kind;
        const char* option;
        const char* subject;
    } cases[] = {{"logbook", "FRM_SETEXP.EmailKJ=1", "SPZ [BA-123AB] - výstup pre Knihu Jázd"},
                 {"kml", "FRM_SETEXP.EmailKML=1", "SPZ [BA-123AB] - výstup pre Google Earth"},
                 {"gpx", "FRM_SETEXP.EmailGPX=1", "SPZ [BA-123AB] - výstup GPX"}};
    // The recorder numbers messages 0, 1, 2 in arrival order, so sent follows the folder of each
    // successful case.
    int sent = 0;
    for (const auto& c : cases) {
        const std::string file = work.path() + c.kind + ".out";
        auto args = base({"EMAIL.Host=127.0.0.1", "EMAIL.Security=none", "EMAIL.Port=" + std::to_string(server.port()), "EMAIL.Username=",
                          "EMAIL.Address=a@firma.sk", "EMAIL.Sender=t@firma.sk", c.option});
        args.insert(args.end(), {"export", c.kind, card.path(), "--from", "2009-03-01", "--to", "2009-03-02", "-o", file});
        CommandRun run = run_tripdesk(args);
        ASSERT_EQ(run.status, 0) << c.kind << run.err;
        // The written path is taken from the first stdout line rather than assumed equal to the -o
        // argument.
        const std::string written = run.out.substr(0, run.out.find('\n'));
        // The attachment name is the part after the last '/'.
        const std::string name = written.substr(written.rfind('/') + 1);
        EXPECT_EQ(run.out, written + "\n - email so súborom " + name + " bol úspešne odoslaný ...\n");
        const std::string dir = spool.path() + "out/" + std::to_string(sent++) + "/";
        EXPECT_EQ(read_file(dir + "subject.txt"), c.subject);
        // The recorder stores attachment n as "n_<name>"; its bytes must equal the file the export
        // wrote.
        EXPECT_EQ(read_file(dir + "attachments/0_" + name), read_file(written));

        // A failed copy leaves the file and makes the exit status 1.
        args = base({"EMAIL.Host=127.0.0.1", "EMAIL.Port=" + std::to_string(tripdesk::testing::unused_port()),
                     "EMAIL.Address=a@firma.sk", "EMAIL.Sender=t@firma.sk", c.option});
        args.insert(args.end(), {"export", c.kind, card.path(), "--from", "2009-03-01", "--to", "2009-03-02", "-o", file});
        run = run_tripdesk(args);
        EXPECT_EQ(run.status, 1) << c.kind;
        EXPECT_EQ(run.out, written + "\n - chyba pri odosielaní emailu: zlyhalo spojenie s SMTP !!!\n");
    }
    // Off (the default): no message.
    auto args = base({"EMAIL.Host=127.0.0.1", "EMAIL.Security=none", "EMAIL.Port=" + std::to_string(server.port())});
    args.insert(args.end(), {"export", "kml", card.path(), "--from", "2009-03-01", "--to", "2009-03-02", "-o",
                             work.path() + "off.kml"});
    EXPECT_EQ(run_tripdesk(args).status, 0);
    // No out/3: no fourth message followed the three successful copies.
    EXPECT_FALSE(std::filesystem::exists(spool.path() + "out/3"));
}

TEST_F(Commands, StopListWithAddressesFromTheService) {
    TempFolder certs;
    testing::make_self_signed_certificate(certs.path());
    ServerProcess server("https_server.py",
                         {"--cert", certs.path() + "cert.pem", "--key", certs.path() + "key.pem", "--log",
                          certs.path() + "log"},
                         certs.path());
    // The geo service is the local HTTPS server trusted through GeoCaFile. CisloDel and DatumDel
    // give the decimal comma and the dotted dates seen in the rows, and GmapsKey K is sent as the
    // key parameter.
    auto args = base({"FRM_MAIN.GeoService=https://127.0.0.1:" + std::to_string(server.port()) + "/ok/geo",
                      "FRM_MAIN.GeoCaFile=" + certs.path() + "cert.pem", "FRM_MAIN.GeoDelay=1",
                      "FRM_MAIN.CisloDel=,", "FRM_MAIN.DatumDel=.", "FRM_SETEXP.TimeOffMRP=0",
                      "FRM_SETPRG.GmapsKey=K", "FRM_SETEXP.OutputDirHTML=" + work.path() + "html"});
    std::filesystem::create_directory(work.path() + "html");
    args.insert(args.end(), {"export", "stops", card.path(), "--from", "2009-03-02", "--to", "2009-03-02"});
    const CommandRun run = run_tripdesk(args);
    ASSERT_EQ(run.status, 0) << run.err;
    // The file goes to OutputDirHTML, named from the plate and the date (02-03-09).
    const std::string path = work.path() + "html/BA-123AB_(02-03-09).CSV";
    EXPECT_EQ(run.out, path + "\n");
    const std::string csv = read_file(path);
    // Rows are semicolon-separated and end in CRLF. Stop 001 runs from 00:00:00 to 08:00:00, which
    // is 28800 s, and has the quoted address the service built from 48.250000,17.500000.
    EXPECT_NE(csv.find("\r\n001;02.03.2009;00:00:00;08:00:00;08:00:00;28800;00:00:00;0;0,00;0,00;30;30;"
                       "\"Námestie 48.250000,17.500000 & okolie\"\r\n"),
              std::string::npos)
        << csv;
    // Row 002 covers 08:00:00 to 08:30:00, which is 1800 s, and shows 12,35 with a decimal comma.
    EXPECT_NE(csv.find("\r\n002;02.03.2009;08:00:00;08:30:00;00:30:00;1800;00:00:00;0;12,35;0,00;50;50;"),
              std::string::npos)
        << csv;
    const std::string log = read_file(certs.path() + "log");
    // The log line's first tab-separated field is the request path: the first fix's coordinates
    // with six decimals, and key=K.
    EXPECT_EQ(log.substr(0, log.find('\t')), "/ok/geo?latlng=48.250000,17.500000&key=K");
}

}  // namespace
}  // namespace tripdesk
