// The secret stores: the desktop's (a Secret Service on the session bus) and
// the settings file where none runs. CTest runs this program twice: without
// any session bus, and on a private bus with GNOME Keyring
// (with_secret_service.sh, TRIPDESK_EXPECT_SECRET_SERVICE=1).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <vector>

#include "settings/settings_file.h"
#include "support/temp_folder.h"
#include "common/atomic_file.h"
#include "common/file_system.h"
#include "common/io_error.h"
#include "settings/secret_store.h"
#include "settings/secret_store_file.h"
#include "settings/settings_secrets.h"

namespace tripdesk::app {
namespace {

bool secret_service_expected() {
    const char* flag = std::getenv("TRIPDESK_EXPECT_SECRET_SERVICE");
    return flag && std::string(flag) == "1";
}

class SecretStoreTest : public ::testing::Test {
protected:
    std::string settings_path() const { return folder_.file("MARVEK7_tripdesk.ini"); }
    std::string settings_text() const {
        struct stat st {};
        return ::stat(settings_path().c_str(), &st) == 0 ? read_whole_file(settings_path()) : std::string();
    }
    testing::TempFolder folder_;
};

TEST_F(SecretStoreTest, TheDesktopStoreIsUsedExactlyWhenASecretServiceRuns) {
    EXPECT_EQ(open_secret_store(settings_path())->kind(),
              secret_service_expected() ? SecretStoreKind::desktop : SecretStoreKind::settings_file);
}

TEST_F(SecretStoreTest, EachSecretIsKeptReplacedAndRemovedOnItsOwn) {
    const auto store = open_secret_store(settings_path());
    EXPECT_EQ(store->load(Secret::oauth_refresh_token), std::nullopt);
    store->save(Secret::oauth_refresh_token, "refresh-1");
    store->save(Secret::smtp_password, "heslo é 1");
    EXPECT_EQ(store->load(Secret::oauth_refresh_token), "refresh-1");
    EXPECT_EQ(store->load(Secret::smtp_password), "heslo é 1");
    store->save(Secret::oauth_refresh_token, "refresh-2");
    EXPECT_EQ(store->load(Secret::oauth_refresh_token), "refresh-2");
    store->save(Secret::oauth_refresh_token, "");
    EXPECT_EQ(store->load(Secret::oauth_refresh_token), std::nullopt);
    EXPECT_EQ(store->load(Secret::smtp_password), "heslo é 1");

    // Another settings file is another account.
    testing::TempFolder other;
    EXPECT_EQ(open_secret_store(other.file("MARVEK7_tripdesk.ini"))->load(Secret::smtp_password), std::nullopt);
    // Opened again, the store finds what was kept.
    EXPECT_EQ(open_secret_store(settings_path())->load(Secret::smtp_password), "heslo é 1");
}

TEST_F(SecretStoreTest, TheSettingsFileKeepsEveryOtherLineAndOnlyItsOwnerMayReadIt) {
    write_file_atomically(settings_path(), "; made by hand\n[EMAIL]\nHost=smtp.example.sk\n[CAR_LIST]\nBA123XY=Octavia\n");
    SettingsFileSecretStore store(settings_path());
    store.save(Secret::oauth_refresh_token, "refresh-1");
    EXPECT_EQ(settings_text(),
              "; made by hand\n[EMAIL]\nHost=smtp.example.sk\nOAuthRefreshToken=refresh-1\n[CAR_LIST]\nBA123XY=Octavia\n");
    struct stat st {};
    ASSERT_EQ(::stat(settings_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SecretStoreTest, TheDesktopStoreKeepsSecretsOutOfTheSettingsFile) {
    if (!secret_service_expected()) GTEST_SKIP() << "runs on the private session bus only";
    write_file_atomically(settings_path(), "[EMAIL]\nHost=smtp.example.sk\n");
    open_secret_store(settings_path())->save(Secret::oauth_refresh_token, "refresh-1");
    EXPECT_EQ(settings_text(), "[EMAIL]\nHost=smtp.example.sk\n");
}

// A refresh token from a run without a desktop store, in clear text in the
// settings file: once a store runs, it moves there and leaves the file.
TEST_F(SecretStoreTest, AnOldRefreshTokenMovesFromTheFileIntoTheDesktopStore) {
    write_file_atomically(settings_path(), "[EMAIL]\nHost=smtp.example.sk\nOAuthRefreshToken=refresh-old\n[X]\nY=1\n");
    const auto store = open_secret_store(settings_path());
    EXPECT_EQ(store->load(Secret::oauth_refresh_token), "refresh-old");
    if (!secret_service_expected()) {
        EXPECT_NE(settings_text().find("refresh-old"), std::string::npos) << "the file is the store";
        return;
    }
    EXPECT_EQ(settings_text(), "[EMAIL]\nHost=smtp.example.sk\n[X]\nY=1\n");
    EXPECT_EQ(open_secret_store(settings_path())->load(Secret::oauth_refresh_token), "refresh-old");
}

// The password through a whole run of the program: read at start, written
// at exit, read again at the next start.
TEST_F(SecretStoreTest, ThePasswordLivesInTheDesktopStoreWhenThereIsOneAndIsNeverLost) {
    const bool desktop = secret_service_expected();
    const auto store = open_secret_store(settings_path());
    Settings settings = default_settings("/home/test");
    settings.email.Password = "heslo-1";
    ASSERT_TRUE(save_settings_file(settings_path(), settings_for_file(settings, *store, true), [](auto&) { return false; }));
    EXPECT_EQ(settings_text().find("heslo-1") == std::string::npos, desktop) << settings_text();

    const Settings next_start = load_settings_file(settings_path(), default_settings("/home/test")).settings;
    EXPECT_EQ(smtp_password(next_start.email.Password, *store), "heslo-1");

    // A password typed into the file by hand wins, and moves into the
    // desktop store at the next exit.
    write_file_atomically(settings_path(), "[EMAIL]\nPassword=heslo-2\n");
    const Settings edited = load_settings_file(settings_path(), default_settings("/home/test")).settings;
    EXPECT_EQ(smtp_password(edited.email.Password, *store), "heslo-2");
    save_settings_file(settings_path(), settings_for_file(edited, *store, true), [](auto&) { return false; });
    EXPECT_EQ(settings_text().find("heslo-2") == std::string::npos, desktop) << settings_text();
    EXPECT_EQ(smtp_password(load_settings_file(settings_path(), default_settings("/home/test")).settings.email.Password,
                            *store),
              "heslo-2");
}

// A desktop store that holds a password but does not answer a lookup (a
// locked keyring, a service that went away); it records what is saved.
class UnreadableDesktopStore final : public SecretStore {
public:
    SecretStoreKind kind() const override { return SecretStoreKind::desktop; }
    std::optional<std::string> load(Secret) override { throw IoError("Čítanie z úložiska hesiel zlyhalo: locked"); }
    void save(Secret, const std::string& value) override { saved.push_back(value); }
    std::vector<std::string> saved;
};

// The program started without the stored password: its exit must not
// replace that password with the empty one it has, and a password typed
// meanwhile stays in the file rather than being lost.
TEST(SmtpPassword, AStoreThatCouldNotBeReadAtStartIsLeftAloneAtExit) {
    UnreadableDesktopStore store;
    Settings settings = default_settings("/home/test");
    bool store_was_read = true;
    try {
        settings.email.Password = smtp_password("", store);
    } catch (const IoError&) {
        store_was_read = false;
    }
    ASSERT_FALSE(store_was_read);
    EXPECT_EQ(settings_for_file(settings, store, store_was_read).email.Password, "");
    settings.email.Password = "nové heslo";
    EXPECT_EQ(settings_for_file(settings, store, store_was_read).email.Password, "nové heslo");
    EXPECT_TRUE(store.saved.empty());

    // Read at start, the store takes the password and the file keeps none.
    EXPECT_EQ(settings_for_file(settings, store, true).email.Password, "");
    EXPECT_EQ(store.saved, std::vector<std::string>{"nové heslo"});
}

}  // namespace
}  // namespace tripdesk::app
