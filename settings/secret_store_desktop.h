#pragma once
// Secrets in the desktop's secret store through libsecret (the Secret
// Service interface on the session bus). Each item carries the settings
// file's absolute path and the secret's key name as attributes, so the
// items of two data folders stay apart.
#include <memory>
#include <string>

#include "settings/secret_store.h"

namespace tripdesk::app {

class DesktopSecretStore final : public SecretStore {
public:
    // A store when a Secret Service answers on the session bus; nullptr when
    // there is no session bus or no service on it.
    static std::unique_ptr<DesktopSecretStore> connect(const std::string& settings_path);

    SecretStoreKind kind() const override { return SecretStoreKind::desktop; }
    std::optional<std::string> load(Secret secret) override;
    void save(Secret secret, const std::string& value) override;

private:
    explicit DesktopSecretStore(std::string settings_path);
    std::string settings_path_;  // absolute
};

}  // namespace tripdesk::app
