/*
 * Finds a day file's note file and reduces the note's text to the non-empty lines that the message
 * body needs.
 */
#include "export/mail/mail_notes.h"

#include "common/file_system.h"
#include "track/path_lookup.h"

namespace tripdesk::mail {

std::string find_note_file(const std::string& folder, const std::string& day_file_name) {
    // A name shorter than six characters is used whole.
    const auto found = track::find_ignoring_case(folder, day_file_name.substr(0, 6) + ".TXT");
    return found && is_file(*found) ? *found : std::string();
}

std::string joined_note_lines(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Both LF and CR LF endings are accepted, so "a\r\n\r\nb" gives "a\r\nb\r\n".
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) {
            out += line;
            out += "\r\n";
        }
    }
    return out;
}

}  // namespace tripdesk::mail
