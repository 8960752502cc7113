#include "export/mail/mail_settings.h"

namespace tripdesk::mail {

MailSettings mail_settings(const app::Settings& settings) {
    const auto& e = settings.email;
    MailSettings m;
    m.server.host = e.Host;
    m.server.port = e.Port;
    m.server.username = e.Username;
    m.server.password = e.Password;
    m.address = e.Address;
    m.sender = e.Sender;
    m.signature = e.Signature;
    return m;
}

std::optional<MailOutcome> send_copy_when_enabled(ExportCopy kind, const app::Settings& settings,
                                                  const MailContext& context, const std::string& file,
                                                  Progress& progress) {
    const auto& e = settings.frm_setexp;
    const bool enabled = kind == ExportCopy::logbook ? e.EmailKJ : kind == ExportCopy::kml ? e.EmailKML : e.EmailGPX;
    if (!enabled) return std::nullopt;
    return send_export_copy(kind, mail_settings(settings), context, file, progress);
}

}  // namespace tripdesk::mail
