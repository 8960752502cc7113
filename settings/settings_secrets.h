#pragma once
// The SMTP password between the settings object and the secret store: the
// windows edit it in the settings object like every other setting; a
// desktop secret store keeps it instead of the settings file.
#include "settings/settings.h"
#include "settings/secret_store.h"

namespace tripdesk::app {

// The password to use: the settings file's when it holds one (typed there by
// hand, kept by an earlier version, or where no secret store runs), else the
// desktop store's. Throws IoError when the store cannot be read.
std::string smtp_password(const std::string& from_settings, SecretStore& store);

// The settings as the file gets them at exit. A desktop store takes the
// password and the file keeps none; when the store refuses it, the file
// keeps it, so the password is never lost. `store_was_read`: smtp_password
// read the store at start. When it could not (locked, not answering), the
// store is left alone and the file keeps what the settings hold, so the
// empty password the program started with never replaces the stored one.
Settings settings_for_file(const Settings& settings, SecretStore& store, bool store_was_read);

}  // namespace tripdesk::app
