#pragma once
// Secrets kept in the settings file itself, under [EMAIL]: where no secret
// store runs. The file is rewritten atomically with owner-only permissions,
// every other line kept.
#include <string>

#include "settings/secret_store.h"

namespace tripdesk::app {

class SettingsFileSecretStore final : public SecretStore {
public:
    explicit SettingsFileSecretStore(std::string settings_path);
    SecretStoreKind kind() const override { return SecretStoreKind::settings_file; }
    std::optional<std::string> load(Secret secret) override;
    void save(Secret secret, const std::string& value) override;

private:
    std::string path_;
};

}  // namespace tripdesk::app
