// The mail sign-in against a local OAuth service over HTTPS: the device
// authorisation grant with its polling answers, the refresh of access
// tokens, and the refresh token in the settings-file store.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "export/mail/mail_sign_in.h"
#include "export/mail/mail_settings.h"
#include "export/mail/oauth_error.h"
#include "settings/secret_store_file.h"
#include "support/local_server.h"
#include "support/oauth_service.h"
#include "support/temp_folder.h"

namespace tripdesk::mail {
namespace {

using std::chrono::seconds;
using testing::TempFolder;

// Each test gets the suite's certificate folder, its own local OAuth service built from that
// certificate, and its own temporary folder for the settings file, so stored tokens never leak
// between tests.
class OAuthSignInTest : public ::testing::Test {
protected:
    // Runs once before any fixture object exists, so every test's service_ initializer already
    // finds certificate_ set.
    static void SetUpTestSuite() {
        certificate_ = new TempFolder;
        testing::make_self_signed_certificate(certificate_->path());
    }
    // Removes the certificate folder after the last test of the suite.
    static void TearDownTestSuite() { delete certificate_; }

    void configure(const nlohmann::json& config) { service_.configure(config); }
    std::vector<testing::LoggedRequest> requests() const { return service_.requests(); }
    OAuthConfig config() const { return service_.config(); }
    std::string base() const { return service_.base(); }
    // The settings file that every secret store in a test reads and writes; the name is used as it
    // stands.
    std::string settings_path() const { return dir_.path() + "MARVEK7_tripdesk.ini"; }

    static TempFolder* certificate_;
    // This default initializer runs in each test's constructor, after SetUpTestSuite, so the
    // dereference sees the created folder.
    testing::OAuthService service_{certificate_->path()};
    TempFolder dir_;
    NoProgress progress_;
};

// Null until SetUpTestSuite creates the folder.
TempFolder* OAuthSignInTest::certificate_ = nullptr;

// Records the waits between polls instead of sleeping; `cancel_at` makes the
// n-th wait (from 1) answer "cancelled".
struct RecordedWaits {
    std::vector<int> waits;
    size_t cancel_at = 0;
    // The returned callback captures this, so the RecordedWaits must outlive the sign_in call that
    // uses it.
    PollWait wait() {
        return [this](seconds s) {
            waits.push_back(static_cast<int>(s.count()));
            // The callback returns true to keep polling. With cancel_at 0 it never returns false,
            // because the size is at least 1 after the push. With cancel_at 2, the first call
            // gives size 1 (true) and the second gives size 2 (false).
            return waits.size() != cancel_at;
        };
    }
};

TEST_F(OAuthSignInTest, PollingFollowsTheServiceAnswersUntilTheRefreshTokenIsStored) {
    struct Case {
        const char* name;
        nlohmann::json service;
        std::vector<int> waits;
    };
    // Each poll is preceded by one wait. For "pending,slow_down,pending,success" there are four
    // polls: waits 1 and 1 come before the first two, and the slow_down answer raises the interval
    // to 1+5=6 for the remaining two waits, giving 1,1,6,6.
    const Case cases[] = {
        {"pending twice", {{"polls", "pending,pending,success"}}, {1, 1, 1}},
        {"slow_down adds five seconds for good", {{"polls", "pending,slow_down,pending,success"}}, {1, 1, 6, 6}},
        {"longer announced interval", {{"interval", 3}, {"polls", "pending,success"}}, {3, 3}},
        {"address named verification_url", {{"reply_style", "google"}}, {1}},
        {"numbers sent as strings", {{"reply_style", "strings"}, {"interval", 2}}, {2}},
        {"control characters in the code", {{"user_code", "WDJB\x1b[2J-MJHT\r\n"}}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a token stored by an earlier case would satisfy the refresh-token check
        // below even if this case stored nothing; a missing file makes remove fail harmlessly.
        std::remove(settings_path().c_str());
        configure(c.service);
        app::SettingsFileSecretStore store(settings_path());
        RecordedWaits recorded;
        std::vector<DeviceAuthorization> shown;
        // Every DeviceAuthorization passed to the display callback is kept, so the check below
        // proves it is shown exactly once.
        sign_in(config(), store, [&](const DeviceAuthorization& a) { shown.push_back(a); }, recorded.wait(),
                progress_);

        EXPECT_EQ(recorded.waits, c.waits);
        ASSERT_EQ(shown.size(), 1u);
        // Shown on a terminal: no control character survives.
        EXPECT_EQ(shown[0].user_code, c.service.contains("user_code") ? "WDJB[2J-MJHT" : "WDJB-MJHT");
        EXPECT_EQ(shown[0].verification_uri, base() + "/verify");
        EXPECT_EQ(store.load(app::Secret::oauth_refresh_token), "refresh-1");

        const auto logged = requests();
        // One device-code request plus one token request per wait, e.g. 1 + 4 for the slow_down
        // case.
        ASSERT_EQ(logged.size(), 1 + c.waits.size());
        EXPECT_EQ(logged[0].path, "/device");
        EXPECT_EQ(logged[0].form["scope"], "smtp offline_access");
        for (size_t i = 1; i < logged.size(); ++i) {
            EXPECT_EQ(logged[i].path, "/token");
            EXPECT_EQ(logged[i].form["grant_type"], "urn:ietf:params:oauth:grant-type:device_code");
            EXPECT_EQ(logged[i].form["device_code"], "device-1");
            EXPECT_EQ(logged[i].form["client_id"], "client-1");
        }
    }
}

TEST_F(OAuthSignInTest, ASignInThatEndsWithoutConfirmationStoresNothing) {
    struct Case {
        const char* name;
        nlohmann::json service;
        size_t cancel_at;
        OAuthFailure failure;
        size_t polls;
    };
    // cancel_at is the wait that answers "cancelled" (0 for none), and polls is the number of
    // token requests expected. "user cancelled the second wait" polls once: the first wait passes,
    // the poll says pending, and the second wait stops before any further poll. "unknown client"
    // fails at the device request itself, so it polls 0 times.
    const Case cases[] = {
        {"code expired at the service", {{"polls", "pending,expired_token"}}, 0, OAuthFailure::code_expired, 2},
        {"user refused", {{"polls", "pending,access_denied"}}, 0, OAuthFailure::denied, 2},
        // The fourth wait would pass the code's announced lifetime of 3 s.
        {"lifetime over without an answer", {{"expires_in", 3}, {"polls", "pending"}}, 0, OAuthFailure::code_expired,
         3},
        {"user cancelled the second wait", {{"polls", "pending,success"}}, 2, OAuthFailure::cancelled, 1},
        {"unknown client", {{"client_id", "other"}}, 0, OAuthFailure::service, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        configure(c.service);
        // The settings file is not removed between cases. This still works because no case stores
        // a token, so the nullopt check stays meaningful.
        app::SettingsFileSecretStore store(settings_path());
        RecordedWaits recorded;
        recorded.cancel_at = c.cancel_at;
        try {
            sign_in(config(), store, [](const DeviceAuthorization&) {}, recorded.wait(), progress_);
            ADD_FAILURE() << "sign-in succeeded";
        } catch (const OAuthError& e) {
            EXPECT_EQ(e.failure(), c.failure) << e.what();
            // None of these failures asks for a new sign-in. needs_sign_in is true only for the
            // refresh failures tested further down.
            EXPECT_FALSE(e.needs_sign_in());
        }
        EXPECT_EQ(store.load(app::Secret::oauth_refresh_token), std::nullopt);
        const auto logged = requests();
        EXPECT_EQ(logged.size(), c.polls + 1) << "requests: device code, then each poll";
    }
}

TEST_F(OAuthSignInTest, EachSendingGetsAFreshAccessTokenFromTheStoredRefreshToken) {
    configure({{"access_token", "access-7"}});
    auto store = std::make_shared<app::SettingsFileSecretStore>(settings_path());
    store->save(app::Secret::oauth_refresh_token, "refresh-1");
    OAuthAccessTokens tokens(config(), store);
    // Two calls give two refresh requests (checked below): the access token is fetched anew each
    // time from the stored refresh token.
    EXPECT_EQ(tokens.access_token(progress_), "access-7");
    EXPECT_EQ(tokens.access_token(progress_), "access-7");
    const auto logged = requests();
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0].form["grant_type"], "refresh_token");
    EXPECT_EQ(logged[0].form["refresh_token"], "refresh-1");
    EXPECT_EQ(logged[0].form["scope"], "smtp offline_access");
}

TEST_F(OAuthSignInTest, ARefreshTokenTheServiceReplacesIsStoredAtOnce) {
    configure({{"rotate", "refresh-2"}});
    auto store = std::make_shared<app::SettingsFileSecretStore>(settings_path());
    store->save(app::Secret::oauth_refresh_token, "refresh-1");
    // One refresh is enough: the rotated refresh token is already in the store when access_token
    // returns.
    OAuthAccessTokens(config(), store).access_token(progress_);
    EXPECT_EQ(store->load(app::Secret::oauth_refresh_token), "refresh-2");
}

TEST_F(OAuthSignInTest, ARevokedOrMissingRefreshTokenAsksToSignInAgainWithoutShowingIt) {
    configure({});
    auto store = std::make_shared<app::SettingsFileSecretStore>(settings_path());
    OAuthAccessTokens tokens(config(), store);
    try {
        // The store holds no refresh token yet.
        tokens.access_token(progress_);
        ADD_FAILURE() << "a token without sign-in";
    } catch (const OAuthError& e) {
        EXPECT_EQ(e.failure(), OAuthFailure::not_signed_in);
        EXPECT_TRUE(e.needs_sign_in());
    }
    // The not_signed_in failure is decided locally, before any contact with the service.
    EXPECT_TRUE(requests().empty()) << "nothing to ask the service without a refresh token";

    // A token the service does not accept, so the refresh request is refused.
    store->save(app::Secret::oauth_refresh_token, "revoked-token-9");
    try {
        tokens.access_token(progress_);
        ADD_FAILURE() << "a revoked refresh token was accepted";
    } catch (const OAuthError& e) {
        EXPECT_EQ(e.failure(), OAuthFailure::sign_in_expired);
        EXPECT_TRUE(e.needs_sign_in());
        const std::string text = e.what();
        // The message must carry the sign-in-again instruction and the command name, but never the
        // refused token itself.
        EXPECT_NE(text.find("prihláste sa znova"), std::string::npos) << text;
        EXPECT_NE(text.find("tripdesk mail login"), std::string::npos) << text;
        EXPECT_EQ(text.find("revoked-token-9"), std::string::npos) << text;
    }
    EXPECT_EQ(store->load(app::Secret::oauth_refresh_token), "revoked-token-9") << "kept for the user to replace";
}

// Missing fields and an unusable tenant are reported as settings failures. Transport problems
// (plain http, no listener, an untrusted certificate) are reported as connection failures.
TEST_F(OAuthSignInTest, IncompleteOrUnsafeSettingsStopBeforeAnyRequest) {
    configure({});
    struct Case {
        const char* name;
        std::function<void(OAuthConfig&)> change;
        OAuthFailure failure;
    };
    const Case cases[] = {
        {"no client ID", [](OAuthConfig& c) { c.client_id.clear(); }, OAuthFailure::settings},
        {"no token endpoint", [](OAuthConfig& c) { c.token_endpoint.clear(); }, OAuthFailure::settings},
        {"no scope", [](OAuthConfig& c) { c.scope.clear(); }, OAuthFailure::settings},
        {"tenant that would change the address",
         [](OAuthConfig& c) {
             c.provider = OAuthProvider::microsoft;
             // The '/' and '?' would alter the path and query of the Microsoft endpoints, into
             // which the tenant is inserted (see the preset test).
             c.tenant = "evil.example/x?";
         },
         OAuthFailure::settings},
        {"plain http", [this](OAuthConfig& c) { c.device_endpoint = "http://127.0.0.1:" + std::to_string(service_.port()) + "/device"; },
         OAuthFailure::connection},
        {"service not running",
         [](OAuthConfig& c) { c.device_endpoint = "https://127.0.0.1:" + std::to_string(testing::unused_port()) + "/device"; },
         OAuthFailure::connection},
        {"certificate not trusted", [](OAuthConfig& c) { c.ca_file.clear(); }, OAuthFailure::connection},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OAuthConfig config = this->config();
        c.change(config);
        app::SettingsFileSecretStore store(settings_path());
        RecordedWaits recorded;
        try {
            sign_in(config, store, [](const DeviceAuthorization&) {}, recorded.wait(), progress_);
            ADD_FAILURE() << "sign-in succeeded";
        } catch (const OAuthError& e) {
            EXPECT_EQ(e.failure(), c.failure) << e.what();
        }
    }
    // The service logged nothing across all cases, including the port it really listens on.
    EXPECT_TRUE(requests().empty());
}

// Setting mistakes are named before any request: a misspelt provider with
// the known ones (not as a missing endpoint), an http:// address with the
// need for https (not as curl's "unsupported protocol").
TEST_F(OAuthSignInTest, SettingMistakesSayWhatIsWrong) {
    configure({});
    app::Settings settings;
    // A misspelt name, which oauth_config must report as unknown rather than turn into a custom
    // service with missing endpoints.
    settings.email.OAuthProvider = "microsft";
    settings.email.OAuthClientId = "client-1";
    const std::string http_device = "http://127.0.0.1:" + std::to_string(service_.port()) + "/device";
    OAuthConfig http = config();
    http.device_endpoint = http_device;
    struct Case {
        const char* name;
        OAuthConfig config;
        OAuthFailure failure;
        std::string text;
    };
    const Case cases[] = {
        {"unknown provider", oauth_config(settings), OAuthFailure::settings,
         "Prihláseniu chýba nastavenie: OAuthProvider=microsft je neznáma služba, známe sú microsoft, google a "
         "custom"},
        {"plain http", http, OAuthFailure::connection,
         "Spojenie so službou prihlásenia zlyhalo: prihlásenie potrebuje adresu https://, nie " + http_device},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::SettingsFileSecretStore store(settings_path());
        RecordedWaits recorded;
        try {
            sign_in(c.config, store, [](const DeviceAuthorization&) {}, recorded.wait(), progress_);
            ADD_FAILURE() << "sign-in succeeded";
        } catch (const OAuthError& e) {
            EXPECT_EQ(e.failure(), c.failure);
            // The whole text is compared, so any change in wording must be made here too.
            EXPECT_EQ(std::string(e.what()), c.text);
        }
    }
    EXPECT_TRUE(requests().empty());
    // An empty setting is the custom service, as before.
    settings.email.OAuthProvider.clear();
    EXPECT_EQ(oauth_config(settings).provider, OAuthProvider::custom);
    // unknown_provider stays empty, so no unknown-provider error is raised.
    EXPECT_EQ(oauth_config(settings).unknown_provider, "");
}

// A hostile or broken service: its error text reaches the terminal without
// control sequences (a clear-screen and a window-title sequence here), and a
// reply beyond 1 MiB is cut off with a text that says so, not read whole.
TEST_F(OAuthSignInTest, TheServicesRepliesAreCleanedAndCapped) {
    struct Case {
        const char* name;
        nlohmann::json service;
        OAuthFailure failure;
        std::string text;
    };
    const Case cases[] = {
        {"control sequences",
         {{"client_id", "other"}, {"description", "\u001b[2J\u001b]0;owned\u0007unknown \u009bclient\r\n"}},
         OAuthFailure::service,
         "Služba prihlásenia odmietla požiadavku: invalid_client ([2J]0;ownedunknown client)"},
        {"reply of 2 MiB",
         {{"pad_bytes", 2 << 20}},
         OAuthFailure::connection,
         "Spojenie so službou prihlásenia zlyhalo: odpoveď servera je väčšia ako 1 MiB, prenos bol prerušený"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        configure(c.service);
        app::SettingsFileSecretStore store(settings_path());
        RecordedWaits recorded;
        try {
            sign_in(config(), store, [](const DeviceAuthorization&) {}, recorded.wait(), progress_);
            ADD_FAILURE() << "sign-in succeeded";
        } catch (const OAuthError& e) {
            EXPECT_EQ(e.failure(), c.failure);
            EXPECT_EQ(std::string(e.what()), c.text);
        }
    }
}

TEST(OAuthProviderTest, PresetsNameTheServicesEndpointsAndSmtpServers) {
    OAuthConfig microsoft;
    // With no tenant set, the Microsoft endpoints use "organizations" in the tenant position.
    EXPECT_EQ(oauth_endpoints(microsoft).token, "https://login.microsoftonline.com/organizations/oauth2/v2.0/token");
    microsoft.tenant = "contoso.onmicrosoft.com";
    const OAuthEndpoints ms = oauth_endpoints(microsoft);
    // The tenant is placed verbatim as a path segment of the endpoint address.
    EXPECT_EQ(ms.device_authorization, "https://login.microsoftonline.com/contoso.onmicrosoft.com/oauth2/v2.0/devicecode");
    EXPECT_EQ(ms.scope, "https://outlook.office.com/SMTP.Send offline_access");
    EXPECT_EQ(smtp_preset(OAuthProvider::microsoft)->host, std::string("smtp.office365.com"));
    EXPECT_EQ(smtp_preset(OAuthProvider::google)->port, 587);
    OAuthConfig google;
    google.provider = OAuthProvider::google;
    EXPECT_EQ(oauth_endpoints(google).scope, "https://mail.google.com/");
    // The custom provider has no SMTP preset, so the user's own server is kept.
    EXPECT_FALSE(smtp_preset(OAuthProvider::custom));

    EXPECT_EQ(parse_auth_method("OAuth2"), AuthMethod::oauth2);
    // An inexact name falls back to password rather than failing. By contrast,
    // parse_oauth_provider answers nullopt for a name it does not know, while accepting the
    // capitalised "Google".
    EXPECT_EQ(parse_auth_method("oauth"), AuthMethod::password);
    EXPECT_EQ(parse_oauth_provider("Google"), OAuthProvider::google);
    EXPECT_EQ(parse_oauth_provider("yahoo"), std::nullopt);
}

}  // namespace
}  // namespace tripdesk::mail
