#include "settings/secret_store.h"

#include "settings/secret_store_desktop.h"
#include "settings/secret_store_file.h"

namespace tripdesk::app {

const char* secret_key_name(Secret secret) {
    return secret == Secret::smtp_password ? "Password" : "OAuthRefreshToken";
}

std::unique_ptr<SecretStore> open_secret_store(const std::string& settings_path) {
    if (auto desktop = DesktopSecretStore::connect(settings_path)) return desktop;
    return std::make_unique<SettingsFileSecretStore>(settings_path);
}

}  // namespace tripdesk::app
