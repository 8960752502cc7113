#pragma once
// Where the program keeps its secrets: the SMTP password and the sign-in
// service's refresh token. The desktop's secret store (any Secret Service:
// GNOME Keyring, KWallet, KeePassXC) when one answers on the session bus,
// else the settings file, which is written with owner-only permissions.
//
// Secrets belong to one settings file: two data folders keep two accounts.
#include <memory>
#include <optional>
#include <string>

namespace tripdesk::app {

enum class Secret { smtp_password, oauth_refresh_token };

// The [EMAIL] key that holds the secret in the settings file: "Password",
// "OAuthRefreshToken".
const char* secret_key_name(Secret secret);

enum class SecretStoreKind {
    desktop,        // the desktop's secret store
    settings_file,  // the settings file (owner-only permissions)
};

class SecretStore {
public:
    virtual ~SecretStore() = default;
    virtual SecretStoreKind kind() const = 0;
    // The stored value; nullopt when nothing (or an empty value) is stored.
    // Throws IoError when the store cannot be read.
    virtual std::optional<std::string> load(Secret secret) = 0;
    // Replaces the stored value; an empty value removes it. Throws IoError.
    virtual void save(Secret secret, const std::string& value) = 0;
};

// The secrets of the settings file at `settings_path`: in the desktop's
// secret store when a Secret Service answers, else in that file.
std::unique_ptr<SecretStore> open_secret_store(const std::string& settings_path);

}  // namespace tripdesk::app
