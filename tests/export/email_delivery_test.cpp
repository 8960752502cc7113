// The four kinds of message against a real SMTP server (aiosmtpd) that
// records what it receives and decodes the MIME independently.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "export/mail/email_delivery.h"
#include "export/mail/mail_settings.h"
#include "export/smtp_recorder.h"
#include "settings/secret_store_file.h"
#include "support/files.h"
#include "support/local_server.h"
#include "support/recording_progress.h"
#include "support/temp_folder.h"

namespace tripdesk::mail {
namespace {

using tripdesk::testing::read_file;
using tripdesk::testing::RecordingProgress;
using tripdesk::testing::Received;
using tripdesk::testing::SmtpServerFixture;
using tripdesk::testing::TempFolder;
using tripdesk::testing::write_file;

// Fixed closing lines of every message body, after the signature.
const std::string kFooter =
    "Tento email bol vygenerovaný automaticky programom MARVEK7 Tripdesk\r\n"
    "www.marvek7-tripdesk.sk, podpora@marvek7-tripdesk.sk, tel.: +421 2 4000 4700";


// Settings for the local recording server, with two recipients in one comma-separated string. An
// empty username means no login is tried, as the login tests show.
MailSettings settings_for(int port, const std::string& username = "", const std::string& password = "") {
    MailSettings s;
    s.server.host = "127.0.0.1";
    s.server.port = port;
    s.server.username = username;
    s.server.password = password;
    s.server.security = SmtpSecurity::none;  // the recording server speaks TLS only when given a certificate
    s.address = "jazdy@firma.sk, uctaren@firma.sk";
    s.sender = "tripdesk@firma.sk";
    s.signature = "Ján Vodič";
    return s;
}

// Vehicle label, period and send time, used in subject and body lines.
const MailContext kContext{"BA-123AB", "od 01-03-09 do 15-03-09", "15.3.2009 14:05:09"};

// One server is shared by every test of the suite. Each test therefore counts messages from the
// count it found at its start, not from zero. card is a fresh folder for each test.
class NoAuthServer : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = new SmtpServerFixture({"--auth", "none"}); }
    static void TearDownTestSuite() { delete server; }
    static SmtpServerFixture* server;
    TempFolder card;
};
SmtpServerFixture* NoAuthServer::server = nullptr;

TEST_F(NoAuthServer, DayFilesGoWithTheirNotesToEveryAddress) {
    // day3 holds binary bytes including CR LF . CR LF, which ends the data phase in SMTP, followed
    // by 5000 more bytes. Getting it back whole shows an attachment cannot cut the message short.
    const std::string day1(300, '\x11'), day3 = std::string("\x00\x01\x02\xff\r\n.\r\n", 9) + std::string(5000, 'x');
    write_file(card.path() + "010309.GPS", day1);
    write_file(card.path() + "010309.TXT", "Bratislava - Trnava\r\n\r\nnávrat večer\r\n");
    write_file(card.path() + "020309.txt", "poznámka k chýbajúcemu dňu\n");  // day file missing
    write_file(card.path() + "030309.GPS", day3);
    write_file(card.path() + "030309.TXT", "\r\n\r\n");  // only empty lines
    // The middle row has no day file and is counted as skipped. The last row's mark is appended to
    // its line in the body.
    const std::vector<DayFileRow> rows = {
        {"01/03/09", "010309.GPS", "12.35 km", "87 km/h", ""},
        {"02/03/09", "020309.GPS", "0.00 km", "0 km/h", ""},
        {"03/03/09", "030309.GPS", "101.00 km", "131 km/h", "!!!"},
    };
    const int before = server->count();
    RecordingProgress progress;
    const MailOutcome outcome = send_day_files(settings_for(server->port()), kContext, card.path(), rows, progress);

    EXPECT_TRUE(outcome.ok()) << outcome.error;
    // The count is of rows: 3, of which 1 had no day file.
    EXPECT_EQ(outcome.status, " - email so 3 GPS súbormi (1 vynechaných) bol úspešne odoslaný na email ...");
    EXPECT_EQ(progress.last_status(), outcome.status);
    EXPECT_EQ(progress.titles,
              (std::vector<std::string>{"Posielanie záznamov na email ...", "Čakajte prosím na dokončenie !!"}));
    // Three rows plus two give the maximum of 5. The HTML test gives 4 for two pages, the same
    // pattern.
    EXPECT_EQ(progress.last_maximum(), 5);
    // Status 0 is for the first row and status 3 is the sending, so one status per row comes
    // first.
    EXPECT_EQ(progress.statuses.at(0), " - pridávanie prílohy do emailu: \"" + card.path() + "010309.GPS\" ...");
    EXPECT_EQ(progress.statuses.at(3), " - prebieha odosielanie emailu na adresu: jazdy@firma.sk, uctaren@firma.sk");

    ASSERT_EQ(server->count(), before + 1);
    const Received m = server->message(before);
    // Each comma-separated address becomes its own recipient, with no login.
    EXPECT_EQ(m.envelope(), "from tripdesk@firma.sk\nto jazdy@firma.sk\nto uctaren@firma.sk\nauth none\n");
    EXPECT_EQ(m.subject(), "SPZ [BA-123AB] - záznamy z MARVEK7");
    EXPECT_EQ(m.content_type(), "multipart/mixed");
    // Only rows with a day file get a line, and a row whose last field is empty still ends in a
    // space. Notes become comment sections with blank lines dropped and LF turned into CR LF. The
    // 02/03/09 note appears although its day file is missing, and the all-empty 03/03/09 note
    // gives no section.
    EXPECT_EQ(m.body(),
              "ŠPZ vozidla: BA-123AB, dátum a čas odoslania: 15.3.2009 14:05:09\r\n\r\n"
              "010309.GPS - 01/03/09    Najazdené km: 12.35 km (max. rýchlosť: 87 km/h) \r\n"
              "030309.GPS - 03/03/09    Najazdené km: 101.00 km (max. rýchlosť: 131 km/h) !!!\r\n"
              "\r\n"
              "Komentár k dátumu: 01/03/09\r\nBratislava - Trnava\r\nnávrat večer\r\n\r\n"
              "Komentár k dátumu: 02/03/09\r\npoznámka k chýbajúcemu dňu\r\n"
              "\r\nS pozdravom ...\r\nJán Vodič\r\n\r\n" +
                  kFooter);
    // Note before its day file; a missing day's note is not attached.
    EXPECT_EQ(m.attachment_list(),
              "010309.TXT\ttext/plain\tbase64\n"
              "010309.GPS\tapplication/octet-stream\tbase64\n"
              "030309.TXT\ttext/plain\tbase64\n"
              "030309.GPS\tapplication/octet-stream\tbase64\n");
    // Attachments are picked by their position in attachment_list and by name.
    EXPECT_EQ(m.attachment(1, "010309.GPS"), day1);
    EXPECT_EQ(m.attachment(3, "030309.GPS"), day3);
    // The note goes out exactly as it is on the card, blank line included, unlike its copy in the
    // body.
    EXPECT_EQ(m.attachment(0, "010309.TXT"), "Bratislava - Trnava\r\n\r\nnávrat večer\r\n");
}

TEST_F(NoAuthServer, CardFolderWithoutFinalSeparatorStillFindsAndNamesItsDayFiles) {
    write_file(card.path() + "010309.GPS", "day one");
    write_file(card.path() + "010309.txt", "poznámka\r\n");
    std::string folder = card.path();
    // Drops the trailing separator that card.path() ends with, as the concatenations above rely
    // on.
    folder.pop_back();
    const int before = server->count();
    RecordingProgress progress;
    const MailOutcome outcome = send_day_files(settings_for(server->port()), kContext, folder,
                                               {{"01/03/09", "010309.GPS", "1.00 km", "10 km/h", ""}}, progress);

    EXPECT_TRUE(outcome.ok()) << outcome.error;
    EXPECT_EQ(outcome.status, " - email so 1 GPS súbormi (0 vynechaných) bol úspešne odoslaný na email ...");
    // The status puts a '/' between the folder and the name.
    EXPECT_EQ(progress.statuses.at(0), " - pridávanie prílohy do emailu: \"" + folder + "/010309.GPS\" ...");
    ASSERT_EQ(server->count(), before + 1);
    // The lowercase .txt note is still found and goes before its day file.
    EXPECT_EQ(server->message(before).attachment_list(),
              "010309.txt\ttext/plain\tbase64\n"
              "010309.GPS\tapplication/octet-stream\tbase64\n");
}

TEST_F(NoAuthServer, SelectionWithoutDayFilesSendsPlainTextCountingAllSkipped) {
    // Neither day file exists, and the only note holds nothing but newlines.
    write_file(card.path() + "050309.TXT", "\n\n");
    const std::vector<DayFileRow> rows = {{"05/03/09", "050309.GPS", "", "", ""},
                                          {"06/03/09", "060309.GPS", "", "", ""}};
    const int before = server->count();
    RecordingProgress progress;
    const MailOutcome outcome = send_day_files(settings_for(server->port()), kContext, card.path(), rows, progress);

    // Both rows count as skipped and nothing is attached, so the message is plain text with no
    // comment section.
    EXPECT_EQ(outcome.status, " - email so 2 GPS súbormi (2 vynechaných) bol úspešne odoslaný na email ...");
    ASSERT_EQ(server->count(), before + 1);
    const Received m = server->message(before);
    EXPECT_EQ(m.content_type(), "text/plain");
    EXPECT_EQ(m.body(),
              "ŠPZ vozidla: BA-123AB, dátum a čas odoslania: 15.3.2009 14:05:09\r\n\r\n"
              "\r\nS pozdravom ...\r\nJán Vodič\r\n\r\n" +
                  kFooter);
}

TEST_F(NoAuthServer, MissingExportFileIsReportedButTheMessageStillGoes) {
    const int before = server->count();
    RecordingProgress progress;
    // The KML file was never written to the card.
    const MailOutcome outcome = send_export_copy(ExportCopy::kml, settings_for(server->port()), kContext,
                                                 card.path() + "BA-123AB_(01-03-09_15-03-09).kml", progress);
    EXPECT_EQ(outcome.status, " - chyba pri odosielaní emailu: Chyba pri vkladaní prílohy!");
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(progress.titles, std::vector<std::string>{"Posielanie KML výstupu na email"});
    // Although the attachment failed, one plain-text message naming the file in its body arrives.
    ASSERT_EQ(server->count(), before + 1);
    const Received m = server->message(before);
    EXPECT_EQ(m.subject(), "SPZ [BA-123AB] - výstup pre Google Earth");
    EXPECT_EQ(m.content_type(), "text/plain");
    EXPECT_EQ(m.body(),
              "ŠPZ vozidla: BA-123AB, dátum a čas odoslania: 15.3.2009 14:05:09\r\n\r\n"
              "Súbor obsahuje údaje za obdobie: od 01-03-09 do 15-03-09\r\n"
              "Názov súboru v prílohe: BA-123AB_(01-03-09_15-03-09).kml\r\n\r\n"
              "S pozdravom ...\r\nJán Vodič\r\n\r\n" +
                  kFooter);
}

TEST_F(NoAuthServer, HtmlPagesThatExistAreAttachedAndAllAreCounted) {
    // Only the first of the two pages exists.
    write_file(card.path() + "BA-123AB_010309.html", "<html>één</html>");
    const std::vector<std::string> pages = {card.path() + "BA-123AB_010309.html", card.path() + "BA-123AB_020309.html"};
    const int before = server->count();
    RecordingProgress progress;
    const MailOutcome outcome = send_html_pages(settings_for(server->port()), kContext, pages, progress);
    // Both pages are counted although only one is attached.
    EXPECT_EQ(outcome.status, " - email so 2 súbormi bol úspešne odoslaný ...");
    EXPECT_EQ(progress.last_maximum(), 4);
    ASSERT_EQ(server->count(), before + 1);
    const Received m = server->message(before);
    EXPECT_EQ(m.subject(), "SPZ [BA-123AB] - výstup Google Maps");
    // Unlike the day-file message, a single CR LF follows the header line here.
    EXPECT_EQ(m.body(),
              "ŠPZ vozidla: BA-123AB, dátum a čas odoslania: 15.3.2009 14:05:09\r\n"
              "Súbor obsahuje údaje za obdobie: od 01-03-09 do 15-03-09\r\n\r\n"
              "S pozdravom ...\r\nJán Vodič\r\n\r\n" +
                  kFooter);
    EXPECT_EQ(m.attachment_list(), "BA-123AB_010309.html\ttext/html\tbase64\n");
    EXPECT_EQ(m.attachment(0, "BA-123AB_010309.html"), "<html>één</html>");
}

TEST_F(NoAuthServer, ExportCopyGoesOnlyWhenItsOptionIsOn) {
    write_file(card.path() + "a.kml", "<kml/>");
    // Application settings are used instead of MailSettings, so both the option check and the
    // conversion to mail settings are on the path.
    app::Settings settings;
    settings.email.Host = "127.0.0.1";
    settings.email.Port = server->port();
    settings.email.Username.clear();
    settings.email.Security = "none";
    settings.email.Address = "x@firma.sk";
    settings.email.Sender = "jazdy@firma.sk";
    settings.frm_setexp.EmailKJ = true;  // the logbook's option says nothing about KML
    const int before = server->count();
    RecordingProgress progress;
    // Secrets are read from an INI file inside the temporary card folder.
    const auto secrets = std::make_shared<app::SettingsFileSecretStore>(card.path() + "MARVEK7_tripdesk.ini");
    // An empty result means nothing was attempted, and the unchanged count shows nothing arrived.
    EXPECT_FALSE(send_copy_when_enabled(ExportCopy::kml, settings, secrets, kContext, card.path() + "a.kml", progress));
    EXPECT_EQ(server->count(), before);
    settings.frm_setexp.EmailKML = true;
    const auto outcome =
        send_copy_when_enabled(ExportCopy::kml, settings, secrets, kContext, card.path() + "a.kml", progress);
    ASSERT_TRUE(outcome);
    // With the option on, the copy goes out with the application's sender and address in the
    // envelope.
    EXPECT_EQ(outcome->status, " - email so súborom a.kml bol úspešne odoslaný ...");
    ASSERT_EQ(server->count(), before + 1);
    EXPECT_EQ(server->message(before).envelope(), "from jazdy@firma.sk\nto x@firma.sk\nauth none\n");
}

TEST_F(NoAuthServer, LabelFromTheCardCannotAddHeaders) {
    const int before = server->count();
    RecordingProgress progress;
    MailContext context = kContext;
    // A vehicle label with a CR LF followed by a header line.
    context.vehicle = "ŽA-1\r\nBcc: evil@example.com";
    send_day_files(settings_for(server->port()), context, card.path(), {}, progress);
    ASSERT_EQ(server->count(), before + 1);
    const Received m = server->message(before);
    // The CR LF is dropped and the rest stays in the subject. No Bcc line appears, and the
    // envelope keeps only the configured recipients.
    EXPECT_EQ(m.subject(), "SPZ [ŽA-1Bcc: evil@example.com] - záznamy z MARVEK7");
    EXPECT_EQ(m.raw().find("\r\nBcc:"), std::string::npos);
    EXPECT_EQ(m.envelope(), "from tripdesk@firma.sk\nto jazdy@firma.sk\nto uctaren@firma.sk\nauth none\n");
}

TEST_F(NoAuthServer, UserNameWithoutAuthOnTheServerSendsWithoutLogin) {
    const int before = server->count();
    RecordingProgress progress;
    // A user name and password are given, but this server offers no login, so the message goes out
    // without one.
    const MailOutcome outcome =
        send_html_pages(settings_for(server->port(), "user", "secret"), kContext, {}, progress);
    EXPECT_TRUE(outcome.ok()) << outcome.error;
    ASSERT_EQ(server->count(), before + 1);
    EXPECT_NE(server->message(before).envelope().find("auth none"), std::string::npos);
}

TEST(SmtpFailures, ServerDownIsAConnectionFailure) {
    RecordingProgress progress;
    // unused_port gives a port where no server listens, and the result is the connection-failure
    // status.
    const MailOutcome outcome =
        send_html_pages(settings_for(tripdesk::testing::unused_port()), kContext, {}, progress);
    EXPECT_EQ(outcome.status, " - chyba pri odosielaní emailu: zlyhalo spojenie s SMTP !!!");
}

class LoginServer : public ::testing::Test {
protected:
    // This server needs AUTH LOGIN with these credentials and is shared by the suite's tests, as
    // in NoAuthServer.
    static void SetUpTestSuite() { server = new SmtpServerFixture({"--auth", "login", "--user", "jan", "--password", "tajné"}); }
    static void TearDownTestSuite() { delete server; }
    static SmtpServerFixture* server;
    TempFolder card;
};
SmtpServerFixture* LoginServer::server = nullptr;

TEST_F(LoginServer, LogbookCopyLogsInWithAuthLogin) {
    write_file(card.path() + "kj.txt", "1;2;3\r\n");
    const int before = server->count();
    RecordingProgress progress;
    const MailOutcome outcome = send_export_copy(ExportCopy::logbook, settings_for(server->port(), "jan", "tajné"),
                                                 kContext, card.path() + "kj.txt", progress);
    EXPECT_EQ(outcome.status, " - email so súborom kj.txt bol úspešne odoslaný ...");
    EXPECT_EQ(progress.titles, std::vector<std::string>{"Posielanie KJ výstupu na email ..."});
    ASSERT_EQ(server->count(), before + 1);
    const Received m = server->message(before);
    // The envelope records AUTH LOGIN as user jan.
    EXPECT_EQ(m.envelope(), "from tripdesk@firma.sk\nto jazdy@firma.sk\nto uctaren@firma.sk\nauth LOGIN jan\n");
    EXPECT_EQ(m.subject(), "SPZ [BA-123AB] - výstup pre Knihu Jázd");
    EXPECT_EQ(m.attachment(0, "kj.txt"), "1;2;3\r\n");
}

TEST_F(LoginServer, RefusedLoginIsReportedAndNothingIsSent) {
    const int before = server->count();
    RecordingProgress progress;
    const MailOutcome outcome =
        send_html_pages(settings_for(server->port(), "jan", "zlé heslo"), kContext, {}, progress);
    EXPECT_FALSE(outcome.ok());
    // rfind at position 0 is a starts-with test on the error prefix.
    EXPECT_EQ(outcome.status.rfind(" - chyba pri odosielaní emailu: ", 0), 0u);
    EXPECT_GT(outcome.error.size(), 0u);
    // A refused login ends the send before any message is accepted.
    EXPECT_EQ(server->count(), before);
}

TEST_F(LoginServer, NoUserNameSendsWithoutLogin) {
    const int before = server->count();
    RecordingProgress progress;
    // Without a user name no login is tried, even though this server supports one, and the message
    // is still accepted.
    EXPECT_TRUE(send_html_pages(settings_for(server->port()), kContext, {}, progress).ok());
    ASSERT_EQ(server->count(), before + 1);
    EXPECT_NE(server->message(before).envelope().find("auth none"), std::string::npos);
}

TEST(SmtpAuthMechanisms, ServerWithoutLoginMechanismGetsTheMessageWithoutLogin) {
    SmtpServerFixture server({"--auth", "plain"});
    RecordingProgress progress;
    // The server offers PLAIN but not LOGIN, so it gets the message without any login.
    const MailOutcome outcome = send_html_pages(settings_for(server.port(), "user", "secret"), kContext, {}, progress);
    EXPECT_TRUE(outcome.ok()) << outcome.error;
    ASSERT_EQ(server.count(), 1);
    EXPECT_NE(server.message(0).envelope().find("auth none"), std::string::npos);
}

TEST(SmtpStartTls, LoginGoesOverStartTlsWhenTheServerOffersIt) {
    TempFolder certs;
    tripdesk::testing::make_self_signed_certificate(certs.path());
    // The server offers AUTH only after STARTTLS and refuses mail before it.
    SmtpServerFixture server({"--auth", "login", "--user", "jan", "--password", "tajné", "--tls-cert",
                              certs.path() + "cert.pem", "--tls-key", certs.path() + "key.pem"});
    MailSettings settings = settings_for(server.port(), "jan", "tajné");
    settings.server.security = SmtpSecurity::starttls;
    // The CA file is the server's own self-signed certificate, so the certificate verifies after
    // STARTTLS.
    settings.server.ca_file = certs.path() + "cert.pem";
    RecordingProgress progress;
    const MailOutcome outcome = send_html_pages(settings, kContext, {}, progress);
    EXPECT_TRUE(outcome.ok()) << outcome.error;
    ASSERT_EQ(server.count(), 1);
    EXPECT_NE(server.message(0).envelope().find("auth LOGIN jan"), std::string::npos);
}

// Nothing goes out, not even a connection's worth, without a usable
// recipient and sender; the outcome says which, for the window's box.
TEST_F(NoAuthServer, NoUsableRecipientOrSenderStopsBeforeConnecting) {
    // Each case breaks one address rule. " ,, " has only empty parts and counts as no recipient.
    // One bad address among good ones stops the whole send.
    const struct {
        const char* address;
        const char* sender;
        AddressProblem::Kind kind;
        const char* error;
    } cases[] = {
        {"", "tripdesk@firma.sk", AddressProblem::no_recipient, "nie je zadaná adresa príjemcu (nastavenie - adresa)"},
        {" ,, ", "tripdesk@firma.sk", AddressProblem::no_recipient,
         "nie je zadaná adresa príjemcu (nastavenie - adresa)"},
        {"jazdy@firma.sk, uctaren", "tripdesk@firma.sk", AddressProblem::bad_recipient,
         "adresa príjemcu \"uctaren\" nie je platná (nastavenie - adresa)"},
        {"jazdy@firma.sk", " ", AddressProblem::no_sender, "nie je zadaná adresa odosielateľa (nastavenie - sender)"},
        {"jazdy@firma.sk", "tripdesk", AddressProblem::bad_sender,
         "adresa odosielateľa \"tripdesk\" nie je platná (nastavenie - sender)"},
    };
    write_file(card.path() + "kj.TXT", "BA-123AB\r\n");
    const int before = server->count();
    for (const auto& c : cases) {
        MailSettings settings = settings_for(server->port());
        settings.address = c.address;
        settings.sender = c.sender;
        RecordingProgress progress;
        const MailOutcome outcome =
            send_export_copy(ExportCopy::logbook, settings, kContext, card.path() + "kj.TXT", progress);
        // The error names the bad address and its setting, and the status is that error behind the
        // usual prefix.
        EXPECT_EQ(outcome.error, c.error);
        EXPECT_EQ(outcome.status, std::string(" - chyba pri odosielaní emailu: ") + c.error);
        ASSERT_TRUE(outcome.address_problem) << c.error;
        EXPECT_EQ(outcome.address_problem->kind, c.kind) << c.error;
    }
    // After all five cases the server count is unchanged.
    EXPECT_EQ(server->count(), before);
}

TEST(SmtpRecipients, ARefusedRecipientDoesNotKeepTheMessageFromTheOthers) {
    // The server refuses this one recipient.
    SmtpServerFixture server({"--refuse", "zly@firma.sk"});
    MailSettings settings = settings_for(server.port());
    settings.address = "jazdy@firma.sk, zly@firma.sk, uctaren@firma.sk";
    RecordingProgress progress;
    const MailOutcome outcome = send_html_pages(settings, kContext, {}, progress);
    EXPECT_FALSE(outcome.ok());
    // The error names the refused address with the server's reply and says the others got the
    // message.
    EXPECT_EQ(outcome.error,
              "server odmietol adresu príjemcu: zly@firma.sk (550 5.1.1 <zly@firma.sk>: Recipient address rejected); "
              "email bol odoslaný na ostatné adresy");
    ASSERT_EQ(server.count(), 1);
    // The envelope lists only the two accepted addresses.
    EXPECT_EQ(server.message(0).envelope(), "from tripdesk@firma.sk\nto jazdy@firma.sk\nto uctaren@firma.sk\nauth none\n");

    // With the refused address alone, the error says nothing was sent, and the count stays at 1.
    settings.address = "zly@firma.sk";
    const MailOutcome none = send_html_pages(settings, kContext, {}, progress);
    EXPECT_EQ(none.error,
              "server odmietol adresu príjemcu: zly@firma.sk (550 5.1.1 <zly@firma.sk>: Recipient address rejected); "
              "email nebol odoslaný");
    EXPECT_EQ(server.count(), 1);
}

TEST_F(NoAuthServer, AttachmentsCarryTheirMediaTypesAndExactNames) {
    // Upper- and lower-case extensions map to media types. The note holds Windows-1250 bytes
    // rather than UTF-8.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"ŽA-987ČŠ_(01-03-09).KML", "<kml/>"},
        {"poznámka.TXT", "Slu\x9e" "obn\xe1 cesta\r\n"},  // written on Windows
        {"trasa.gpx", "<gpx/>"},
        {"zastávky.CSV", "\"Dátum\";\r\n"},
        {"denník.pdf", "%PDF-1.4"},
        {"010309.GPS", std::string("\x00\x01", 2)},
    };
    std::vector<std::string> pages;
    for (const auto& [name, bytes] : files) {
        write_file(card.path() + name, bytes);
        pages.push_back(card.path() + name);
    }
    const int before = server->count();
    RecordingProgress progress;
    EXPECT_TRUE(send_html_pages(settings_for(server->port()), kContext, pages, progress).ok());
    ASSERT_EQ(server->count(), before + 1);
    const Received m = server->message(before);
    // Python's email library reads the RFC 2231 names back to the exact UTF-8 names.
    EXPECT_EQ(m.attachment_list(),
              "ŽA-987ČŠ_(01-03-09).KML\tapplication/vnd.google-earth.kml+xml\tbase64\n"
              "poznámka.TXT\ttext/plain\tbase64\n"
              "trasa.gpx\tapplication/gpx+xml\tbase64\n"
              "zastávky.CSV\ttext/csv\tbase64\n"
              "denník.pdf\tapplication/pdf\tbase64\n"
              "010309.GPS\tapplication/octet-stream\tbase64\n");
    EXPECT_EQ(m.attachment(0, "ŽA-987ČŠ_(01-03-09).KML"), "<kml/>");
    EXPECT_EQ(m.attachment(1, "poznámka.TXT"), files[1].second);
    const std::string raw = m.raw();
    // Programs that do not read RFC 2231 get an ASCII stand-in.
    EXPECT_NE(raw.find("filename*=UTF-8''%C5%BDA-987%C4%8C%C5%A0_%2801-03-09%29.KML; filename=\"_A-987___(01-03-09).KML\""),
              std::string::npos);
    // The non-UTF-8 note is labelled windows-1250, and the CSV is labelled UTF-8.
    EXPECT_NE(raw.find("Content-Type: text/plain; charset=windows-1250"), std::string::npos);
    EXPECT_NE(raw.find("Content-Type: text/csv; charset=UTF-8"), std::string::npos);
}

// A company server with a certificate of its own: refused with a message
// that names the setting, accepted once CaFile names the certificate.
TEST(SmtpCertificates, ServerCertificateIsTrustedThroughCaFile) {
    TempFolder certs;
    tripdesk::testing::make_self_signed_certificate(certs.path());
    SmtpServerFixture server({"--tls-cert", certs.path() + "cert.pem", "--tls-key", certs.path() + "key.pem"});
    MailSettings settings = settings_for(server.port());
    settings.server.security = SmtpSecurity::starttls;
    RecordingProgress progress;
    const MailOutcome untrusted = send_html_pages(settings, kContext, {}, progress);
    // The server's self-signed certificate fails verification with no CaFile, and the error names
    // the [EMAIL] CaFile setting.
    EXPECT_NE(untrusted.error.find("SSL certificate problem"), std::string::npos) << untrusted.error;
    EXPECT_NE(untrusted.error.find("[EMAIL] CaFile"), std::string::npos) << untrusted.error;

    // A CaFile path that cannot be loaded gives its own error naming the path.
    settings.server.ca_file = certs.path() + "missing.pem";
    EXPECT_EQ(send_html_pages(settings, kContext, {}, progress).error,
              "súbor certifikátov z nastavenia [EMAIL] CaFile sa nedá načítať: " + settings.server.ca_file);
    // Neither failed attempt delivered a message.
    EXPECT_EQ(server.count(), 0);

    settings.server.ca_file = certs.path() + "cert.pem";
    EXPECT_TRUE(send_html_pages(settings, kContext, {}, progress).ok());
    EXPECT_EQ(server.count(), 1);
}

// Port 465 style: TLS from the first byte, set up from the settings.
TEST(SmtpCertificates, ImplicitTlsServerTakesTheMessageWithSecurityTls) {
    TempFolder certs;
    tripdesk::testing::make_self_signed_certificate(certs.path());
    SmtpServerFixture server(
        {"--tls-cert", certs.path() + "cert.pem", "--tls-key", certs.path() + "key.pem", "--implicit-tls"});
    app::Settings app_settings;
    app_settings.email.Host = "127.0.0.1";
    app_settings.email.Port = server.port();
    app_settings.email.Username.clear();
    app_settings.email.Address = "jazdy@firma.sk";
    app_settings.email.Sender = "kniha@firma.sk";
    app_settings.email.Security = "TLS";
    app_settings.email.CaFile = certs.path() + "cert.pem";
    // mail_settings turns the text "TLS" into SmtpSecurity::tls. No secret store is passed, and
    // the username is empty.
    MailSettings settings = mail_settings(app_settings, nullptr);
    EXPECT_EQ(settings.server.security, SmtpSecurity::tls);
    RecordingProgress progress;
    const MailOutcome outcome = send_html_pages(settings, kContext, {}, progress);
    EXPECT_TRUE(outcome.ok()) << outcome.error;
    ASSERT_EQ(server.count(), 1);
    EXPECT_EQ(server.message(0).subject(), "SPZ [BA-123AB] - výstup Google Maps");
}

}  // namespace
}  // namespace tripdesk::mail
