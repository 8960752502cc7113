#pragma once
// The settings of the mail runs, taken from the program's settings object;
// the program and the command line both use these.
#include <optional>
#include <string>

#include "export/mail/email_delivery.h"
#include "settings/settings.h"

namespace tripdesk::mail {

// [EMAIL]: server, port, login, recipients, sender, signature.
MailSettings mail_settings(const app::Settings& settings);

// The e-mail copy of a written logbook, KML or GPX file, sent when its option
// (EmailKJ, EmailKML, EmailGPX) is on; nullopt when the option is off.
std::optional<MailOutcome> send_copy_when_enabled(ExportCopy kind, const app::Settings& settings,
                                                  const MailContext& context, const std::string& file,
                                                  Progress& progress);

}  // namespace tripdesk::mail
