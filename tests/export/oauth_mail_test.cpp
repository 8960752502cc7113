// Sending with Auth=oauth2 against the local sign-in service and the
// recording SMTP server taught XOAUTH2 (STARTTLS on a self-signed
// certificate): a fresh access token per message, the sign-in asked for
// again when the service refuses the refresh token, and never a token in
// a status text.
#include <gtest/gtest.h>

#include "export/mail/email_delivery.h"
#include "export/mail/mail_settings.h"
#include "export/smtp_recorder.h"
#include "settings/secret_store_file.h"
#include "support/oauth_service.h"
#include "support/recording_progress.h"
#include "support/temp_folder.h"

namespace tripdesk::mail {
namespace {

using testing::OAuthService;
using testing::RecordingProgress;
using testing::SmtpServerFixture;
using testing::TempFolder;

const MailContext kContext{"BA-123AB", "od 01-03-09 do 15-03-09", "15.3.2009 14:05:09"};

class OAuthMailTest : public ::testing::Test {
protected:
    // The certificate folder, sign-in service and SMTP server are created once and shared by every
    // test in the suite. Each test configures the service itself before sending.
    static void SetUpTestSuite() {
        certificate_ = new TempFolder;
        testing::make_self_signed_certificate(certificate_->path());
        oauth_ = new OAuthService(certificate_->path());
        // The SMTP server takes only the access token the service hands out.
        smtp_ = new SmtpServerFixture({"--auth", "xoauth2", "--user", "jazdy@firma.sk", "--bearer", "access-7",
                                       "--tls-cert", certificate_->path() + "cert.pem", "--tls-key",
                                       certificate_->path() + "key.pem"});
    }
    // Deleted in the reverse order of creation, so the folder holding the certificate files goes
    // last.
    static void TearDownTestSuite() {
        delete smtp_;
        delete oauth_;
        delete certificate_;
    }

    // [EMAIL] as the user sets it up for a custom service.
    app::Settings settings(int smtp_port) const {
        app::Settings s;
        const OAuthConfig c = oauth_->config();
        s.email.Host = "127.0.0.1";
        s.email.Port = smtp_port;
        s.email.Username = "jazdy@firma.sk";
        // A password is set so the revoked sign-in test can show that nothing is sent with it
        // instead.
        s.email.Password = "stare heslo";
        s.email.Address = "uctaren@firma.sk";
        s.email.Sender = "jazdy@firma.sk";
        s.email.Auth = "oauth2";
        s.email.OAuthProvider = "custom";
        s.email.OAuthClientId = c.client_id;
        s.email.OAuthDeviceEndpoint = c.device_endpoint;
        s.email.OAuthTokenEndpoint = c.token_endpoint;
        s.email.OAuthScope = c.scope;
        s.email.CaFile = c.ca_file;
        return s;
    }

    // Sends with an empty page list; each call builds the mail settings from the per-test secret
    // store.
    MailOutcome send(const app::Settings& s, RecordingProgress& progress) {
        return send_html_pages(mail_settings(s, secrets_), kContext, {}, progress);
    }

    // No text the user sees holds a token.
    static void expect_no_token(const RecordingProgress& progress) {
        // Checks every status text against all four token strings used across these tests.
        for (const std::string& text : progress.statuses)
            for (const char* token : {"access-7", "refresh-1", "refresh-2", "revoked-9"})
                EXPECT_EQ(text.find(token), std::string::npos) << text;
    }

    static TempFolder* certificate_;
    static OAuthService* oauth_;
    static SmtpServerFixture* smtp_;
    TempFolder dir_;
    // A separate store in each test's own folder keeps a refresh token saved by one test from
    // reaching another.
    std::shared_ptr<app::SettingsFileSecretStore> secrets_ =
        std::make_shared<app::SettingsFileSecretStore>(dir_.path() + "MARVEK7_tripdesk.ini");
};

TempFolder* OAuthMailTest::certificate_ = nullptr;
OAuthService* OAuthMailTest::oauth_ = nullptr;
SmtpServerFixture* OAuthMailTest::smtp_ = nullptr;

// The stored refresh token is exchanged once per message. The service rotates it, so the second
// message must present the replacement.
TEST_F(OAuthMailTest, EachMessageSignsInWithAFreshAccessToken) {
    oauth_->configure({{"access_token", "access-7"}, {"rotate", "refresh-2"}});
    secrets_->save(app::Secret::oauth_refresh_token, "refresh-1");
    const int before = smtp_->count();
    RecordingProgress progress;
    const MailOutcome outcome = send(settings(smtp_->port()), progress);

    EXPECT_TRUE(outcome.ok()) << outcome.error;
    EXPECT_FALSE(outcome.sign_in_needed);
    ASSERT_EQ(smtp_->count(), before + 1);
    // The envelope shows XOAUTH2 with the mailbox user name, so the access token was the
    // credential that got the message through.
    EXPECT_EQ(smtp_->message(before).envelope(), "from jazdy@firma.sk\nto uctaren@firma.sk\nauth XOAUTH2 jazdy@firma.sk\n");
    const auto requests = oauth_->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].form["grant_type"], "refresh_token");
    EXPECT_EQ(requests[0].form["refresh_token"], "refresh-1");
    // The service replaced the refresh token on the way: the next message uses the new one.
    EXPECT_EQ(secrets_->load(app::Secret::oauth_refresh_token), "refresh-2");
    EXPECT_TRUE(send(settings(smtp_->port()), progress).ok());
    EXPECT_EQ(oauth_->requests().at(1).form["refresh_token"], "refresh-2");
    expect_no_token(progress);
}

// A message with nobody to go to stops before the sign-in asks the service.
TEST_F(OAuthMailTest, NoRecipientAsksTheServiceForNoToken) {
    oauth_->configure({{"access_token", "access-7"}});
    secrets_->save(app::Secret::oauth_refresh_token, "refresh-1");
    const int before = smtp_->count();
    app::Settings s = settings(smtp_->port());
    // An address of only whitespace counts as no recipient.
    s.email.Address = " ";
    RecordingProgress progress;
    const MailOutcome outcome = send(s, progress);
    ASSERT_TRUE(outcome.address_problem);
    EXPECT_EQ(outcome.address_problem->kind, AddressProblem::no_recipient);
    EXPECT_FALSE(outcome.sign_in_needed);
    EXPECT_TRUE(oauth_->requests().empty());
    EXPECT_EQ(smtp_->count(), before);
}

TEST_F(OAuthMailTest, ARevokedSignInAsksToSignInAgainAndSendsNothing) {
    oauth_->configure({{"access_token", "access-7"}});
    const int before = smtp_->count();
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        OAuthFailure failure;
    };
    const Case cases[] = {
        {"never signed in", std::nullopt, OAuthFailure::not_signed_in},
        {"refresh token revoked", "revoked-9", OAuthFailure::sign_in_expired},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty stored token must read as never signed in. A token the service refuses must
        // read as an expired sign-in.
        secrets_->save(app::Secret::oauth_refresh_token, c.stored.value_or(""));
        RecordingProgress progress;
        const MailOutcome outcome = send(settings(smtp_->port()), progress);
        EXPECT_FALSE(outcome.ok());
        EXPECT_EQ(outcome.sign_in_needed, c.failure);
        // The status is the send-error prefix plus the failure text, which must also point to the
        // tripdesk mail login command.
        EXPECT_EQ(outcome.status, " - chyba pri odosielaní emailu: " + std::string(oauth_failure_text(c.failure)));
        EXPECT_NE(outcome.status.find("tripdesk mail login"), std::string::npos);
        expect_no_token(progress);
    }
    EXPECT_EQ(smtp_->count(), before) << "no message without the sign-in, not even with the old password";
}

TEST_F(OAuthMailTest, TheTokenGoesOnlyToAServerThatTakesItOverTls) {
    oauth_->configure({{"access_token", "access-7"}});
    secrets_->save(app::Secret::oauth_refresh_token, "refresh-1");
    struct Case {
        const char* name;
        std::vector<std::string> smtp_args;
        const char* error_part;
    };
    const std::string cert = certificate_->path() + "cert.pem", key = certificate_->path() + "key.pem";
    // Each case starts its own server. The first refuses the token, the second offers only LOGIN,
    // and the third has no certificate and so no STARTTLS. All must fail without delivering a
    // message and without showing a token.
    const Case cases[] = {
        {"server expects another token", {"--auth", "xoauth2", "--user", "jazdy@firma.sk", "--bearer", "other",
                                          "--tls-cert", cert, "--tls-key", key}, "Login denied"},
        {"server without XOAUTH2", {"--auth", "login", "--tls-cert", cert, "--tls-key", key},
         "SMTP server neponúka prihlásenie XOAUTH2"},
        {"server without STARTTLS", {"--auth", "none"}, "STARTTLS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmtpServerFixture server(c.smtp_args);
        RecordingProgress progress;
        const MailOutcome outcome = send(settings(server.port()), progress);
        EXPECT_FALSE(outcome.ok());
        EXPECT_FALSE(outcome.sign_in_needed);
        EXPECT_NE(outcome.error.find(c.error_part), std::string::npos) << outcome.error;
        EXPECT_EQ(server.count(), 0);
        expect_no_token(progress);
    }
}

TEST_F(OAuthMailTest, TheSignInNeedsTheMailboxAddressAsUserName) {
    oauth_->configure({});
    secrets_->save(app::Secret::oauth_refresh_token, "refresh-1");
    app::Settings s = settings(smtp_->port());
    // With the user name cleared, sending fails on the missing setting before the service is asked
    // for a token.
    s.email.Username.clear();
    RecordingProgress progress;
    const MailOutcome outcome = send(s, progress);
    EXPECT_EQ(outcome.status, " - chyba pri odosielaní emailu: Prihláseniu chýba nastavenie: Username (adresa schránky)");
    EXPECT_TRUE(oauth_->requests().empty());
}

}  // namespace
}  // namespace tripdesk::mail
