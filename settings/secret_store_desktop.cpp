/*
 * Keeps each secret as a libsecret password item, found by two string attributes: the settings
 * file's path and the key name from secret_key_name. connect opens a Secret Service session first,
 * so an absent service shows up before any secret is touched. It also fixes the path string that
 * every later lookup, clear and store passes. load and save pass the same attribute pairs, so an
 * item is found again only under exactly that path string.
 */
#include "settings/secret_store_desktop.h"

#include <libsecret/secret.h>

#include <filesystem>

#include "common/io_error.h"

namespace tripdesk::app {

namespace {

// Built once, on the first call. The entry with a null name ends the attribute list, and the
// trailing zeros fill the reserved fields.
const SecretSchema* schema() {
    static const SecretSchema s = {
        "sk.marvek7.Tripdesk.Secret",
        SECRET_SCHEMA_NONE,
        {
            {"settings", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"key", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &s;
}

// Owns the GError that a libsecret call may set and frees it when the holder leaves scope,
// including during the throw from check.
struct ErrorHolder {
    GError* error = nullptr;
    ~ErrorHolder() {
        if (error) g_error_free(error);
    }
    // Throws IoError naming the failed step when the call set an error.
    void check(const char* what) const {
        if (error) throw IoError(std::string(what) + ": " + error->message);
    }
};

std::string label_of(Secret secret, const std::string& settings_path) {
    // The label is the item's display name in the keyring. The path in it tells apart the items of
    // different settings files.
    const char* what = secret == Secret::smtp_password ? "heslo SMTP" : "obnovovací token prihlásenia e-mailu";
    return std::string("MARVEK7 Tripdesk: ") + what + " (" + settings_path + ")";
}

}  // namespace

DesktopSecretStore::DesktopSecretStore(std::string settings_path) : settings_path_(std::move(settings_path)) {}

std::unique_ptr<DesktopSecretStore> DesktopSecretStore::connect(const std::string& settings_path) {
    // Opening a session is a call the service must answer (a service that is
    // only activatable gets started); a missing bus or service fails here.
    ErrorHolder holder;
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &holder.error);
    if (!service) return nullptr;
    // Only the session's success matters here, so the service object is released at once.
    g_object_unref(service);
    std::error_code ec;
    // The canonical form gives the same attribute however the path was spelled, even for a file
    // not yet created. On error, a lexically normalised absolute path is used instead.
    std::filesystem::path absolute = std::filesystem::weakly_canonical(settings_path, ec);
    if (ec) absolute = std::filesystem::absolute(settings_path).lexically_normal();
    return std::unique_ptr<DesktopSecretStore>(new DesktopSecretStore(absolute.string()));
}

std::optional<std::string> DesktopSecretStore::load(Secret secret) {
    ErrorHolder holder;
    gchar* value = secret_password_lookup_sync(schema(), nullptr, &holder.error, "settings", settings_path_.c_str(),
                                               "key", secret_key_name(secret), nullptr);
    // The check comes before the null test, so a failed read throws instead of looking like an
    // empty store.
    holder.check("Čítanie z úložiska hesiel zlyhalo");
    if (!value) return std::nullopt;
    std::string text(value);
    secret_password_free(value);
    if (text.empty()) return std::nullopt;
    return text;
}

void DesktopSecretStore::save(Secret secret, const std::string& value) {
    ErrorHolder holder;
    if (value.empty()) {
        // The call's boolean result is ignored and only a set error throws, so clearing an absent
        // item passes quietly.
        secret_password_clear_sync(schema(), nullptr, &holder.error, "settings", settings_path_.c_str(), "key",
                                   secret_key_name(secret), nullptr);
        holder.check("Mazanie v úložisku hesiel zlyhalo");
        return;
    }
    const std::string label = label_of(secret, settings_path_);
    // Storing with the same attributes replaces the earlier item in the default collection instead
    // of adding a second one.
    secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(), nullptr,
                               &holder.error, "settings", settings_path_.c_str(), "key", secret_key_name(secret),
                               nullptr);
    holder.check("Uloženie do úložiska hesiel zlyhalo");
}

}  // namespace tripdesk::app
