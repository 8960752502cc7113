/*
 * Keeps the secrets as keys of the [EMAIL] section of the settings file. Every call reloads the
 * whole file from path_, and save writes it back in full.
 */
#include "settings/secret_store_file.h"

#include "settings/ini_file.h"

namespace tripdesk::app {

namespace {
constexpr const char* kSection = "EMAIL";
}

SettingsFileSecretStore::SettingsFileSecretStore(std::string settings_path) : path_(std::move(settings_path)) {}

std::optional<std::string> SettingsFileSecretStore::load(Secret secret) {
    auto value = IniFile::load(path_).get(kSection, secret_key_name(secret));
    // A key present with an empty value reads the same as a missing key.
    if (!value || value->empty()) return std::nullopt;
    return value;
}

void SettingsFileSecretStore::save(Secret secret, const std::string& value) {
    // Loading before the change keeps every other key in the file. An empty value removes the key
    // instead of writing it blank.
    IniFile ini = IniFile::load(path_);
    if (value.empty())
        ini.remove(kSection, secret_key_name(secret));
    else
        ini.set(kSection, secret_key_name(secret), value);
    ini.save(path_);
}

}  // namespace tripdesk::app
