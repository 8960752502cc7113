#pragma once
// The four kinds of message the program sends: a copy of the logbook, KML or
// HTML output, and the raw day files of a selection with their notes. Each
// reports through Progress like the other long operations and ends with the
// text shown in status panel 2.
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/progress.h"
#include "export/mail/access_token_source.h"
#include "export/mail/mail_addresses.h"
#include "export/mail/mail_message.h"
#include "export/mail/oauth_error.h"
#include "settings/secret_store.h"

namespace tripdesk::mail {

// The progress panel's titles.
inline constexpr TextId kMailLogbookTitle{"ttl_mail_logbook", "Posielanie KJ výstupu na email ..."};
inline constexpr TextId kMailKmlTitle{"ttl_mail_kml", "Posielanie KML výstupu na email"};
inline constexpr TextId kMailGpxTitle{"ttl_mail_gpx", "Posielanie GPX výstupu na email"};
inline constexpr TextId kMailHtmlTitle{"ttl_mail_html", "Posielanie HTML výstupu na email"};
inline constexpr TextId kMailRecordsTitle{"ttl_mail_records", "Posielanie záznamov na email ..."};
inline constexpr TextId kMailWaitTitle{"ttl_mail_wait", "Čakajte prosím na dokončenie !!"};
// Status texts ("%s": the path of a day file, the recipients, why it failed,
// the file's name, the count of files, the counts of sent and skipped).
inline constexpr TextId kAttachingText{"bar_attachment", " - pridávanie prílohy do emailu: \"%s\" ..."};
inline constexpr TextId kSendingText{"bar_mail_sending", " - prebieha odosielanie emailu na adresu: %s"};
inline constexpr TextId kSendFailedText{"bar_mail_failed", " - chyba pri odosielaní emailu: %s"};
inline constexpr TextId kMissingAttachmentText{"bar_mail_attachment_missing", "Chyba pri vkladaní prílohy!"};
inline constexpr TextId kFileSentText{"bar_mail_file_sent", " - email so súborom %s bol úspešne odoslaný ..."};
inline constexpr TextId kPagesSentText{"bar_mail_pages_sent", " - email so %s súbormi bol úspešne odoslaný ..."};
inline constexpr TextId kMailFleetTitle{"ttl_mail_fleet", "Posielanie prehľadu vozového parku na email ..."};
inline constexpr TextId kFleetReportSentText{"bar_mail_fleet_sent",
                                             " - prehľad vozového parku za mesiac %s bol úspešne odoslaný ..."};
inline constexpr TextId kRecordsSentText{
    "bar_mail_records_sent", " - email so %s GPS súbormi (%s vynechaných) bol úspešne odoslaný na email ..."};

// The [EMAIL] settings.
struct MailSettings {
    SmtpServer server;
    // Where the password is kept when the settings hold none; read right
    // before the connection.
    std::shared_ptr<app::SecretStore> secrets;
    // With [EMAIL] Auth=oauth2: gives each message's access token, right
    // before the connection (XOAUTH2 instead of the password).
    std::shared_ptr<AccessTokenSource> oauth;
    std::string address;  // recipients, separated by commas
    std::string sender;
    std::string signature;
};

// What the message covers: vehicle label, period (the selection name
// without the vehicle) and the sending time as the program writes it.
struct MailContext {
    std::string vehicle;
    std::string period;
    std::string sending_time;
};

struct MailOutcome {
    std::string error;   // empty when everything went out as composed
    std::string status;  // the text of status panel 2 (reported in Progress), in Slovak
    // Set when nothing went out because the user must sign in (again):
    // not_signed_in or sign_in_expired. The window says it in a message box.
    std::optional<OAuthFailure> sign_in_needed;
    // Set when nothing went out because the recipients or the sender are
    // missing or unusable: no sign-in, no connection. The window says it in
    // a message box.
    std::optional<AddressProblem> address_problem;
    bool ok() const { return error.empty(); }
};

enum class ExportCopy { logbook, kml, gpx };

// A copy of one written export file. A missing file is reported as an error
// although the message still goes out without it.
MailOutcome send_export_copy(ExportCopy kind, const MailSettings& settings, const MailContext& context,
                             const std::string& file, Progress& progress);

// The pages of an HTML run; pages that do not exist are passed over.
MailOutcome send_html_pages(const MailSettings& settings, const MailContext& context,
                            const std::vector<std::string>& pages, Progress& progress);

// A selected grid row as the main window shows it.
struct DayFileRow {
    std::string date;       // "15/03/09"
    std::string file_name;  // "150309.GPS"
    std::string distance;   // "123.46 km"
    std::string max_speed;  // "87 km/h"
    std::string remark;     // speed warning or empty
};

// The day files of the selected rows with their note files; `folder` is the
// current drive folder the file names are joined to. Rows whose day file is
// missing are counted as skipped. The period of `context` is not used.
MailOutcome send_day_files(const MailSettings& settings, const MailContext& context, const std::string& folder,
                           const std::vector<DayFileRow>& rows, Progress& progress);

// The fleet overview's monthly report: its files (PDF, XLSX) attached. A
// missing file is reported as an error although the message still goes out
// with the others.
MailOutcome send_fleet_report(const MailSettings& settings, const std::string& month,
                              const std::vector<std::string>& files, Progress& progress);

// The sending time as the messages show it: local date and time.
std::string sending_time_text(std::time_t when);

}  // namespace tripdesk::mail
