#include "settings/secret_store.h"

#include "common/io_error.h"
#include "settings/secret_store_desktop.h"
#include "settings/secret_store_file.h"

namespace tripdesk::app {

namespace {

// A refresh token that a sign-in kept in the settings file while no desktop
// store ran moves into the desktop store and leaves the file, as the
// password does at exit. Should the store refuse it, the file keeps it.
void move_refresh_token_into(SecretStore& desktop, const std::string& settings_path) {
    SettingsFileSecretStore file(settings_path);
    try {
        const auto token = file.load(Secret::oauth_refresh_token);
        if (!token) return;
        desktop.save(Secret::oauth_refresh_token, *token);
        file.save(Secret::oauth_refresh_token, "");
    } catch (const IoError&) {
    }
}

}  // namespace

const char* secret_key_name(Secret secret) {
    return secret == Secret::smtp_password ? "Password" : "OAuthRefreshToken";
}

std::unique_ptr<SecretStore> open_secret_store(const std::string& settings_path) {
    if (auto desktop = DesktopSecretStore::connect(settings_path)) {
        move_refresh_token_into(*desktop, settings_path);
        return desktop;
    }
    return std::make_unique<SettingsFileSecretStore>(settings_path);
}

}  // namespace tripdesk::app
