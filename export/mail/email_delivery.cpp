/*
 * Composes and sends the program's mail messages. Each public sender sets up the progress panel
 * and builds a MailMessage with new_message, a body of head, details and closing, and attachments
 * for the files that exist. It then hands the message to deliver. deliver checks the addresses,
 * gets the login through server_with_login right before sending, and turns the result into a
 * MailOutcome and the status text. An error found while composing, such as a missing attachment,
 * does not stop the message going out.
 */
#include "export/mail/email_delivery.h"

#include "common/c_format.h"
#include "common/file_system.h"
#include "common/io_error.h"
#include "common/long_time_format.h"
#include "common/trimmed.h"
#include "export/mail/mail_notes.h"
#include "settings/settings_secrets.h"
#include "track/day_file_walk.h"

namespace tripdesk::mail {

namespace {

const std::string kFooter =
    "Tento email bol vygenerovaný automaticky programom MARVEK7 Tripdesk\r\n"
    "www.marvek7-tripdesk.sk, podpora@marvek7-tripdesk.sk, tel.: +421 2 4000 4700";
const std::string kGreeting = "S pozdravom ...";

std::string base_name(const std::string& path) {
    // Both slash kinds separate folders, so Windows and POSIX paths give the same bare name.
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string subject(const std::string& vehicle, const char* what) {
    return "SPZ [" + vehicle + "] - " + what;
}

std::string head(const MailContext& context) {
    return "ŠPZ vozidla: " + context.vehicle + ", dátum a čas odoslania: " + context.sending_time;
}

std::string closing(const MailSettings& settings) {
    return kGreeting + "\r\n" + settings.signature + "\r\n\r\n" + kFooter;
}

// A fresh message with the sender, the recipients and the subject.
MailMessage new_message(const MailSettings& settings, std::string subject_text) {
    MailMessage message;
    message.sender = std::string(trimmed(settings.sender));
    message.recipients = split_addresses(settings.address);
    message.subject = std::move(subject_text);
    return message;
}

// The server with its login: the stored password, or with a sign-in a fresh
// access token for this message. Throws OAuthError, or IoError when the
// secret store cannot be read or a replaced refresh token not stored.
SmtpServer server_with_login(const MailSettings& settings, Progress& progress) {
    // Works on a copy, so the password or token read here never goes back into the settings.
    SmtpServer server = settings.server;
    if (settings.oauth) {
        // A sign-in without a username is refused before any token is requested.
        if (server.username.empty()) throw OAuthError(OAuthFailure::settings, "Username (adresa schránky)");
        server.oauth_token = settings.oauth->access_token(progress);
    } else if (!server.username.empty() && settings.secrets) {
        server.password = app::smtp_password(server.password, *settings.secrets);
    }
    return server;
}

// Sends and turns the result into the status text; an error of the send
// replaces one found while composing.
MailOutcome deliver(const MailSettings& settings, const MailMessage& message, std::optional<Text> error,
                    const Text& success, Progress& progress) {
    // Checked before the sign-in too, which would ask a service for a token.
    if (auto problem = address_problem(message.recipients, message.sender)) {
        // An address problem returns at once, with no sign-in and no connection, and the outcome
        // carries the problem for the window's message box.
        const Text why = address_problem_message(*problem);
        const Text status(kSendFailedText, why);
        MailOutcome outcome;
        outcome.error = why.slovak();
        outcome.status = status.slovak();
        outcome.address_problem = std::move(problem);
        progress.status(status);
        return outcome;
    }
    progress.status(Text(kSendingText, settings.address));
    // Lets the window show the sending text before the send blocks.
    progress.pump();
    std::optional<Text> send_error;
    std::optional<OAuthFailure> sign_in_needed;
    try {
        // An empty failure text means the server took the message; exceptions other than
        // OAuthError and IoError pass on to the caller.
        const std::string failure = send_message(server_with_login(settings, progress), message, progress);
        if (!failure.empty()) send_error = Text::plain(failure);
    } catch (const OAuthError& e) {
        send_error = e.text();
        // Only a failure that needs a new sign-in is handed back, so the window can ask for one.
        if (e.needs_sign_in()) sign_in_needed = e.failure();
    } catch (const IoError& e) {
        send_error = e.text();
    }
    if (send_error) error = std::move(send_error);
    const Text status = error ? Text(kSendFailedText, *error) : success;
    // Fields in order are error, status, sign-in failure and no address problem. A composing error
    // alone still leaves ok() false although the message was sent.
    MailOutcome outcome{error ? error->slovak() : std::string(), status.slovak(), sign_in_needed, std::nullopt};
    progress.status(status);
    return outcome;
}

// The progress title and the subject's end of each export copy.
struct CopyTexts {
    // Refers to one of the static title constants, so the struct can be returned by value.
    const TextId& title;
    const char* subject;
};

CopyTexts copy_texts(ExportCopy kind) {
    switch (kind) {
        case ExportCopy::logbook: return {kMailLogbookTitle, "výstup pre Knihu Jázd"};
        case ExportCopy::kml: return {kMailKmlTitle, "výstup pre Google Earth"};
        case ExportCopy::gpx: return {kMailGpxTitle, "výstup GPX"};
    }
    // Reached only for a value outside the three enumerators.
    return {kMailLogbookTitle, ""};
}

}  // namespace

MailOutcome send_export_copy(ExportCopy kind, const MailSettings& settings, const MailContext& context,
                             const std::string& file, Progress& progress) {
    const CopyTexts texts = copy_texts(kind);
    progress.title(texts.title);
    // Three steps in all; positions 1 and 2 mark the start and the finished body, each followed by
    // a 200 ms pause.
    progress.maximum(3);
    progress.position(1);
    progress.pause(200);

    MailMessage message = new_message(settings, subject(context.vehicle, texts.subject));
    const std::string name = base_name(file);
    message.body = head(context) + "\r\n\r\n" + "Súbor obsahuje údaje za obdobie: " + context.period + "\r\n" +
                   "Názov súboru v prílohe: " + name + "\r\n\r\n" + closing(settings);
    progress.position(2);
    progress.pause(200);

    std::optional<Text> error;
    if (is_file(file))
        message.attachments.push_back({file});
    else
        error = Text(kMissingAttachmentText);
    return deliver(settings, message, std::move(error), Text(kFileSentText, name), progress);
}

MailOutcome send_html_pages(const MailSettings& settings, const MailContext& context,
                            const std::vector<std::string>& pages, Progress& progress) {
    progress.title(kMailHtmlTitle);
    // One step per page plus two; missing pages still take their step and still count in the sent
    // text.
    progress.maximum(static_cast<int>(pages.size()) + 2);
    progress.position(1);
    progress.pause(200);

    MailMessage message = new_message(settings, subject(context.vehicle, "výstup Google Maps"));
    for (const auto& page : pages) {
        if (is_file(page)) message.attachments.push_back({page});
        progress.step();
        progress.pause(30);
    }
    message.body = head(context) + "\r\n" + "Súbor obsahuje údaje za obdobie: " + context.period + "\r\n\r\n" +
                   closing(settings);
    return deliver(settings, message, std::nullopt, Text(kPagesSentText, std::to_string(pages.size())), progress);
}

MailOutcome send_day_files(const MailSettings& settings, const MailContext& context, const std::string& folder,
                           const std::vector<DayFileRow>& rows, Progress& progress) {
    const int count = static_cast<int>(rows.size());
    progress.title(kMailRecordsTitle);
    progress.maximum(count + 2);

    MailMessage message = new_message(settings, subject(context.vehicle, "záznamy z MARVEK7"));
    std::string body = head(context) + "\r\n\r\n";
    std::string notes;
    int skipped = 0;
    track::DayFileWalk day_files(folder, progress, {.status = &kAttachingText});
    for (const auto& row : rows) {
        // The walk gives each row's day-file path inside the folder and reports it with the
        // attaching text.
        const std::string& day_path = day_files.next(row.file_name);
        const std::string note_path = find_note_file(folder, row.file_name);
        // Notes are gathered even for rows whose day file is missing, though their note file is
        // then not attached.
        if (!note_path.empty()) {
            const std::string note = joined_note_lines(read_whole_file(note_path));
            if (!note.empty()) notes += "Komentár k dátumu: " + row.date + "\r\n" + note + "\r\n";
        }
        if (is_file(day_path)) {
            body += row.file_name + " - " + row.date + "    Najazdené km: " + row.distance +
                    " (max. rýchlosť: " + row.max_speed + ") " + row.remark + "\r\n";
            // A note file is attached just before its day file.
            if (!note_path.empty()) message.attachments.push_back({note_path});
            message.attachments.push_back({day_path});
        } else {
            ++skipped;
        }
        progress.pause(30);
    }
    if (!notes.empty()) {
        // Drops the CR LF after the last note.
        notes.resize(notes.size() - 2);
        body += "\r\n" + notes;
    }
    message.body = body + "\r\n" + closing(settings);
    progress.title(kMailWaitTitle);
    // Sent and skipped both come from the rows; the last step follows after delivery.
    progress.position(count);

    MailOutcome outcome = deliver(settings, message, std::nullopt,
                                  Text(kRecordsSentText, std::to_string(count), std::to_string(skipped)), progress);
    progress.step();
    progress.pause(400);
    return outcome;
}

MailOutcome send_fleet_report(const MailSettings& settings, const std::string& month,
                              const std::vector<std::string>& files, Progress& progress) {
    progress.title(kMailFleetTitle);
    progress.maximum(2);
    progress.position(1);
    MailMessage message = new_message(settings, "Vozový park - mesačný prehľad " + month);
    std::string names;
    std::optional<Text> error;
    for (const std::string& file : files) {
        if (is_file(file)) {
            message.attachments.push_back({file});
            // Names of the attached files, comma separated, for the body.
            names += (names.empty() ? "" : ", ") + base_name(file);
        } else {
            // Any missing file sets the same error; the other files are still attached and sent.
            error = Text(kMissingAttachmentText);
        }
    }
    message.body = "Mesačný prehľad vozového parku za mesiac: " + month + "\r\n" + "Súbory v prílohe: " + names +
                   "\r\n\r\n" + closing(settings);
    return deliver(settings, message, std::move(error), Text(kFleetReportSentText, month), progress);
}

std::string sending_time_text(std::time_t when) {
    std::tm t{};
    localtime_r(&when, &t);
    // Day and month are not zero padded, and a space precedes the time: 5 March 2009 gives
    // "5.3.2009 " followed by the long time. localtime_r is the reentrant POSIX form.
    return c_format("%d.%d.%04d ", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900) + format_long_time(t);
}

}  // namespace tripdesk::mail
