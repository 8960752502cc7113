/*
 * Routes the SMTP password between the file and a desktop store. smtp_password reads the store
 * only when the file holds no password. settings_for_file moves the password into the store before
 * the file is written.
 */
#include "settings/settings_secrets.h"

#include "common/io_error.h"

namespace tripdesk::app {

std::string smtp_password(const std::string& from_settings, SecretStore& store) {
    if (!from_settings.empty() || store.kind() != SecretStoreKind::desktop) return from_settings;
    return store.load(Secret::smtp_password).value_or("");
}

Settings settings_for_file(const Settings& settings, SecretStore& store, bool store_was_read) {
    Settings out = settings;
    if (store.kind() != SecretStoreKind::desktop || !store_was_read) return out;
    try {
        store.save(Secret::smtp_password, settings.email.Password);
        // Reached only after save returns, so a failed save leaves the password in out.
        out.email.Password.clear();
    } catch (const IoError&) {
        // The store is locked or gone: the file keeps the password.
    }
    return out;
}

}  // namespace tripdesk::app
